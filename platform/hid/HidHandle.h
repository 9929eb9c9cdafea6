#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace platform {

// An open HID interface. Reports look the same on every backend: byte 0 is the report id (0 for a
// device without numbered reports), on writes and on reads. Destroying the handle closes it.
//
// One thread at a time may call write() and one thread at a time read(); cancel() may be called
// from any thread, also while read() runs on another.
class HidHandle {
public:
    virtual ~HidHandle() = default;
    HidHandle(const HidHandle&) = delete;
    HidHandle& operator=(const HidHandle&) = delete;

    // Writes one output report. Returns the number of bytes written, or -1 on error (device gone,
    // wrong report length).
    virtual int write(std::span<const std::uint8_t> report) = 0;

    // Waits at most `timeout` for one input report and stores it in `buffer`, cut to the buffer's
    // size (never written past it). Returns the number of bytes stored, 0 on time-out or after
    // cancel(), -1 on error (device gone). Reports that arrived before the device left are still
    // delivered.
    virtual int read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) = 0;

    // Makes a read() in progress return 0 soon, and every later read() return 0 at once.
    virtual void cancel() = 0;

protected:
    HidHandle() = default;
};

} // namespace platform
