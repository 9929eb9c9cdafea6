#include "DeviceSettings.h"

#include <algorithm>

namespace veskdll {

bool DeviceSettings::isName(const std::string& text) {
    return !text.empty() && text.size() <= VESK_DEVICE_SERIAL_MAX &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace veskdll
