#pragma once
// One captured CAN frame as the capture store keeps it.

#include <QString>

#include <array>
#include <cstdint>
#include <span>

class CAN_Packet {
public:
    // Number, kind, identifier, length, data and time stamp 0, both texts empty, visible.
    CAN_Packet();
    // Copies all eight bytes of `data` whatever `dlc` says (only the first `dlc` are the frame's
    // data), the other values and both texts; the frame starts visible.
    CAN_Packet(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
               std::span<const uint8_t, 8> data, uint64_t timestamp, QString dataText,
               QString timeText);
    // Copies keep every field, the filter flag and both texts included.
    CAN_Packet(const CAN_Packet&) = default;
    CAN_Packet& operator=(const CAN_Packet&) = default;
    virtual ~CAN_Packet() = default;

    uint32_t m_number = 0; // frames the store held when this one was stored
    uint8_t m_kind = 0;    // FRAME_KIND_* bits as received
    uint32_t m_id = 0;     // 11 or 29 significant bits
    uint8_t m_dlc = 0;     // data length as received (0 to 8 on a sound bus)
    std::array<uint8_t, 8> m_data{};
    uint64_t m_timestamp = 0; // low 32 bits microseconds within the second, high 32 seconds
    uint8_t m_visible = 1;    // 1 while the receive filter lets the frame through
    QString m_dataText;       // "01 A0 FF": what the row's DATA cell shows
    QString m_timeText;       // "62:05  123.456": what the row's TIMESTAMP cell shows
};
