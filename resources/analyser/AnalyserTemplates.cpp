#include "resources/analyser/AnalyserTemplates.h"

#include "resources/analyser/ExerciserIds.h"

#include <array>
#include <vector>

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

const platform::DialogTemplate& ErrorViewDialogTemplate() {
    static const platform::DialogTemplate dialog{
        321,
        QStringLiteral("Error Status"),
        QStringLiteral("MS Shell Dlg"),
        9,
        {155, 181},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {1,
             ControlKind::PushButton,
             QStringLiteral("Close"),
             {52, 151, 50, 14},
             ControlStyle::Default},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("REC(Receive  Error Count)  ="),
             {7, 25, 101, 8}},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("TEC(Transmit Error Count)  ="),
             {7, 12, 101, 8}},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("LEC(Last Error Code)\t    ="),
             {7, 39, 101, 8}},
            {1051, ControlKind::Static, QStringLiteral("00000"), {108, 12, 38, 8}},
            {1052, ControlKind::Static, QStringLiteral("00000"), {108, 25, 35, 8}},
            {1053, ControlKind::Static, QStringLiteral("00000"), {108, 39, 40, 8}},
            {1055, ControlKind::ListView, QString(), {7, 72, 141, 68}, ControlStyle::Border},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("Error Mode\t\t    ="),
             {7, 53, 101, 8}},
            {1054, ControlKind::Static, QStringLiteral("Not yet"), {108, 53, 40, 8}},
        }};
    return dialog;
}

const platform::DialogTemplate& SetupDialogTemplate() {
    constexpr auto digitsEdit = ControlStyle::Border | ControlStyle::Number;
    constexpr auto timingBox = ControlStyle::DropDownList | ControlStyle::Sort;
    static const platform::DialogTemplate dialog{
        327,
        QStringLiteral("Vesk Setup"),
        QStringLiteral("MS Shell Dlg"),
        9,
        {267, 162},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Vesk Serial"), {18, 12, 41, 8}},
            {1147, ControlKind::Edit, QString(), {69, 11, 75, 12}, digitsEdit},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Baudrate"), {13, 27, 240, 77}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Preset"), {18, 40, 21, 8}},
            {1026, ControlKind::ComboBox, QString(), {70, 38, 48, 108}, ControlStyle::DropDown},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Kbps"), {123, 40, 16, 8}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Sample Point :"), {146, 40, 46, 8}},
            {1159,
             ControlKind::Static,
             QStringLiteral("100"),
             {193, 40, 20, 8},
             ControlStyle::AlignCentre},
            {1145, ControlKind::CheckBox, QStringLiteral("Advanced"), {18, 54, 47, 9}},
            {1146, ControlKind::Static, QStringLiteral("Baudrate incorrect"), {70, 56, 68, 8}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("ClkDiv"), {147, 55, 27, 8}},
            {1140, ControlKind::ComboBox, QString(), {179, 54, 48, 68}, timingBox},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("BTR"), {18, 72, 14, 8}},
            {1144, ControlKind::Edit, QString(), {70, 70, 48, 12}, digitsEdit},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("SJW"), {147, 72, 15, 8}},
            {1137, ControlKind::ComboBox, QString(), {179, 71, 48, 68}, timingBox},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("TSEG1"), {18, 90, 22, 8}},
            {1138, ControlKind::ComboBox, QString(), {70, 88, 48, 72}, timingBox},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("TSEG2"), {147, 90, 22, 8}},
            {1139, ControlKind::ComboBox, QString(), {179, 88, 48, 69}, timingBox},
            {1143,
             ControlKind::CheckBox,
             QStringLiteral("ABOR (Automatic Bus-Off Recovery)"),
             {18, 109, 221, 9}},
            {1142,
             ControlKind::CheckBox,
             QStringLiteral("ART (Automatic retransmisson)"),
             {18, 122, 195, 9}},
            {1,
             ControlKind::PushButton,
             QStringLiteral("OK"),
             {69, 136, 50, 12},
             ControlStyle::Default},
            {2, ControlKind::PushButton, QStringLiteral("Cancel"), {147, 136, 50, 12}},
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

