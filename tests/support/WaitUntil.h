#pragma once

#include <chrono>
#include <thread>

namespace vesk::test {

// Polls `condition` until it holds or `timeout` has passed; returns its last value. For results
// that other threads deliver: a test waits on the condition, never for a fixed time.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace vesk::test
