#pragma once
// One (format, identifier) pair: an identifier the receive filter keeps out of the display list.

#include <cstdint>

class CAN_Packet_ID {
public:
    CAN_Packet_ID() = default;
    // `kind` is a frame-kind byte with the direction bits cleared (FRAME_KIND_FORMAT_MASK): 4 to 7.
    CAN_Packet_ID(uint8_t kind, uint32_t id) : m_kind(kind), m_id(id) {}
    CAN_Packet_ID(const CAN_Packet_ID&) = default;
    CAN_Packet_ID& operator=(const CAN_Packet_ID&) = default;
    virtual ~CAN_Packet_ID() = default;

    uint8_t m_kind = 0;
    uint32_t m_id = 0;
};
