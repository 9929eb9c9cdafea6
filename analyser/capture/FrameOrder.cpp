#include "analyser/capture/FrameOrder.h"

#include <algorithm>

namespace {

// Each comparison is passed as a type of its own, so the sort inlines it.
template <bool (*Compare)(const CAN_Packet*, const CAN_Packet*)>
void SortBy(std::vector<CAN_Packet*>& frames) {
    std::sort(frames.begin(), frames.end(),
              [](const CAN_Packet* a, const CAN_Packet* b) { return Compare(a, b); });
}

} // namespace

bool FrameOrder::Sort(std::vector<CAN_Packet*>& frames, int code) {
    switch (code) {
    case SORT_NUMBER_ASC:
        SortBy<CompareNoAscending>(frames);
        return true;
    case SORT_NUMBER_DESC:
        SortBy<CompareNoDescending>(frames);
        return true;
    case SORT_ID_ASC:
        SortBy<CompareIdAscending>(frames);
        return true;
    case SORT_ID_DESC:
        SortBy<CompareIdDescending>(frames);
        return true;
    default:
        return false;
    }
}
