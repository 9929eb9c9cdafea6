#pragma once
// The selection filter: hides the frames whose (format, identifier) pair was excluded, looked up
// in a hash set so that a long filter ID list costs no more per frame than a short one.

#include "analyser/capture/CAN_Packet.h"

#include <cstdint>
#include <unordered_set>

class SelectionFilter {
public:
    // `format` is a frame-kind byte with the direction bits cleared (FRAME_KIND_FORMAT_MASK).
    void Exclude(uint8_t format, uint32_t id) { m_excluded.insert(Key(format, id)); }
    void Reserve(size_t count) { m_excluded.reserve(count); }

    // The frame's format (kind AND FRAME_KIND_FORMAT_MASK) and identifier were excluded.
    bool Hides(const CAN_Packet& frame) const;

private:
    static uint64_t Key(uint8_t format, uint32_t id) { return uint64_t{format} << 32 | id; }

    std::unordered_set<uint64_t> m_excluded;
};
