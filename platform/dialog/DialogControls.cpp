#include "platform/dialog/DialogControls.h"

#include "platform/dialog/ControlTemplate.h"

namespace platform {

void DialogControls::add(int id, QWidget* control) {
    m_controls.emplace_back(id, control);
}

QWidget* DialogControls::widget(int id) const {
    for (const auto& [controlId, control] : m_controls) {
        if (controlId == id) {
            return control.data();
        }
    }
    return nullptr;
}

int DialogControls::idOf(const QWidget* control) const {
    for (const auto& [controlId, widget] : m_controls) {
        if (control != nullptr && widget.data() == control) {
            return controlId;
        }
    }
    return IDC_STATIC;
}

std::vector<QWidget*> DialogControls::all() const {
    std::vector<QWidget*> result;
    result.reserve(m_controls.size());
    for (const auto& entry : m_controls) {
        result.push_back(entry.second.data());
    }
    return result;
}

} // namespace platform
