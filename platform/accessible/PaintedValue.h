#pragma once
// What a painted widget that shows a value within a range tells assistive technology beside its
// texts, as Qt's progress bar tells its own: the value, its range and the step a reader should
// announce. The value is asked for when a reader wants it; a change is told only while one
// listens.

#include "platform/accessible/PaintedText.h"

class QWidget;

namespace platform {

class PaintedValue : public PaintedText {
public:
    virtual int AccessibleValue() const = 0;
    virtual int AccessibleMinimum() const = 0;
    virtual int AccessibleMaximum() const = 0;

    // Tells a listening reader that `widget` now shows `value`; does nothing while no reader
    // listens.
    static void NotifyValueChanged(QWidget* widget, int value);
};

} // namespace platform
