/*
 * Builds a captured frame, either with the default field values or from given ones.
 */
#include "analyser/capture/CAN_Packet.h"

#include <algorithm>
#include <utility>

CAN_Packet::CAN_Packet() = default;

CAN_Packet::CAN_Packet(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                       std::span<const uint8_t, 8> data, uint64_t timestamp, QString dataText,
                       QString timeText)
    : m_number(number), m_kind(kind), m_id(id), m_dlc(dlc), m_timestamp(timestamp),
      m_dataText(std::move(dataText)), m_timeText(std::move(timeText)) {
    // Source and target both have a fixed size of eight, so dlc plays no part.
    std::copy(data.begin(), data.end(), m_data.begin());
}
