#pragma once

#include "veskdll/VeskDLL.h"

#include <cstdint>
#include <string>

namespace veskdll {

// What the device keeps across power cycles: bit timing, options and its name (up to 10 digits).
struct DeviceSettings {
    BitTimingRecord timing{};
    uint8_t options = 0;
    std::string name;

    static constexpr uint8_t kKnownOptions = TIMING_OPT_ART | TIMING_OPT_ABOR;
    static bool isName(const std::string& text);
};

} // namespace veskdll
