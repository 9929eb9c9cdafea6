#include "PeriodicSlots.h"

namespace veskdll {

void PeriodicSlots::setFrame(int slot, const CanFrameRecord& frame) {
    slots_.at(slot).frame = frame;
}

void PeriodicSlots::setInterval(int slot, uint16_t ms, Nanos now) {
    Slot& s = slots_.at(slot);
    s.interval = std::chrono::milliseconds(ms);
    if (s.enabled) {
        s.next = s.anchor + s.interval;
        if (s.next < now) {
            s.anchor = now;
            s.next = now + s.interval;
        }
    }
}

void PeriodicSlots::enable(int slot, bool on, Nanos now) {
    Slot& s = slots_.at(slot);
    if (on && !s.enabled) {
        s.anchor = now;
        s.next = now + s.interval;
    }
    s.enabled = on;
}

std::optional<Nanos> PeriodicSlots::nextDue() const {
    std::optional<Nanos> due;
    for (const Slot& s : slots_) {
        if (s.enabled && (!due || s.next < *due)) {
            due = s.next;
        }
    }
    return due;
}

CanFrameRecord PeriodicSlots::takeDue(Nanos now, Nanos& at) {
    Slot* first = nullptr;
    for (Slot& s : slots_) {
        if (s.enabled && (!first || s.next < first->next)) {
            first = &s;
        }
    }
    if (now - first->next > kMaxLag) {
        const auto missed = (now - first->next) / first->interval;
        first->next += missed * first->interval;
    }
    at = first->next;
    first->anchor = first->next;
    first->next += first->interval;
    return first->frame;
}

} // namespace veskdll
