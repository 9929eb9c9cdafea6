#include "platform/accessible/PaintedText.h"

#include "platform/accessible/PaintedTextAccessible.h"

#include <QAccessibleEvent>
#include <QWidget>

namespace platform {

PaintedText::PaintedText() {
    static const bool installed = [] {
        QAccessible::installFactory(&PaintedTextAccessible::Create);
        return true;
    }();
    (void)installed;
}

PaintedText::~PaintedText() = default;

void PaintedText::NotifyNameChanged(QWidget* widget, int part) {
    // Asking for the event's interface creates it: not worth it while no reader listens.
    if (widget == nullptr || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    if (part >= 0) {
        event.setChild(part);
    }
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
