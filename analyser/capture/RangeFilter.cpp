#include "analyser/capture/RangeFilter.h"

namespace {

bool Outside(uint32_t id, uint32_t from, uint32_t to) {
    return id < from || id > to;
}

} // namespace

bool RangeFilter::Hides(const CAN_Packet& frame) const {
    const int k = frame.m_kind & 0x0F;
    const bool standard = k == 4 || k == 5;
    const bool extended = k == 6 || k == 7;
    switch (m_type) {
    case RANGE_FILTER_STANDARD:
        return extended || Outside(frame.m_id, m_stdFrom, m_stdTo);
    case RANGE_FILTER_EXTENDED:
        return standard || Outside(frame.m_id, m_extFrom, m_extTo);
    case RANGE_FILTER_STANDARD | RANGE_FILTER_EXTENDED:
        return (standard && Outside(frame.m_id, m_stdFrom, m_stdTo)) ||
               (extended && Outside(frame.m_id, m_extFrom, m_extTo));
    default:
        return true;
    }
}
