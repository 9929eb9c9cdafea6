#pragma once

#include "veskdll/VeskDLL.h"

#include <string>

namespace veskdll {

// The fixed texts of one simulated device, derived from its number (1, 2, ...), so a device keeps
// its identity and settings from run to run.
struct DeviceIdentity {
    static constexpr unsigned kMaxNumber = 999;

    unsigned number = 0;
    std::string name;          // product text
    std::string defaultSerial; // name/serial before the user writes one
    std::string instance;      // 9 characters, upper case, the key of its settings and lock
    std::string path;          // interface path; characters 26 to 34 give the instance text

    static DeviceIdentity forNumber(unsigned number);
    static VeskGuid interfaceClass();
    // What the program makes of a removed interface's path to compare it with an instance text.
    static std::string instanceFromPath(const std::string& path);
};

} // namespace veskdll
