#include "DeviceSettingsStore.h"

#include "BitTiming.h"
#include "SimEnvironment.h"

#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace veskdll {

namespace {

constexpr const char* kKeys[] = {"btr", "sjw", "tseg1", "tseg2", "clkdiv", "options"};

std::optional<uint8_t> byteValue(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

} // namespace

std::filesystem::path DeviceSettingsStore::fileOf(const std::string& instance) {
    const std::filesystem::path folder = SimEnvironment::settingsFolder();
    return folder.empty() ? folder : folder / (instance + ".conf");
}

DeviceSettings DeviceSettingsStore::load(const std::string& instance,
                                         const DeviceSettings& defaults) {
    const std::filesystem::path file = fileOf(instance);
    if (file.empty()) {
        return defaults;
    }
    std::ifstream in(file);
    if (!in) {
        return defaults;
    }
    std::ostringstream text;
    text << in.rdbuf();
    DeviceSettings settings;
    return parse(text.str(), settings) ? settings : defaults;
}

bool DeviceSettingsStore::save(const std::string& instance, const DeviceSettings& settings) {
    const std::filesystem::path file = fileOf(instance);
    if (file.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed, so a crash never leaves half a file.
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::trunc);
        out << format(settings);
        out.close();
        if (out.fail()) {
            std::filesystem::remove(temp, error);
            return false;
        }
    }
    std::filesystem::rename(temp, file, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

bool DeviceSettingsStore::parse(const std::string& text, DeviceSettings& out) {
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            return false;
        }
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    uint8_t bytes[std::size(kKeys)];
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const auto value = byteValue(values[kKeys[i]]);
        if (!value) {
            return false;
        }
        bytes[i] = *value;
    }
    out.timing = BitTimingRecord{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
    out.options = bytes[5];
    out.name = values["name"];
    return BitTiming::isValid(out.timing) && (out.options & ~DeviceSettings::kKnownOptions) == 0 &&
           DeviceSettings::isName(out.name);
}

std::string DeviceSettingsStore::format(const DeviceSettings& settings) {
    const uint8_t bytes[] = {settings.timing.btr,   settings.timing.sjw,    settings.timing.tseg1,
                             settings.timing.tseg2, settings.timing.clkDiv, settings.options};
    std::ostringstream out;
    out << "# Vesk USB-CAN interface settings\n";
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        out << kKeys[i] << '=' << unsigned{bytes[i]} << '\n';
    }
    out << "name=" << settings.name << '\n';
    return out.str();
}

} // namespace veskdll
