#pragma once

// The updater program: its application object shows the main dialog modally and ends the
// program when the dialog closes.
class CVesk_DFU_UtilityApp {
public:
    CVesk_DFU_UtilityApp() = default;
    CVesk_DFU_UtilityApp(const CVesk_DFU_UtilityApp&) = delete;
    CVesk_DFU_UtilityApp& operator=(const CVesk_DFU_UtilityApp&) = delete;

    // Sets the program's resources, name and profile, chooses the HID backend the environment
    // asks for (VESK_HID), feeds device arrivals and removals to the dialog (the backend's own
    // and udev's), and runs the main dialog modally. Returns false: the program ends when the
    // dialog closes. UI thread, with the QApplication made.
    bool InitInstance();
};
