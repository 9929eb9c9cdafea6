#pragma once

#include "updater/CHidDeviceBase.h"
#include "updater/DfuReports.h"

#include <cstdint>

// The interface device in its normal mode (vendor 0x0A20, product 1): it can only be told to
// switch mode. Its reader, started by the constructor and joined by the destructor, reads
// whatever the device sends and drops it.
class CHidDevice final : public CHidDeviceBase {
public:
    static constexpr std::uint16_t kProductId = 1;

    explicit CHidDevice(platform::HidBackend& backend);
    ~CHidDevice();

    // Writes the 21-byte mode report; returns the WriteReport result.
    int SendMode(std::uint8_t mode);

private:
    void OnInputReport(InputReport report) override;
};
