#include "HoldQueue.h"

#include <utility>

namespace veskdll {

std::vector<CanFrameRecord> HoldQueue::release() {
    held_ = false;
    return std::exchange(frames_, {});
}

void HoldQueue::push(const CanFrameRecord& frame) {
    if (frames_.size() < kCapacity) {
        frames_.push_back(frame);
    }
}

} // namespace veskdll
