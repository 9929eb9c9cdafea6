#pragma once

#include "platform/accessible/PaintedText.h"

#include <QIcon>
#include <QStatusBar>
#include <QString>

#include <vector>

namespace platform {

// Status bar of indicator panes laid out as the system's status bar does it: each pane keeps its
// own width, and the width left over is shared equally among the panes with the stretch style.
// Pane rectangles are in the status bar's own coordinates. Each pane reads to assistive technology
// as a text of its own.
class StatusBar : public QStatusBar, public PaintedText {
    Q_OBJECT
public:
    static constexpr unsigned kStretch = 0x0800; // SBPS_STRETCH
    static constexpr int kPaneGap = 2;

    explicit StatusBar(QWidget* parent = nullptr);

    // Replaces every pane; each indicator id becomes one pane with an empty text.
    void SetIndicators(const std::vector<int>& ids);
    int PaneCount() const { return static_cast<int>(m_panes.size()); }
    void SetPaneInfo(int index, int id, unsigned style, int width);
    int PaneId(int index) const;
    int PaneWidth(int index) const;
    unsigned PaneStyle(int index) const;
    void SetPaneText(int index, const QString& text);
    QString PaneText(int index) const;
    // Icon drawn at the pane's left, at the icon's own size when given.
    void SetPaneIcon(int index, const QIcon& icon, QSize size = {});
    QIcon PaneIcon(int index) const;
    // The size given with the pane's icon; invalid when none was given.
    QSize PaneIconSize(int index) const;
    void SetPaneTip(int index, const QString& tip);
    QString PaneTip(int index) const;
    // The pane's rectangle (GetItemRect); an empty rectangle for an index out of range.
    QRect GetItemRect(int index) const;

    // PaintedText: the panes, by their texts (a blank pane by its tip).
    QAccessible::Role AccessibleRole() const override { return QAccessible::StatusBar; }
    QString AccessibleName() const override { return {}; }
    int AccessiblePartCount() const override { return PaneCount(); }
    QString AccessiblePartName(int part) const override;
    QString AccessiblePartDescription(int part) const override { return PaneTip(part); }
    QRect AccessiblePartRect(int part) const override { return GetItemRect(part); }

signals:
    // A left-button double-click anywhere on the bar, at `pos` in the bar's coordinates.
    void doubleClicked(QPoint pos);
    // The panes were laid out anew (a child lying over a pane follows with this).
    void panesLaidOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Pane {
        int id = 0;
        unsigned style = 0;
        int width = 0;
        QString text;
        QIcon icon;
        QSize iconSize;
        QString tip;
        QRect rect;
    };
    void LayoutPanes();
    int PaneAt(QPoint pos) const;
    bool ValidIndex(int index) const { return index >= 0 && index < PaneCount(); }

    std::vector<Pane> m_panes;
};

} // namespace platform
