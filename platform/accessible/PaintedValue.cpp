#include "platform/accessible/PaintedValue.h"

#include <QAccessibleValueChangeEvent>
#include <QWidget>

namespace platform {

void PaintedValue::NotifyValueChanged(QWidget* widget, int value) {
    if (!ReaderListens(widget)) {
        return;
    }
    QAccessibleValueChangeEvent event(widget, value);
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
