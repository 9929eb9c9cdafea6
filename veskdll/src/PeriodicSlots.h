#pragma once

#include "SimClock.h"
#include "veskdll/VeskDLL.h"

#include <array>
#include <cstdint>
#include <optional>

namespace veskdll {

// The device's four periodic transmit slots. Each enabled slot sends at fixed multiples of its
// interval from the moment it was enabled, so lateness of the thread never shifts the schedule.
class PeriodicSlots {
public:
    static constexpr int kSlots = 4;
    static constexpr uint16_t kMinIntervalMs = 1;
    static constexpr uint16_t kMaxIntervalMs = 1000;
    static constexpr uint16_t kDefaultIntervalMs = 100;
    // A thread further behind than this skips the sends it missed instead of bursting them out.
    static constexpr Nanos kMaxLag = std::chrono::milliseconds(250);

    static bool isSlot(int32_t slot) { return slot >= 0 && slot < kSlots; }
    static bool isInterval(int32_t ms) { return ms >= kMinIntervalMs && ms <= kMaxIntervalMs; }

    void setFrame(int slot, const CanFrameRecord& frame);
    // A running slot keeps its last send as the anchor of the new interval.
    void setInterval(int slot, uint16_t ms, Nanos now);
    // Starting a running slot again changes nothing.
    void enable(int slot, bool on, Nanos now);
    std::optional<Nanos> nextDue() const;
    // The slot due first: its frame and its scheduled time; moves that slot on by one interval.
    CanFrameRecord takeDue(Nanos now, Nanos& at);

private:
    struct Slot {
        CanFrameRecord frame{};
        Nanos interval = std::chrono::milliseconds(kDefaultIntervalMs);
        bool enabled = false;
        Nanos anchor{};
        Nanos next{};
    };
    std::array<Slot, kSlots> slots_{};
};

} // namespace veskdll
