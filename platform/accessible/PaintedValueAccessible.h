#pragma once
// The accessible interface of a widget that implements PaintedValue: its texts as for every
// painted widget, and its value, read only, through Qt's value interface.

#include "platform/accessible/PaintedTextAccessible.h"

#include <QAccessibleValueInterface>

namespace platform {

class PaintedValue;

class PaintedValueAccessible : public PaintedTextAccessible, public QAccessibleValueInterface {
public:
    PaintedValueAccessible(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    // The value is shown, not chosen: a reader cannot set it.
    void setCurrentValue(const QVariant& /*value*/) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    // A hundredth of the range, as Qt's progress bar gives it: readers size their figures by it.
    QVariant minimumStepSize() const override;

private:
    // The widget as PaintedValue; null once its destruction has begun.
    const PaintedValue* Value() const;
};

} // namespace platform
