#include "platform/hid/hidraw/HidapiBackend.h"

#include "platform/hid/hidraw/HidapiHandle.h"
#include "platform/hid/hidraw/ReportDescriptor.h"

#include <hidapi/hidapi.h>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace platform {

namespace {

// hidapi's global calls share one unguarded error text (and its initialisation), so only one of
// them may run at a time, in whichever backend object and thread.
std::mutex& hidapiMutex() {
    static std::mutex mutex;
    return mutex;
}

QString fromWide(const wchar_t* text) {
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}

// The interface's report descriptor through its hidraw node; nullopt when the node cannot be
// opened or queried.
std::optional<HidReportLengths> readReportLengths(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<HidReportLengths> lengths;
    int size = 0;
    hidraw_report_descriptor descriptor{};
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size >= 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        descriptor.size = static_cast<__u32>(size);
        if (::ioctl(fd, HIDIOCGRDESC, &descriptor) == 0) {
            lengths = parseReportDescriptor(
                std::span<const std::uint8_t>(descriptor.value, descriptor.size));
        }
    }
    ::close(fd);
    return lengths;
}

HidDeviceInfo describe(const hid_device_info& entry, const HidReportLengths& lengths) {
    HidDeviceInfo info;
    info.path = QString::fromLocal8Bit(entry.path);
    info.vendorId = entry.vendor_id;
    info.productId = entry.product_id;
    info.product = fromWide(entry.product_string);
    info.manufacturer = fromWide(entry.manufacturer_string);
    info.serialNumber = fromWide(entry.serial_number);
    info.inputReportLength = lengths.input;
    info.outputReportLength = lengths.output;
    return info;
}

} // namespace

HidapiBackend::HidapiBackend() {
    std::lock_guard lock(hidapiMutex());
    hid_init();
}

// hid_exit is left out: another backend object may still use the library.
HidapiBackend::~HidapiBackend() = default;

std::vector<HidDeviceInfo> HidapiBackend::enumerate() {
    std::vector<HidDeviceInfo> result;
    std::lock_guard lock(hidapiMutex());
    hid_device_info* list = hid_enumerate(0, 0);
    std::set<std::string> seen;
    for (const hid_device_info* entry = list; entry != nullptr; entry = entry->next) {
        if (entry->path == nullptr || !seen.insert(entry->path).second) {
            continue;
        }
        if (const auto lengths = readReportLengths(entry->path)) {
            result.push_back(describe(*entry, *lengths));
        }
    }
    hid_free_enumeration(list);
    return result;
}

std::unique_ptr<HidHandle> HidapiBackend::open(const QString& path, HidAccess /*access*/) {
    const QByteArray nativePath = path.toLocal8Bit();
    const auto lengths = readReportLengths(nativePath.constData());
    if (!lengths) {
        return nullptr;
    }
    hid_device* device = nullptr;
    {
        std::lock_guard lock(hidapiMutex());
        device = hid_open_path(nativePath.constData());
    }
    if (device == nullptr) {
        return nullptr;
    }
    return std::make_unique<HidapiHandle>(device, lengths->numbered);
}

void HidapiBackend::setEventListener(HidEventListener /*listener*/) {}

} // namespace platform
