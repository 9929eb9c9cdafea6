#pragma once
// The orders the sort puts the display list in: by frame number or by identifier, ascending or
// descending, compared as unsigned 32-bit values; the format plays no part. Each comparison is
// true when `a` must come before `b`.

#include "analyser/capture/CAN_Packet.h"

#include <vector>

// Sort codes of CVeskDoc::SortFrames.
inline constexpr int SORT_NUMBER_ASC = 1;
inline constexpr int SORT_NUMBER_DESC = 2;
inline constexpr int SORT_ID_ASC = 3;
inline constexpr int SORT_ID_DESC = 4;

inline bool CompareNoAscending(const CAN_Packet* a, const CAN_Packet* b) {
    return a->m_number < b->m_number;
}
inline bool CompareNoDescending(const CAN_Packet* a, const CAN_Packet* b) {
    return a->m_number > b->m_number;
}
inline bool CompareIdAscending(const CAN_Packet* a, const CAN_Packet* b) {
    return a->m_id < b->m_id;
}
inline bool CompareIdDescending(const CAN_Packet* a, const CAN_Packet* b) {
    return a->m_id > b->m_id;
}

class FrameOrder {
public:
    // Sorts `frames` (unstably, introsort) by the comparison of a SORT_* code; false, with
    // nothing changed, for any other code.
    static bool Sort(std::vector<CAN_Packet*>& frames, int code);
};
