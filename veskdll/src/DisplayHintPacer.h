#pragma once

#include "Delivery.h"
#include "SimClock.h"

#include <optional>
#include <vector>

namespace veskdll {

// Chooses the display hint of each frame: while frames stream faster than one per 40 ms, at most
// one "show" per 40 ms, every other frame "store", and the last frame before the bus goes quiet
// always "show". Order is never changed. The rule, in bus time:
// - a new frame at t first sends the held-back frame on as "store";
// - then, when t lies 40 ms or more after the last "show", it goes out as "show";
// - else it is held back until max(t + 10 ms, last show + 40 ms); when that deadline passes with
//   no newer frame it goes out as "show" (counted as shown at the deadline). A frame arriving
//   exactly at the deadline takes over.
class DisplayHintPacer {
public:
    static constexpr Nanos kShowSpacing = std::chrono::milliseconds(40);
    static constexpr Nanos kQuietDelay = std::chrono::milliseconds(10);

    // A frame at bus time `t` (not before the times given so far).
    void add(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out);
    // Shows the held-back frame when its deadline lies before `now`.
    void expire(Nanos now, std::vector<Delivery>& out);
    // Shows the held-back frame now.
    void flush(std::vector<Delivery>& out);
    std::optional<Nanos> deadline() const;

private:
    void show(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out);

    std::optional<CanFrameRecord> pending_;
    Nanos pendingDeadline_{};
    std::optional<Nanos> lastShow_;
};

} // namespace veskdll
