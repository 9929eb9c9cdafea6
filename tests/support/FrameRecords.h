#pragma once
// The one builder of frame records for tests and benchmarks.

#include "veskdll/VeskRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vesk::test {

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

} // namespace vesk::test
