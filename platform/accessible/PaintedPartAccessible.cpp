#include "platform/accessible/PaintedPartAccessible.h"

#include "platform/accessible/PaintedText.h"

namespace platform {

PaintedPartAccessible::PaintedPartAccessible(QWidget* widget, int part)
    : m_widget(widget), m_part(part) {}

const PaintedText* PaintedPartAccessible::Painted() const {
    return dynamic_cast<const PaintedText*>(m_widget.data());
}

bool PaintedPartAccessible::isValid() const {
    const PaintedText* painted = Painted();
    return painted != nullptr && m_part < painted->AccessiblePartCount();
}

QWindow* PaintedPartAccessible::window() const {
    QAccessibleInterface* owner = parent();
    return owner != nullptr ? owner->window() : nullptr;
}

QAccessibleInterface* PaintedPartAccessible::parent() const {
    return m_widget ? QAccessible::queryAccessibleInterface(m_widget.data()) : nullptr;
}

QString PaintedPartAccessible::text(QAccessible::Text t) const {
    if (!isValid()) {
        return {};
    }
    switch (t) {
    case QAccessible::Name:
        return Painted()->AccessiblePartName(m_part);
    case QAccessible::Description:
        return Painted()->AccessiblePartDescription(m_part);
    default:
        return {};
    }
}

QRect PaintedPartAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect local = Painted()->AccessiblePartRect(m_part);
    return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State PaintedPartAccessible::state() const {
    QAccessible::State state;
    state.invisible = !isValid() || !m_widget->isVisible();
    state.readOnly = true;
    return state;
}

} // namespace platform
