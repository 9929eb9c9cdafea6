#pragma once

#include "veskdll/VeskSimControl.h"

#include <filesystem>

namespace veskdll {

// What the environment says about the simulated devices, read when asked.
class SimEnvironment {
public:
    static constexpr int kDefaultDevices = 1;
    static constexpr int kMaxDevices = 64;

    // VESKDLL_DEVICES: 0 to kMaxDevices; missing or unreadable gives 1, more gives the maximum.
    static int deviceCount();
    // VESKDLL_TRAFFIC: off, demo or full (any case); anything else gives demo.
    static VeskSimTraffic traffic();
    // $XDG_CONFIG_HOME/veskdll, else ~/.config/veskdll; empty when neither can be found.
    static std::filesystem::path settingsFolder();
};

} // namespace veskdll
