#include "platform/accessible/PaintedTextAccessible.h"

#include "platform/accessible/PaintedPartAccessible.h"
#include "platform/accessible/PaintedValue.h"
#include "platform/accessible/PaintedValueAccessible.h"

#include <QWidget>

namespace platform {

PaintedTextAccessible::PaintedTextAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

PaintedTextAccessible::~PaintedTextAccessible() {
    for (const QAccessible::Id id : m_parts) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface* PaintedTextAccessible::Create(const QString& /*key*/, QObject* object) {
    // Asked for the most derived class first: a widget still under construction is not one.
    auto* widget = qobject_cast<QWidget*>(object);
    auto* painted = dynamic_cast<PaintedText*>(object);
    if (widget == nullptr || painted == nullptr) {
        return nullptr;
    }
    if (dynamic_cast<PaintedValue*>(painted) != nullptr) {
        return new PaintedValueAccessible(widget, painted->AccessibleRole());
    }
    return new PaintedTextAccessible(widget, painted->AccessibleRole());
}

const PaintedText* PaintedTextAccessible::Painted() const {
    return dynamic_cast<const PaintedText*>(widget());
}

int PaintedTextAccessible::PartCount() const {
    const PaintedText* painted = Painted();
    return painted != nullptr ? painted->AccessiblePartCount() : 0;
}

int PaintedTextAccessible::childCount() const {
    return PartCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface* PaintedTextAccessible::child(int index) const {
    const int parts = PartCount();
    if (index < 0) {
        return nullptr;
    }
    return index < parts ? Part(index) : QAccessibleWidget::child(index - parts);
}

int PaintedTextAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const int parts = PartCount();
    for (size_t i = 0; i < m_parts.size() && static_cast<int>(i) < parts; ++i) {
        if (QAccessible::accessibleInterface(m_parts[i]) == child) {
            return static_cast<int>(i);
        }
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + parts;
}

QAccessibleInterface* PaintedTextAccessible::Part(int part) const {
    while (static_cast<int>(m_parts.size()) <= part) {
        const int next = static_cast<int>(m_parts.size());
        m_parts.push_back(
            QAccessible::registerAccessibleInterface(new PaintedPartAccessible(widget(), next)));
    }
    return QAccessible::accessibleInterface(m_parts[static_cast<size_t>(part)]);
}

QString PaintedTextAccessible::text(QAccessible::Text t) const {
    const PaintedText* painted = Painted();
    if (painted != nullptr && widget()->accessibleName().isEmpty() && t == QAccessible::Name) {
        return painted->AccessibleName();
    }
    if (painted != nullptr && t == QAccessible::Description) {
        const QString own = painted->AccessibleDescription();
        if (!own.isEmpty()) {
            return own;
        }
    }
    return QAccessibleWidget::text(t);
}

QAccessible::Role PaintedTextAccessible::role() const {
    const PaintedText* painted = Painted();
    return painted != nullptr ? painted->AccessibleRole() : QAccessibleWidget::role();
}

} // namespace platform
