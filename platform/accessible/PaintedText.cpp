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

bool PaintedText::ReaderListens(const QWidget* widget) {
    return widget != nullptr && QAccessible::isActive();
}

void PaintedText::NotifyNameChanged(QWidget* widget, int part) {
    if (!ReaderListens(widget)) {
        return;
    }
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    if (part >= 0) {
        event.setChild(part);
    }
    QAccessible::updateAccessibility(&event);
}

} // namespace platform
