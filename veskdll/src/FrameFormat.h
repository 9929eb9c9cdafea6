#pragma once

#include "veskdll/VeskDLL.h"

#include <cstdint>

namespace veskdll {

// Rules for frame records as they appear on the bus.
class FrameFormat {
public:
    static constexpr uint32_t kMaxStandardId = 0x7FF;
    static constexpr uint32_t kMaxExtendedId = 0x1FFFFFFF;
    static constexpr uint8_t kMaxDlc = 8;

    // Format 4 to 7 (the kind without bits 3 and 4), identifier within its width, length 0 to 8.
    // The transmit bit may be set.
    static bool isValid(const CanFrameRecord& frame);
    static uint8_t formatOf(uint8_t kind) { return kind & FRAME_KIND_FORMAT_MASK; }
    static bool sameFormatAndId(const CanFrameRecord& a, const CanFrameRecord& b);
    // The record as the bus carries it: only the data bytes a data frame sends, zero filler and
    // time stamp, the transmit bit as given.
    static CanFrameRecord onBus(const CanFrameRecord& frame, bool transmitted);
    // Bits the frame occupies on the bus including the 3-bit interframe space (no stuff bits).
    static uint32_t bitCount(const CanFrameRecord& frame);
};

} // namespace veskdll
