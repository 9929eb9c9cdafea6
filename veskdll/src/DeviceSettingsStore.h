#pragma once

#include "DeviceSettings.h"

#include <filesystem>
#include <string>

namespace veskdll {

// Keeps each device's settings in a small text file named after its instance text
// ("<instance>.conf" in the settings folder), so they outlive the process like the flash of a
// real device. A missing or damaged file, or anything but a regular file of at most 4 KiB, gives
// the defaults. Files are replaced whole, never written in place; a write first removes the
// temporary files that killed writes of the same device left behind.
class DeviceSettingsStore {
public:
    static DeviceSettings load(const std::string& instance, const DeviceSettings& defaults);
    // False when the file could not be written; the settings then last for this run only.
    static bool save(const std::string& instance, const DeviceSettings& settings);

private:
    static std::filesystem::path fileOf(const std::string& instance);
    static void removeStaleTemporaries(const std::filesystem::path& file);
    static bool parse(const std::string& text, DeviceSettings& out);
    static std::string format(const DeviceSettings& settings);
};

} // namespace veskdll