const platform::DialogTemplate& FilterDialogTemplate() {
    constexpr auto kRangeEdit = ControlStyle::Border | ControlStyle::UpperCase;
    constexpr auto kList = ControlStyle::Sort | ControlStyle::Border | ControlStyle::VScroll;
    static const platform::DialogTemplate dialog{
        311,
        QStringLiteral("Filtering setup"),
        QStringLiteral("MS Shell Dlg"),
        10,
        {248, 418},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {1156,
             ControlKind::RadioButton,
             QStringLiteral("Selection"),
             {4, 5, 45, 10},
             ControlStyle::Group},
            {IDC_STATIC, ControlKind::GroupBox, QString(), {4, 13, 239, 96}},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("Included ID"),
             {8, 25, 105, 8},
             ControlStyle::AlignCentre},
            {1148,
             ControlKind::ListBox,
             QString(),
             {8, 37, 105, 65},
             kList | ControlStyle::ExtendedSel},
            {1149, ControlKind::PushButton, QStringLiteral(">>"), {117, 48, 14, 14}},
            {1015, ControlKind::PushButton, QStringLiteral("<<"), {117, 69, 14, 14}},
            {IDC_STATIC,
             ControlKind::Static,
             QStringLiteral("Excluded ID"),
             {135, 25, 105, 8},
             ControlStyle::AlignCentre},
            {1147,
             ControlKind::ListBox,
             QString(),
             {135, 37, 105, 65},
             kList | ControlStyle::MultipleSel},
            {1157, ControlKind::RadioButton, QStringLiteral("Range"), {4, 114, 37, 10}},
            {IDC_STATIC, ControlKind::GroupBox, QString(), {4, 120, 239, 64}, ControlStyle::Group},
            {IDC_STATIC, ControlKind::GroupBox, QString(), {14, 126, 214, 25}},
            {1037, ControlKind::CheckBox, QStringLiteral("Standard"), {19, 136, 46, 10}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("From"), {86, 138, 18, 8}},
            {1041, ControlKind::Edit, QString(), {108, 136, 40, 12}, kRangeEdit},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("To"), {160, 138, 12, 8}},
            {1046, ControlKind::Edit, QString(), {177, 136, 40, 12}, kRangeEdit},
            {IDC_STATIC, ControlKind::GroupBox, QString(), {14, 152, 214, 25}},
            {1038, ControlKind::CheckBox, QStringLiteral("Extended"), {19, 161, 46, 10}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("From"), {86, 163, 18, 8}},
            {1044, ControlKind::Edit, QString(), {108, 161, 40, 12}, kRangeEdit},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("To"), {160, 163, 12, 8}},
            {1047, ControlKind::Edit, QString(), {176, 160, 40, 12}, kRangeEdit},
            {1,
             ControlKind::PushButton,
             QStringLiteral("OK"),
             {70, 194, 50, 14},
             ControlStyle::Default | ControlStyle::Group},
            {2, ControlKind::PushButton, QStringLiteral("Cancel"), {127, 194, 50, 14}},
        }};
    return dialog;
}

const platform::DialogTemplate& SortDialogTemplate() {
    constexpr auto kCombo = ControlStyle::DropDownList | ControlStyle::VScroll;
    static const platform::DialogTemplate dialog{
        312,
        QStringLiteral("Sorting Setup"),
        QStringLiteral("MS Shell Dlg"),
        9,
        {203, 63},
        DialogStyle::ModalFrame | DialogStyle::Caption | DialogStyle::SysMenu,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("Sort"), {18, 18, 14, 8}},
            {1024, ControlKind::ComboBox, QString(), {43, 16, 39, 183}, kCombo},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("by"), {89, 18, 8, 8}},
            {1025, ControlKind::ComboBox, QString(), {102, 16, 55, 144}, kCombo},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("order"), {164, 18, 18, 8}},
            {1,
             ControlKind::PushButton,
             QStringLiteral("OK"),
             {74, 42, 50, 14},
             ControlStyle::Default},
            {2, ControlKind::PushButton, QStringLiteral("Cancel"), {146, 42, 50, 14}},
        }};
    return dialog;
}

