#pragma once

#include "updater/CHidDeviceBase.h"
#include "updater/DfuReports.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

// The interface device in its normal mode (vendor 0x0A20, product 1): it can only be told to
// switch mode. Its reader thread, started by the constructor and joined by the destructor, reads
// whatever the device sends and drops it.
class CHidDevice : public CHidDeviceBase {
public:
    static constexpr std::uint16_t kProductId = 1;
    static constexpr std::size_t kInputReportSize = 17;

    explicit CHidDevice(platform::HidBackend& backend);
    ~CHidDevice();

    // Writes the 21-byte mode report; returns the WriteReport result.
    int SendMode(std::uint8_t mode);

private:
    unsigned ReaderThreadProc();
    void ReadCycle();

    std::array<std::uint8_t, kInputReportSize> m_inputReport{};
    std::atomic<bool> m_readerRunning{true};
    std::thread m_reader; // last: started once everything it uses is built
};
