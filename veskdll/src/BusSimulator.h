#pragma once

#include "AutoResponder.h"
#include "Delivery.h"
#include "DeviceCommand.h"
#include "DisplayHintPacer.h"
#include "HoldQueue.h"
#include "PeriodicSlots.h"
#include "SimClock.h"
#include "TrafficGenerator.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace veskdll {

// The bus behind one open device, as the device sees it: the other nodes' traffic, its own
// sends, periodic slots and automatic response, merged in time order, turned into messages for
// the receive window while capture runs. Used by one thread only.
class BusSimulator {
public:
    // A thread further behind than this drops the traffic it missed.
    static constexpr Nanos kMaxLag = std::chrono::milliseconds(250);
    // Timers closer together than this are served by one wake-up.
    static constexpr Nanos kBatchInterval = std::chrono::milliseconds(1);

    BusSimulator(VeskSimTraffic traffic, const BitTimingRecord& timing, Nanos openTime,
                 std::atomic<uint64_t>& trafficCount);

    // Handles `commands` and everything due up to `now`, appending messages to `out`.
    void process(const std::vector<DeviceCommand>& commands, Nanos now, std::vector<Delivery>& out);
    // When the next timed event is due; SimClock::never() when nothing is.
    Nanos nextWake() const;

private:
    void apply(const DeviceCommand& command, std::vector<Delivery>& out);
    void receive(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out);
    void transmit(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out);
    void capture(CanFrameRecord frame, Nanos t, std::vector<Delivery>& out);
    void release(Nanos t, std::vector<Delivery>& out);
    uint64_t timestampAt(Nanos t) const;

    DisplayHintPacer pacer_;
    HoldQueue hold_;
    PeriodicSlots slots_;
    AutoResponder autoResponse_;
    TrafficGenerator traffic_;
    std::atomic<uint64_t>& trafficCount_;
    bool started_ = false;
    Nanos startTime_{};
    Nanos lastNow_{};
};

} // namespace veskdll
