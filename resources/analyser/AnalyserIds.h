#pragma once

// Resource and command ids of Vesk View, shared by the resources and the code that uses them.
namespace resources {

// Menu 128 commands.
inline constexpr int ID_FILE_OPEN_LOG = 57601;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_FUNCTION_EXERCISER = 32785;
inline constexpr int ID_FUNCTION_SORT = 32779;
inline constexpr int ID_FUNCTION_FILTER = 32778;
inline constexpr int ID_APP_ABOUT = 57664;

// String table.
inline constexpr int IDS_APP_TITLE = 57344;
inline constexpr int IDR_MAINFRAME = 128; // menu, icon and document string

// Status icons (the whole status-flags value picks one).
inline constexpr int IDI_STATUS_IDLE = 337;
inline constexpr int IDI_STATUS_DISCONNECTED = 338;
inline constexpr int IDI_STATUS_ERROR = 339;
inline constexpr int IDI_STATUS_ERROR_RX = 340;
inline constexpr int IDI_STATUS_ERROR_TX = 341;
inline constexpr int IDI_STATUS_ERROR_RX_TX = 342;
inline constexpr int IDI_STATUS_RX = 343;
inline constexpr int IDI_STATUS_TX = 344;
inline constexpr int IDI_STATUS_RX_TX = 345;

} // namespace resources
