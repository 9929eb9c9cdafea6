#pragma once

#include "platform/hid/HidHandle.h"

namespace platform {

class HidEmulator;

// A handle on an emulated device: every call goes to the emulator that opened it, which must
// outlive it.
class EmulatorHandle final : public HidHandle {
public:
    EmulatorHandle(HidEmulator& emulator, int id);
    ~EmulatorHandle() override;

    int write(std::span<const std::uint8_t> report) override;
    int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) override;
    void cancel() override;

private:
    HidEmulator& m_emulator;
    int m_id;
};

} // namespace platform
