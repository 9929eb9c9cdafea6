#pragma once
// The one builder of frame records for tests and benchmarks.

#include "veskdll/VeskRecords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vesk::test {

// Frame kinds of received frames.
inline constexpr uint8_t STD_DATA = FRAME_KIND_VALID;
inline constexpr uint8_t STD_REMOTE = FRAME_KIND_VALID | FRAME_KIND_REMOTE;
inline constexpr uint8_t EXT_DATA = FRAME_KIND_VALID | FRAME_KIND_EXTENDED;
inline constexpr uint8_t EXT_REMOTE = FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE;

// A record of `kind` and `id` with the bytes of `data` (at most 8), the length `dlc` (the number
// of bytes given when negative) and the time stamp; every other byte 0.
inline CanFrameRecord MakeRecord(uint8_t kind, uint32_t id, std::span<const uint8_t> data,
                                 int dlc = -1, uint64_t timestamp = 0) {
    CanFrameRecord record{};
    record.kind = kind;
    record.id = id;
    record.dlc = static_cast<uint8_t>(dlc >= 0 ? dlc : static_cast<int>(data.size()));
    std::copy_n(data.begin(), std::min(data.size(), std::size(record.data)), record.data);
    record.timestamp = timestamp;
    return record;
}

inline CanFrameRecord MakeRecord(uint8_t kind, uint32_t id,
                                 std::initializer_list<uint8_t> data = {}, int dlc = -1,
                                 uint64_t timestamp = 0) {
    return MakeRecord(kind, id, std::span<const uint8_t>(data.begin(), data.size()), dlc,
                      timestamp);
}

// A received standard data frame with one data byte.
inline CanFrameRecord RxFrame(uint32_t id = 0x100) {
    return MakeRecord(FRAME_KIND_VALID, id, {0x11});
}

// Frame `n` of a busy bus with `identifiers` identifiers from 0x100 up: every fourth one
// extended, 8 data bytes, time stamps 1 ms apart.
inline CanFrameRecord BusFrame(uint32_t n, uint32_t identifiers = 40) {
    std::array<uint8_t, 8> data{};
    for (size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<uint8_t>(n + k);
    }
    return MakeRecord(
        static_cast<uint8_t>(FRAME_KIND_VALID | (n % 4 == 0 ? FRAME_KIND_EXTENDED : 0)),
        0x100 + n % identifiers, data, 8, uint64_t(n / 1000) << 32 | (n % 1000) * 1000);
}

} // namespace vesk::test
