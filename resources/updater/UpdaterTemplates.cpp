/*
 * Describes the updater's main dialog as data and shares it as one object. A builder function
 * fills a template with id, title, font, size, style and control list, and the public accessor
 * keeps the result in a function-local static. The builder therefore runs once, on the first call,
 * and later calls return the same reference.
 */
#include "resources/updater/UpdaterTemplates.h"

namespace resources {

namespace {

using platform::ControlKind;
using platform::ControlStyle;
using platform::DialogStyle;
using platform::IDC_STATIC;

// A control entry gives id, kind, text, then left, top, width and height in dialog units, and
// optionally a style. The path edit, for example, ends at 45 + 130 = 175, and Browse starts 3
// units further on at 178. Three labels share IDC_STATIC, so that id does not single out one of
// them.
platform::DialogTemplate makeVeskDfuUtilityDialogTemplate() {
    return {IDD_VESK_DFU_UTILITY_DIALOG,
            QStringLiteral("Vesk_DFU_Utility"),
            QStringLiteral("MS Shell Dlg"),
            8,
            {310, 281},
            DialogStyle::Visible | DialogStyle::Caption | DialogStyle::SysMenu |
                DialogStyle::ResizableFrame,
            {
                {IDC_WARNING, ControlKind::Static, QStringLiteral("Waring: "), {45, 70, 181, 17}},
                {IDC_UPDATE, ControlKind::PushButton, QStringLiteral("Update"), {243, 7, 60, 34}},
                {IDC_PROGRESS, ControlKind::ProgressBar, {}, {45, 49, 258, 18}},
                {IDC_PATH,
                 ControlKind::Edit,
                 {},
                 {45, 27, 130, 14},
                 ControlStyle::Border | ControlStyle::AutoHScroll},
                {IDC_BROWSE, ControlKind::PushButton, QStringLiteral("Browse"), {178, 27, 60, 14}},
                {IDC_STATIC, ControlKind::Static, QStringLiteral("Path"), {18, 30, 16, 8}},
                {IDC_STATIC, ControlKind::Static, QStringLiteral("Progress"), {13, 52, 29, 9}},
                {IDC_CLOSE, ControlKind::PushButton, QStringLiteral("Close"), {243, 76, 60, 18}},
                {IDC_DEVICE_LIST,
                 ControlKind::ComboBox,
                 {},
                 {45, 8, 130, 101},
                 ControlStyle::DropDownList | ControlStyle::VScroll},
                {IDC_STATIC, ControlKind::Static, QStringLiteral("Device"), {16, 10, 22, 8}},
                {IDC_OPEN_CLOSE_DEVICE,
                 ControlKind::PushButton,
                 QStringLiteral("Device Open"),
                 {178, 8, 60, 14}},
                {IDC_VERSION, ControlKind::Static, QStringLiteral("Static"), {7, 93, 140, 8}},
                {IDC_MODE_DFU,
                 ControlKind::RadioButton,
                 QStringLiteral("DFU"),
                 {47, 254, 29, 10},
                 ControlStyle::Group},
                {IDC_MODE_HID, ControlKind::RadioButton, QStringLiteral("HID"), {81, 254, 28, 10}},
                {IDC_CHANGE_MODE,
                 ControlKind::PushButton,
                 QStringLiteral("Change Mode"),
                 {176, 252, 60, 14}},
            }};
}

} // namespace

// The reference stays valid for the whole process. C++ runs the static's initialisation once even
// if several threads make the first call together.
const platform::DialogTemplate& VeskDfuUtilityDialogTemplate() {
    static const platform::DialogTemplate dialogTemplate = makeVeskDfuUtilityDialogTemplate();
    return dialogTemplate;
}

} // namespace resources
