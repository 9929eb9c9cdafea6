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

const platform::DialogTemplate& ControlBarTemplate() {
    static const platform::DialogTemplate bar{
        103,
        QString(),
        QStringLiteral("MS Shell Dlg"),
        9,
        {625, 29},
        DialogStyle::Child,
        {
            {1014,
             ControlKind::PushButton,
             QStringLiteral("Connect"),
             {4, 4, 55, 22},
             ControlStyle::OwnerDraw},
            {1015,
             ControlKind::PushButton,
             QStringLiteral("Disconnect"),
             {62, 4, 63, 22},
             ControlStyle::OwnerDraw},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Count"), {127, 0, 111, 26}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Tx:"), {133, 12, 14, 8}},
            {1017, ControlKind::Static, QStringLiteral("Static"), {148, 12, 35, 8}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Rx :"), {186, 12, 14, 8}},
            {1018, ControlKind::Static, QStringLiteral("Static"), {200, 12, 36, 8}},
            {1034, ControlKind::PushButton, QStringLiteral("Clear"), {240, 4, 39, 22}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Page"), {282, 0, 77, 26}},
            {1013,
             ControlKind::Edit,
             QString(),
             {289, 10, 21, 12},
             ControlStyle::Border | ControlStyle::Number | ControlStyle::AlignRight},
            {1016,
             ControlKind::Edit,
             QString(),
             {312, 10, 22, 12},
             ControlStyle::MultiLine | ControlStyle::ReadOnly},
            {1035,
             ControlKind::PushButton,
             QStringLiteral("Go"),
             {335, 9, 21, 14},
             ControlStyle::Default},
            {314,
             ControlKind::PushButton,
             QStringLiteral("Previous\r\nPage"),
             {361, 4, 33, 22},
             ControlStyle::MultiLine},
            {315,
             ControlKind::PushButton,
             QStringLiteral("Next\r\nPage"),
             {397, 4, 32, 22},
             ControlStyle::MultiLine},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Display"), {431, 0, 105, 26}},
            {1135,
             ControlKind::RadioButton,
             QStringLiteral("Index List"),
             {436, 12, 46, 10},
             ControlStyle::Group},
            {1136, ControlKind::RadioButton, QStringLiteral("ID List"), {489, 12, 35, 10}},
            {1036,
             ControlKind::PushButton,
             QStringLiteral("Setup"),
             {537, 4, 39, 22},
             ControlStyle::Group},
        }};
    return bar;
}

const platform::DialogTemplate& ConnectDialogTemplate() {
    static const platform::DialogTemplate dialog{
        313,
        QStringLiteral("Connection Setting"),
        QStringLiteral("MS Shell Dlg"),
        9,
        {237, 57},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Device"), {11, 13, 22, 8}},
            {1031,
             ControlKind::ComboBox,
             QString(),
             {39, 11, 181, 98},
             ControlStyle::DropDownList | ControlStyle::VScroll},
            {1,
             ControlKind::PushButton,
             QStringLiteral("OK"),
             {62, 33, 50, 14},
             ControlStyle::Default},
            {2, ControlKind::PushButton, QStringLiteral("Cancel"), {140, 33, 50, 14}},
        }};
    return dialog;
}

const platform::DialogTemplate& PacketDialogTemplate() {
    static const platform::DialogTemplate dialog{
        310,
        QStringLiteral("Detailed Frame View"),
        QStringLiteral("MS Shell Dlg"),
        9,
        {655, 318},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {1015,
             ControlKind::PushButton,
             QStringLiteral("Previous\nFrame"),
             {46, 4, 50, 21},
             ControlStyle::MultiLine},
            {1016,
             ControlKind::PushButton,
             QStringLiteral("Next\nFrame"),
             {101, 4, 50, 21},
             ControlStyle::MultiLine},
            {1034,
             ControlKind::Static,
             QStringLiteral("Static"),
             {172, 10, 31, 8},
             ControlStyle::AlignCentre},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("No:"),
             {156, 10, 12, 8},
             ControlStyle::AlignRight},
            {1014, ControlKind::PushButton, QStringLiteral("Close"), {5, 4, 36, 21}},
        }};
    return dialog;
}

} // namespace resources
