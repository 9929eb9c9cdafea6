#pragma once

#include <cstdlib>
#include <filesystem>

namespace vesk::test {

// Removes the settings the simulated devices keep in $XDG_CONFIG_HOME/veskdll, so a test does
// not see what an earlier one in the same process wrote.
inline void ForgetDeviceSettings() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(config) / "veskdll", error);
    }
}

} // namespace vesk::test
