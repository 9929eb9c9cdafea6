#pragma once
// One cell of a display row: a coloured upper half with a caption and a white lower half with a
// value; the values "==>" and "<==" are drawn as arrows. To assistive technology the cell reads
// as its value, described by its caption.

#include "analyser/views/ColorRef.h"
#include "platform/accessible/PaintedText.h"

#include <QGlyphRun>
#include <QString>
#include <QWidget>

class QPainter;

class CSquare : public QWidget, public platform::PaintedText {
    Q_OBJECT
public:
    // White upper half, empty caption and value. Mouse events pass through to the row beneath.
    explicit CSquare(QWidget* parent = nullptr);
    ~CSquare() override;

    // The setters store only; the row asks for the repaint (RedrawChanged).
    void SetBkColor(COLORREF color);
    void SetValue(const QString& value);
    void SetCaption(const QString& caption);
    COLORREF GetBkColor() const { return m_bkColor; }
    const QString& GetValue() const { return m_value; }
    const QString& GetCaption() const { return m_caption; }

    // Asks for a repaint of what differs from what the last call asked for: the lower half for
    // a new value, the upper half for a new colour or caption; nothing when nothing differs (a
    // value set and set back in between repaints nothing).
    void RedrawChanged();

    // PaintedText.
    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
    QString AccessibleName() const override { return m_value; }
    QString AccessibleDescription() const override { return m_caption; }

protected:
    // Draws the halves the paint asks for; each covers its own rectangle whole, so the cell
    // erases nothing.
    void paintEvent(QPaintEvent* event) override;

private:
    QRect UpperRect() const;
    QRect LowerRect() const;
    void DrawArrow(QPainter& dc, const QRect& lower, bool toRight) const;

    COLORREF m_bkColor = 0xFFFFFF;
    QString m_caption;
    QString m_value;
    // m_value's glyphs and width, laid out at its first paint, not at every paint.
    QGlyphRun m_valueGlyphs;
    qreal m_valueWidth = 0;
    bool m_valueTextStale = false;
    // What the last RedrawChanged asked to be painted.
    struct Look {
        COLORREF bkColor = 0xFFFFFF;
        QString caption;
        QString value;
    };
    Look m_asked;
};
