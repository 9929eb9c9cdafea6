#pragma once

#include "platform/dialog/DialogTemplate.h"

namespace resources {

// The updater's main dialog and its controls.
inline constexpr int IDD_VESK_DFU_UTILITY_DIALOG = 102;
inline constexpr int IDC_PROGRESS = 1002;
inline constexpr int IDC_PATH = 1003;
inline constexpr int IDC_WARNING = 1004;
inline constexpr int IDC_BROWSE = 1006;
inline constexpr int IDC_UPDATE = 1007;
inline constexpr int IDC_DEVICE_LIST = 1008;
inline constexpr int IDC_CHANGE_MODE = 1009;
inline constexpr int IDC_MODE_DFU = 1011;
inline constexpr int IDC_MODE_HID = 1012;
inline constexpr int IDC_CLOSE = 1013;
inline constexpr int IDC_OPEN_CLOSE_DEVICE = 1016;
inline constexpr int IDC_VERSION = 1017;

// Template 102: device list, Open/Close Device, path with Browse, Update, progress, warning,
// version line. The radio pair and "Change Mode" lie below the lowest edge the window reaches.
const platform::DialogTemplate& VeskDfuUtilityDialogTemplate();

} // namespace resources
