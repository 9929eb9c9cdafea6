#pragma once

#include "BusSimulator.h"
#include "CallbackSlot.h"
#include "CommandQueue.h"
#include "veskdll/VeskDLL.h"

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace veskdll {

using RxWindowSlot = CallbackSlot<VeskRxDeliver>;

// The thread of one open device: takes its commands, runs its bus and hands the resulting
// messages to the receive window, calling the window without holding any lock of the queue or
// the library.
class DeviceThread {
public:
    struct Counters {
        std::atomic<uint64_t> delivered{0};
        std::atomic<uint64_t> traffic{0};
    };

    DeviceThread(VeskSimTraffic traffic, const BitTimingRecord& timing, RxWindowSlot& window,
                 Counters& counters);
    // Stops and joins.
    ~DeviceThread();
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;

    // Queues a command; false once stopped. With `mayWait` a full queue makes the caller wait
    // until the thread catches up (for callers that flood it); otherwise it never waits.
    bool post(const DeviceCommand& command, bool mayWait = false);
    // Queues a command and returns once the thread has handled it and delivered what came of it.
    bool postAndWait(const DeviceCommand& command);
    // Returns once the thread has ended; nothing is delivered after that.
    void stop();
    // True on a device thread, that is inside the receive window's callback.
    static bool isCurrentThread() { return tl_onDeviceThread; }

private:
    void run();
    void deliver(const std::vector<Delivery>& messages);
    CommandQueue queue_;
    BusSimulator bus_;
    RxWindowSlot& window_;
    Counters& counters_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    static inline thread_local bool tl_onDeviceThread = false;
};

} // namespace veskdll
