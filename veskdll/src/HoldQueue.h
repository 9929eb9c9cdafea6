#pragma once

#include "veskdll/VeskDLL.h"

#include <cstddef>
#include <vector>

namespace veskdll {

// Frames kept back while the program holds delivery. Bounded so a long hold cannot grow without
// end: beyond the capacity the newest frames are dropped.
class HoldQueue {
public:
    static constexpr std::size_t kCapacity = 100'000;

    bool held() const { return held_; }
    void hold() { held_ = true; }
    // Ends the hold and hands over what was kept, oldest first.
    std::vector<CanFrameRecord> release();
    // Forgets what was kept; the hold stays as it is.
    void clear() { frames_.clear(); }
    // Dropped when the queue is full.
    void push(const CanFrameRecord& frame);

private:
    bool held_ = false;
    std::vector<CanFrameRecord> frames_;
};

} // namespace veskdll
