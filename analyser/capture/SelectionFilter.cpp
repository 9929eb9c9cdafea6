#include "analyser/capture/SelectionFilter.h"

#include "analyser/device/DeviceRecords.h"

bool SelectionFilter::Hides(const CAN_Packet& frame) const {
    const auto format = static_cast<uint8_t>(frame.m_kind & FRAME_KIND_FORMAT_MASK);
    return m_excluded.count(Key(format, frame.m_id)) != 0;
}
