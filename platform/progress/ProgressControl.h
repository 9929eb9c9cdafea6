#pragma once

#include "platform/accessible/PaintedValue.h"

#include <QWidget>

namespace platform {

// A smooth progress control: a sunken edge around one solid fill that grows from the left with
// the position, with no chunks and no text. It paints every pixel of its rectangle, so nothing
// beneath it repaints with it, and a new position repaints only the stripe whose fill changed.
// It reads to assistive technology as Qt's progress bar does: a progress bar with its value.
class ProgressControl : public QWidget, public PaintedValue {
    Q_OBJECT
public:
    explicit ProgressControl(QWidget* parent = nullptr);

    // The position is kept within the range: a new range moves it in, a position outside is
    // taken as the nearer end. A maximum below the minimum is taken as the minimum.
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }

    QSize sizeHint() const override;

    // PaintedValue: the percentage as Qt's progress bar names itself, and the position.
    QAccessible::Role AccessibleRole() const override { return QAccessible::ProgressBar; }
    QString AccessibleName() const override;
    int AccessibleValue() const override { return m_value; }
    int AccessibleMinimum() const override { return m_minimum; }
    int AccessibleMaximum() const override { return m_maximum; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Inside the edge.
    QRect FillArea() const;
    // The filled width in pixels that `value` gives.
    int FilledWidth(int value) const;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
};

} // namespace platform
