#pragma once
// The accessible interface of one painted part of a PaintedText widget (a status-bar pane): a
// text with a place and no children.

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace platform {

class PaintedPartAccessible : public QAccessibleInterface {
public:
    PaintedPartAccessible(QWidget* widget, int part);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

    int Part() const { return m_part; }

private:
    const class PaintedText* Painted() const;

    QPointer<QWidget> m_widget;
    int m_part;
};

} // namespace platform
