#include "platform/accessible/PaintedValue.h"

#include <QAccessibleValueChangeEvent>
#include <QWidget>

namespace platform {

void PaintedValue::NotifyValueChanged(QWidget* widget, int value) {
    // Asking for the event's interface creates it: not worth it while no reader listens.
    if (widget == nullptr || !QAccessible::isActive()) {
        return;
    }
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
