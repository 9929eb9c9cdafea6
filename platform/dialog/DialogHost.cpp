#include "platform/dialog/DialogHost.h"

#include "platform/dialog/WindowText.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace platform {

DialogHost::DialogHost(QWidget& surface, DialogTemplate dialogTemplate)
    : m_surface(surface), m_builder(std::move(dialogTemplate)) {}

DialogHost::~DialogHost() = default;

bool DialogHost::UpdateData(bool saveAndValidate) {
    DataExchange dx(&m_surface, m_controls, saveAndValidate);
    DoDataExchange(dx);
    return !dx.failed();
}

QString DialogHost::GetDlgItemText(int id) const {
    return WindowText::get(GetDlgItem(id));
}

void DialogHost::SetDlgItemText(int id, const QString& text) {
    WindowText::set(GetDlgItem(id), text);
}

void DialogHost::setControlFactory(int id, DialogBuilder::Factory factory) {
    m_builder.setFactory(id, std::move(factory));
}

bool DialogHost::OnInitDialog() {
    UpdateData(false);
    return true;
}

void DialogHost::DoDataExchange(DataExchange& /*dx*/) {}

void DialogHost::createOnce() {
    if (m_created) {
        return;
    }
    m_created = true;
    m_controls = m_builder.build(m_surface);
    templateCreated();
    OnInitDialog();
}

bool DialogHost::pressEnterButton() {
    auto* focused = qobject_cast<QPushButton*>(m_surface.focusWidget());
    QPushButton* target = nullptr;
    if (focused != nullptr && !focused->isCheckable() && m_surface.isAncestorOf(focused)) {
        target = focused;
    } else {
        const QList<QPushButton*> buttons = m_surface.findChildren<QPushButton*>();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* button) {
            return button->isDefault() && button->isVisible();
        });
        target = found == buttons.end() ? nullptr : *found;
    }
    if (target == nullptr) {
        return false;
    }
    if (target->isEnabled()) {
        target->click();
    }
    return true;
}

bool DialogHost::isEnterKey(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace platform
