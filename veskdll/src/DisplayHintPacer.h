#pragma once

#include "Delivery.h"
#include "SimClock.h"

#include <optional>
#include <vector>

namespace veskdll {

// Chooses the display hint of each frame so that a fast stream asks the program for at most one
// full display per 40 ms, and the last frame before the bus goes quiet is always shown. A frame
// that arrives too soon after the last shown one is held back for up to 10 ms: a newer frame
// sends it on as "store", silence as "show". Order is never changed.
class DisplayHintPacer {
public:
    static constexpr Nanos kShowSpacing = std::chrono::milliseconds(40);
    static constexpr Nanos kQuietDelay = std::chrono::milliseconds(10);

    // A frame at bus time `t` (not before the times given so far).
    void add(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out);
    // Shows the held-back frame when its deadline lies at or before `now`.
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
