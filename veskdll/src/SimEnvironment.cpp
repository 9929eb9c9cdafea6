#include "SimEnvironment.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace veskdll {

namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

int SimEnvironment::deviceCount() {
    const std::string_view text = variable("VESKDLL_DEVICES");
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return error == std::errc::result_out_of_range ? kMaxDevices : kDefaultDevices;
    }
    return static_cast<int>(std::min<long>(value, kMaxDevices));
}

VeskSimTraffic SimEnvironment::traffic() {
    const std::string text = lowerCase(variable("VESKDLL_TRAFFIC"));
    if (text == "off") {
        return VESKSIM_TRAFFIC_OFF;
    }
    if (text == "full") {
        return VESKSIM_TRAFFIC_FULL;
    }
    return VESKSIM_TRAFFIC_DEMO;
}

std::filesystem::path SimEnvironment::settingsFolder() {
    const std::string_view config = variable("XDG_CONFIG_HOME");
    if (!config.empty()) {
        return std::filesystem::path(config) / "veskdll";
    }
    const std::string_view home = variable("HOME");
    if (!home.empty()) {
        return std::filesystem::path(home) / ".config" / "veskdll";
    }
    return {};
}

} // namespace veskdll
