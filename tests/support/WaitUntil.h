#pragma once
// The one wait of the tests and the benchmarks: look at a condition until it holds or a time
// limit has passed, never for a fixed time. What happens between two looks is the caller's
// choice: a short sleep (the default), nothing, or the thread's events (ProcessUntil.h).
#include <chrono>
#include <thread>

namespace vesk::test {

// Longer than any result takes on a loaded machine; a passing test never waits this long.
inline constexpr std::chrono::milliseconds kWaitLimit = std::chrono::seconds(20);

// Between two looks: sleeps for `interval`.
struct Sleep {
    std::chrono::microseconds interval = std::chrono::milliseconds(1);
    void operator()() const { std::this_thread::sleep_for(interval); }
};

// Between two looks: nothing, for a race that must be seen the moment the condition changes.
struct Spin {
    void operator()() const {}
};

// Looks at `condition` until it holds or `timeout` has passed, running `pause` between two
// looks; returns its last value. For results that other threads deliver.
template <typename Condition, typename Pause = Sleep>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = kWaitLimit,
               Pause pause = {}) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        pause();
    }
    return true;
}

} // namespace vesk::test
