#include "DeviceSettingsStore.h"

#include "BitTiming.h"
#include "FileDescriptor.h"
#include "SimEnvironment.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace veskdll {

namespace {

constexpr const char* kKeys[] = {"btr", "sjw", "tseg1", "tseg2", "clkdiv", "options"};
// A settings file is a few lines; anything longer is not one.
constexpr std::size_t kMaxFileBytes = 4096;
// What mkostemp makes of a settings file's name for the file written before the rename.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

std::optional<uint8_t> byteValue(const std::string& text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(value);
}

// The text of a regular file of at most kMaxFileBytes. A FIFO, device or symlink in its place
// must neither block nor feed endless data.
std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string text(kMaxFileBytes + 1, '\0');
    std::size_t used = 0;
    while (used < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    if (used > kMaxFileBytes) {
        return std::nullopt;
    }
    text.resize(used);
    return text;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Written to a new file beside it and renamed over it, so a reader or a crash never sees half a
// file.
bool replaceFile(const std::filesystem::path& file, const std::string& text) {
    std::string temp = file.string().append(kTemporarySuffix);
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) {
        return false;
    }
    const bool written = writeAll(fd.get(), text) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool isTemporaryLetter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A name replaceFile gives the temporary file of `fileName`: the name, a dot, and as many letters
// or digits as mkostemp puts in place of its X.
bool isTemporaryOf(std::string_view name, std::string_view fileName) {
    const std::size_t random = kTemporarySuffix.size() - 1;
    return name.size() == fileName.size() + kTemporarySuffix.size() &&
           name.substr(0, fileName.size()) == fileName &&
           name[fileName.size()] == kTemporarySuffix.front() &&
           std::all_of(name.end() - random, name.end(), isTemporaryLetter);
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
    const std::optional<std::string> text = readSmallFile(file);
    DeviceSettings settings;
    return text && parse(*text, settings) ? settings : defaults;
}

bool DeviceSettingsStore::save(const std::string& instance, const DeviceSettings& settings) {
    const std::filesystem::path file = fileOf(instance);
    if (file.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    removeStaleTemporaries(file);
    return replaceFile(file, format(settings));
}

// Only the process holding a device's in-use lock writes its settings, one write at a time, so a
// temporary file of the device found now is one a killed write left behind.
void DeviceSettingsStore::removeStaleTemporaries(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(file.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        // unlink takes a link itself, never what it points at, and leaves folders alone.
        if (isTemporaryOf(entry->path().filename().string(), fileName)) {
            ::unlink(entry->path().c_str());
        }
    }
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
