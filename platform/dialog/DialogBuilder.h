#pragma once
// Makes the Qt widgets of a dialog template as children of a surface widget.
#include "platform/dialog/DialogControls.h"
#include "platform/dialog/DialogTemplate.h"

#include <functional>
#include <map>

class QWidget;

namespace platform {

class DialogBuilder {
public:
    /// Makes the widget for one control id instead of the builder (e.g. an owner-drawn button's
    /// own class). Returns a new child of parent; the builder then gives it the template's text
    /// (through WindowText) and place, and nothing else. A factory returning nullptr leaves the
    /// control to the builder.
    using Factory = std::function<QWidget*(QWidget* parent)>;

    explicit DialogBuilder(DialogTemplate dialogTemplate);

    /// Uses factory for the control with this id; a later call for the same id replaces it.
    void setFactory(int id, Factory factory);

    const DialogTemplate& dialogTemplate() const { return m_template; }

    /// Gives surface the template's font, makes every control as its child in template order
    /// (which is the tab order) with the place converted from that font's dialog units, puts
    /// each run of radio buttons between group starts into one exclusive QButtonGroup owned by
    /// surface, and stacks group boxes behind the other controls. Returns the controls with the
    /// template's pixel size; does not resize surface. Call once per surface.
    DialogControls build(QWidget& surface) const;

private:
    QWidget* make(const ControlTemplate& control, QWidget& surface) const;

    DialogTemplate m_template;
    std::map<int, Factory> m_factories;
};

} // namespace platform
