#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Report lengths of a HID interface as its report descriptor declares them.
struct HidReportLengths {
    // Longest input and output report in bytes, plus 1 for the report id byte (the way the
    // Windows HID capabilities count them); 0 when the descriptor declares no such report.
    std::uint16_t input = 0;
    std::uint16_t output = 0;
    // The descriptor declares report ids: hidraw then passes the id in byte 0 of each input report.
    bool numbered = false;
};

// Sums report size x report count of the Input and Output main items per report id. A truncated
// descriptor is read up to its last whole item.
HidReportLengths parseReportDescriptor(std::span<const std::uint8_t> descriptor);

} // namespace platform