namespace {

constexpr std::array<int, 4> kExerciserRowTops{23, 39, 55, 71};
constexpr std::array<int, 8> kDataEditLefts{145, 160, 174, 188, 202, 216, 230, 244};
constexpr std::array<int, 8> kPanelDataEditLefts{215, 230, 244, 258, 272, 286, 300, 314};

constexpr platform::ControlStyles kHexEdit =
    ControlStyle::AlignCentre | ControlStyle::Border | ControlStyle::UpperCase;
constexpr platform::ControlStyles kListCombo = ControlStyle::DropDownList | ControlStyle::VScroll;

// The column labels of a frame: type, identifier, length and data, at one height.
void AddFrameLabels(std::vector<platform::ControlTemplate>& controls, int y,
                    const std::array<int, 4>& lefts) {
    const std::array<const char*, 4> texts{"TYPE", "ID(Hex)", "DLC", "DATA(Hex)"};
    // "DLC" is 4 units wider than drawn up: the desktop's sans font has wider capitals.
    const std::array<int, 4> widths{18, 26, 17, 37};
    for (size_t i = 0; i < texts.size(); ++i) {
        controls.push_back({IDC_STATIC,
                            ControlKind::Static,
                            QString::fromLatin1(texts[i]),
                            {lefts[i], y, widths[i], 8}});
    }
}

void AddExerciserRow(std::vector<platform::ControlTemplate>& controls, const ExerciserRowIds& ids,
                     int top, bool lastRow) {
    controls.push_back({ids.type, ControlKind::ComboBox, {}, {13, top + 1, 63, 100}, kListCombo});
    controls.push_back({ids.id, ControlKind::Edit, {}, {lastRow ? 79 : 78, top, 41, 14}, kHexEdit});
    controls.push_back({ids.dlc, ControlKind::ComboBox, {}, {122, top + 1, 19, 96}, kListCombo});
    for (size_t k = 0; k < ids.data.size(); ++k) {
        controls.push_back(
            {ids.data[k], ControlKind::Edit, {}, {kDataEditLefts[k], top, 13, 14}, kHexEdit});
    }
    controls.push_back(
        {ids.reset, ControlKind::PushButton, QStringLiteral("Reset"), {259, top, 29, 14}});
    controls.push_back(
        {ids.send, ControlKind::PushButton, QStringLiteral("Send"), {291, top, 29, 14}});
    controls.push_back({ids.interval,
                        ControlKind::Edit,
                        {},
                        {322, top - 1, 28, 14},
                        ControlStyle::AlignCentre | ControlStyle::Border | ControlStyle::Number});
    controls.push_back(
        {ids.autoSend, ControlKind::PushButton, QStringLiteral("Auto"), {353, top, 29, 14}});
}

std::vector<platform::ControlTemplate> ExerciserControls() {
    std::vector<platform::ControlTemplate> controls;
    AddFrameLabels(controls, 12, {35, 85, 125, 192});
    // 7 units wider than drawn up, for the same reason as "DLC".
    controls.push_back(
        {IDC_STATIC, ControlKind::Static, QStringLiteral("Interval(ms)"), {317, 11, 46, 8}});
    for (size_t row = 0; row < kExerciserRows.size(); ++row) {
        AddExerciserRow(controls, kExerciserRows[row], kExerciserRowTops[row], row == 3);
    }
    controls.push_back({IDC_EXERCISER_ADVANCED,
                        ControlKind::CheckBox,
                        QStringLiteral("Advanced  Mode"),
                        {18, 87, 80, 22},
                        ControlStyle::PushLike | ControlStyle::MultiLine});
    controls.push_back({1,
                        ControlKind::PushButton,
                        QStringLiteral("Close"),
                        {223, 91, 50, 14},
                        ControlStyle::Default});
    controls.push_back({IDC_EXERCISER_SET,
                        ControlKind::PushButton,
                        QStringLiteral("Set"),
                        {322, 91, 28, 14},
                        ControlStyle::MultiLine});
    return controls;
}

// One frame of the response panel: type, identifier, length and data at one height.
void AddPanelFrame(std::vector<platform::ControlTemplate>& controls, int firstId, int dataFirstId,
                   int top) {
    controls.push_back({firstId, ControlKind::ComboBox, {}, {82, top + 1, 62, 100}, kListCombo});
    controls.push_back({firstId + 1, ControlKind::Edit, {}, {148, top, 41, 14}, kHexEdit});
    controls.push_back(
        {firstId + 2, ControlKind::ComboBox, {}, {192, top + 1, 19, 96}, kListCombo});
    for (size_t k = 0; k < kPanelDataEditLefts.size(); ++k) {
        controls.push_back({dataFirstId + static_cast<int>(k),
                            ControlKind::Edit,
                            {},
                            {kPanelDataEditLefts[k], top, 13, 14},
                            kHexEdit});
    }
}

std::vector<platform::ControlTemplate> ResponsePanelControls() {
    std::vector<platform::ControlTemplate> controls;
    controls.push_back(
        {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("Response Function"), {7, 6, 379, 70}});
    controls.push_back({IDC_STATIC,
                        ControlKind::Static,
                        QStringLiteral("Input     Frame"),
                        {13, 27, 61, 8},
                        ControlStyle::AlignRight});
    controls.push_back({IDC_STATIC,
                        ControlKind::Static,
                        QStringLiteral("Response Frame"),
                        {13, 43, 61, 8},
                        ControlStyle::AlignRight});
    AddFrameLabels(controls, 14, {107, 155, 195, 262});
    AddPanelFrame(controls, 1112, 1115, 24);
    AddPanelFrame(controls, 1123, 1126, 40);
    controls.push_back({1111, ControlKind::CheckBox, QStringLiteral("Enable"), {333, 35, 46, 10}});
    controls.push_back({1134, ControlKind::PushButton, QStringLiteral("Apply"), {309, 58, 50, 14}});
    return controls;
}

} // namespace

const platform::DialogTemplate& ExerciserDialogTemplate() {
    static const platform::DialogTemplate dialog{322,
                                                 QStringLiteral("Exerciser"),
                                                 QStringLiteral("MS Shell Dlg"),
                                                 9,
                                                 {447, 127},
                                                 DialogStyle::ModalFrame | DialogStyle::Caption |
                                                     DialogStyle::SysMenu,
                                                 ExerciserControls()};
    return dialog;
}

const platform::DialogTemplate& ResponsePanelTemplate() {
    static const platform::DialogTemplate panel{
        323,       QString(),          QStringLiteral("MS Shell Dlg"), 9,
        {393, 85}, DialogStyle::Child, ResponsePanelControls()};
    return panel;
}

} // namespace resources
