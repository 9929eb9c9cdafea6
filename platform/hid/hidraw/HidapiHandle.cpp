#include "platform/hid/hidraw/HidapiHandle.h"

#include <hidapi/hidapi.h>

#include <algorithm>

namespace platform {

namespace {

// hidapi's read cannot be interrupted, so a long read waits in slices and checks for cancel().
constexpr std::chrono::milliseconds kCancelCheck{20};

} // namespace

HidapiHandle::HidapiHandle(hid_device_* device, bool numbered)
    : m_device(device), m_numbered(numbered) {}

HidapiHandle::~HidapiHandle() {
    hid_close(m_device);
}

int HidapiHandle::write(std::span<const std::uint8_t> report) {
    if (report.empty()) {
        return -1;
    }
    return hid_write(m_device, report.data(), report.size());
}

int HidapiHandle::read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_cancelled.load()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        const int result = readOnce(buffer, std::min(left, kCancelCheck));
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

int HidapiHandle::readOnce(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    if (m_numbered) {
        return buffer.empty() ? 0
                              : hid_read_timeout(m_device, buffer.data(), buffer.size(),
                                                 static_cast<int>(timeout.count()));
    }
    // hidraw gives the data of an unnumbered report without its id: put the id 0 in front.
    if (buffer.size() < 2) {
        return 0;
    }
    const int read = hid_read_timeout(m_device, buffer.data() + 1, buffer.size() - 1,
                                      static_cast<int>(timeout.count()));
    if (read <= 0) {
        return read;
    }
    buffer[0] = 0;
    return read + 1;
}

void HidapiHandle::cancel() {
    m_cancelled.store(true);
}

} // namespace platform
