#pragma once
// The range filter: one inclusive identifier range for standard frames and one for extended
// frames, each switched on by a bit of the filter type.

#include "analyser/capture/CAN_Packet.h"

#include <cstdint>

inline constexpr uint8_t RANGE_FILTER_STANDARD = 0x01;
inline constexpr uint8_t RANGE_FILTER_EXTENDED = 0x02;

class RangeFilter {
public:
    RangeFilter(uint8_t type, uint32_t stdFrom, uint32_t stdTo, uint32_t extFrom, uint32_t extTo)
        : m_type(type), m_stdFrom(stdFrom), m_stdTo(stdTo), m_extFrom(extFrom), m_extTo(extTo) {}

    // By kind AND 0x0F: 4 and 5 are standard, 6 and 7 extended. A frame of a type that is
    // switched off is hidden, and so is one outside its type's range. A frame of neither type
    // is held to the one range that is on, and kept when both are; with neither on every frame
    // is hidden.
    bool Hides(const CAN_Packet& frame) const;

private:
    uint8_t m_type;
    uint32_t m_stdFrom;
    uint32_t m_stdTo;
    uint32_t m_extFrom;
    uint32_t m_extTo;
};
