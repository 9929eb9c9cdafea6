#include "DisplayHintPacer.h"

#include <algorithm>

namespace veskdll {

void DisplayHintPacer::add(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out) {
    expire(t, out);
    if (pending_) {
        out.push_back(Delivery::ofFrame(*pending_, DISPLAY_HINT_STORE));
        pending_.reset();
    }
    if (!lastShow_ || t - *lastShow_ >= kShowSpacing) {
        show(frame, t, out);
        return;
    }
    pending_ = frame;
    pendingDeadline_ = std::max(t + kQuietDelay, *lastShow_ + kShowSpacing);
}

// Strictly before: a frame at the deadline itself still finds this one held back.
void DisplayHintPacer::expire(Nanos now, std::vector<Delivery>& out) {
    if (pending_ && pendingDeadline_ < now) {
        show(*pending_, pendingDeadline_, out);
        pending_.reset();
    }
}

void DisplayHintPacer::flush(std::vector<Delivery>& out) {
    if (pending_) {
        show(*pending_, pendingDeadline_, out);
        pending_.reset();
    }
}

std::optional<Nanos> DisplayHintPacer::deadline() const {
    if (!pending_) {
        return std::nullopt;
    }
    return pendingDeadline_;
}

void DisplayHintPacer::show(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out) {
    out.push_back(Delivery::ofFrame(frame, DISPLAY_HINT_SHOW));
    lastShow_ = t;
}

} // namespace veskdll
