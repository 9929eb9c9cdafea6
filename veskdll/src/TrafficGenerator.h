#pragma once

#include "SimClock.h"
#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace veskdll {

// Frames the other nodes put on the bus. "demo": a handful of periodic frames a person can watch;
// "full": frames back to back, each lasting its bits at the device's bit rate, mostly short ones
// so the bus carries close to the most frames it can.
class TrafficGenerator {
public:
    TrafficGenerator(VeskSimTraffic mode, const BitTimingRecord& timing, Nanos start);

    void setMode(VeskSimTraffic mode, Nanos now);
    // When the next frame has gone over the bus; none while the bus is quiet.
    std::optional<Nanos> nextTime() const;
    // The next frame; `at` is the time it has gone over the bus.
    CanFrameRecord take(Nanos& at);
    // Frames that would end before `t` are never sent (a thread that fell far behind).
    void skipBefore(Nanos t);

private:
    struct PeriodicSource {
        CanFrameRecord frame;
        Nanos period;
        Nanos next;
        uint32_t count;
    };

    void restart(Nanos now);
    CanFrameRecord fullFrame(uint64_t n) const;
    Nanos fullFrameEnd() const;
    CanFrameRecord takeDemo(Nanos& at);
    CanFrameRecord takeFull(Nanos& at);

    VeskSimTraffic mode_;
    double nanosPerBit_;
    std::vector<PeriodicSource> demo_;
    Nanos fullStart_{};
    uint64_t fullBits_ = 0;
    uint64_t fullCount_ = 0;
};

} // namespace veskdll
