#include "platform/accessible/PaintedValueAccessible.h"

#include "platform/accessible/PaintedValue.h"

#include <QWidget>

namespace platform {

PaintedValueAccessible::PaintedValueAccessible(QWidget* widget, QAccessible::Role role)
    : PaintedTextAccessible(widget, role) {}

const PaintedValue* PaintedValueAccessible::Value() const {
    return dynamic_cast<const PaintedValue*>(widget());
}

void* PaintedValueAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return PaintedTextAccessible::interface_cast(t);
}

QVariant PaintedValueAccessible::currentValue() const {
    const PaintedValue* value = Value();
    return value != nullptr ? QVariant(value->AccessibleValue()) : QVariant();
}

QVariant PaintedValueAccessible::maximumValue() const {
    const PaintedValue* value = Value();
    return value != nullptr ? QVariant(value->AccessibleMaximum()) : QVariant();
}

QVariant PaintedValueAccessible::minimumValue() const {
    const PaintedValue* value = Value();
    return value != nullptr ? QVariant(value->AccessibleMinimum()) : QVariant();
}

QVariant PaintedValueAccessible::minimumStepSize() const {
    const PaintedValue* value = Value();
    if (value == nullptr) {
        return {};
    }
    return (double(value->AccessibleMaximum()) - value->AccessibleMinimum()) / 100.0;
}

} // namespace platform
