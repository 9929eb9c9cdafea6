#pragma once

#include "platform/hid/HidHandle.h"

#include <atomic>

struct hid_device_;

namespace platform {

// One hidapi device handle. hidapi's calls on one handle are not safe from two threads, so a user
// that writes and reads at once opens two handles.
class HidapiHandle final : public HidHandle {
public:
    // Takes ownership of `device`. `numbered`: the device sends report ids itself (hidraw then
    // delivers them in byte 0); otherwise byte 0 of each read is set to report id 0.
    HidapiHandle(hid_device_* device, bool numbered);
    ~HidapiHandle() override;

    int write(std::span<const std::uint8_t> report) override;
    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
    void cancel() override;

private:
    int readOnce(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);

    hid_device_* m_device;
    bool m_numbered;
    std::atomic<bool> m_cancelled{false};
};

} // namespace platform
