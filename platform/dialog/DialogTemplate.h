#pragma once
// A dialog template as data: caption, font, size in dialog units, styles and the controls in tab
// order. Written with aggregate initialisation:
//
//     const platform::DialogTemplate about{100, "About Vesk View", "MS Shell Dlg", 9, {239, 65},
//         DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
//         {{IDC_STATIC, ControlKind::Icon, ":/icons/app.png", {14, 14, 20, 20}},
//          {1, ControlKind::PushButton, "OK", {182, 44, 50, 14}, ControlStyle::Default}}};
#include "platform/dialog/ControlTemplate.h"

#include <QFlags>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

/// Window styles of a template.
enum class DialogStyle : std::uint32_t {
    None = 0,
    Child = 1u << 0,          ///< a panel inside another window (TemplateWidget), no frame
    Caption = 1u << 1,        ///< title bar with the caption
    SysMenu = 1u << 2,        ///< system menu and close box in the title bar
    ModalFrame = 1u << 3,     ///< dialog frame; accepted, the window manager draws the frame
    ResizableFrame = 1u << 4, ///< the user may resize; without it the size is fixed
    Visible = 1u << 5,        ///< TemplateDialog::Create shows the dialog
};
Q_DECLARE_FLAGS(DialogStyles, DialogStyle)

struct DialogTemplate {
    int id = 0;
    QString caption;
    QString fontFamily = QStringLiteral("MS Shell Dlg"); ///< resolved by DialogFont::resolve
    int fontPointSize = 8;
    QSize size; ///< client area in dialog units
    DialogStyles styles = {};
    std::vector<ControlTemplate> controls; ///< creation order, which is the tab order
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::DialogStyles)
