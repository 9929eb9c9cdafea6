#pragma once

#include <chrono>
#include <limits>

namespace veskdll {

// Time on a simulated bus: nanoseconds of the steady clock. Every event carries one.
using Nanos = std::chrono::nanoseconds;

class SimClock {
public:
    static Nanos now() {
        return std::chrono::duration_cast<Nanos>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
    static std::chrono::steady_clock::time_point toTimePoint(Nanos t) {
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(t));
    }
    static constexpr Nanos never() { return Nanos(std::numeric_limits<Nanos::rep>::max()); }
};

} // namespace veskdll
