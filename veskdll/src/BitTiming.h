#pragma once

#include "veskdll/VeskDLL.h"

#include <cstdint>
#include <optional>

namespace veskdll {

// Bit timing of the device's CAN controller, clocked at 48 MHz.
class BitTiming {
public:
    static constexpr uint32_t kClockHz = 48'000'000;

    // sjw 0-3, tseg1 1-15, tseg2 0-7, clkDiv 0-7; every btr is allowed.
    static bool isValid(const BitTimingRecord& timing);
    // Sync segment plus tseg1 + 1 plus tseg2 + 1.
    static uint32_t quantaPerBit(const BitTimingRecord& timing);
    static uint32_t prescaler(const BitTimingRecord& timing);
    // Of a valid timing only.
    static double bitRate(const BitTimingRecord& timing);
    static int32_t bitRateKbps(const BitTimingRecord& timing);
    static double samplePointPercent(const BitTimingRecord& timing);
    // How long one bit lasts at a valid timing.
    static double nanosPerBit(const BitTimingRecord& timing);

    // The exact timing for `bitRate` with the sample point nearest 87.5 %; ties go to the smaller
    // divider, then to more quanta. None when no timing gives the rate exactly.
    static std::optional<BitTimingRecord> calculate(int32_t bitRate);
    // A new device runs at 500 kbit/s.
    static BitTimingRecord defaultTiming();
};

} // namespace veskdll
