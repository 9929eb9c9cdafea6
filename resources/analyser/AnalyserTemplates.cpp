#include "resources/analyser/AnalyserTemplates.h"

namespace resources {

using platform::ControlKind;
using platform::ControlStyle;
using platform::DialogStyle;
using platform::IDC_STATIC;

const platform::DialogTemplate& AboutDialogTemplate() {
    static const platform::DialogTemplate dialog{
        100,
        QStringLiteral("About Vesk View"),
        QStringLiteral("MS Shell Dlg"),
        9,
        {239, 65},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {IDC_STATIC, ControlKind::Icon, QStringLiteral(":/icons/128.png"), {14, 14, 20, 20}},
            {1158,
             ControlKind::Static,
             QStringLiteral("Vesk View, Ver 1.0.0.4"),
             {42, 14, 114, 8},
             ControlStyle::NoPrefix},
            {1157,
             ControlKind::Static,
             QStringLiteral("Copyright (C) 2026 Vesk"),
             {42, 26, 182, 8}},
            {1,
             ControlKind::PushButton,
             QStringLiteral("OK"),
             {182, 44, 50, 14},
             ControlStyle::Default | ControlStyle::Group},
        }};
    return dialog;
}

} // namespace resources
