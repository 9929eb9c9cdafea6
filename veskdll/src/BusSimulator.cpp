#include "BusSimulator.h"

#include "FrameFormat.h"

#include <algorithm>

namespace veskdll {

BusSimulator::BusSimulator(VeskSimTraffic traffic, const BitTimingRecord& timing, Nanos openTime,
                           std::atomic<uint64_t>& trafficCount)
    : traffic_(traffic, timing, openTime), trafficCount_(trafficCount), lastNow_(openTime) {}

void BusSimulator::process(const std::vector<DeviceCommand>& commands, Nanos now,
                           std::vector<Delivery>& out) {
    traffic_.skipBefore(now - kMaxLag);
    std::size_t next = 0;
    for (;;) {
        const Nanos commandTime = next < commands.size() ? commands[next].time : SimClock::never();
        const Nanos slotTime = slots_.nextDue().value_or(SimClock::never());
        const Nanos trafficTime = traffic_.nextTime().value_or(SimClock::never());
        const Nanos t = std::min({commandTime, slotTime, trafficTime});
        if (t > now) {
            break;
        }
        pacer_.expire(t, out);
        if (commandTime == t) {
            apply(commands[next++], out);
        } else if (slotTime == t) {
            Nanos at{};
            const CanFrameRecord frame = slots_.takeDue(now, at);
            transmit(frame, at, out);
        } else {
            Nanos at{};
            const CanFrameRecord frame = traffic_.take(at);
            trafficCount_.fetch_add(1, std::memory_order_relaxed);
            receive(frame, at, out);
        }
    }
    pacer_.expire(now, out);
    lastNow_ = now;
}

Nanos BusSimulator::nextWake() const {
    Nanos wake = std::min({pacer_.deadline().value_or(SimClock::never()),
                           slots_.nextDue().value_or(SimClock::never()),
                           traffic_.nextTime().value_or(SimClock::never())});
    if (wake == SimClock::never()) {
        return wake;
    }
    return std::max(wake, lastNow_ + kBatchInterval);
}

void BusSimulator::apply(const DeviceCommand& command, std::vector<Delivery>& out) {
    using Type = DeviceCommand::Type;
    switch (command.type) {
    case Type::BusFrame:
        receive(command.frame, command.time, out);
        break;
    case Type::Send:
        transmit(command.frame, command.time, out);
        break;
    case Type::Start:
        if (!started_) {
            started_ = true;
            startTime_ = command.time;
        }
        break;
    case Type::Stop:
        pacer_.flush(out);
        hold_.clear();
        started_ = false;
        break;
    case Type::Hold:
        pacer_.flush(out);
        hold_.hold();
        break;
    case Type::Release:
        release(command.time, out);
        break;
    case Type::SlotFrame:
        slots_.setFrame(command.slot, command.frame);
        break;
    case Type::SlotInterval:
        slots_.setInterval(command.slot, command.interval, command.time);
        break;
    case Type::SlotEnable:
        slots_.enable(command.slot, command.flag, command.time);
        break;
    case Type::AutoResponse:
        autoResponse_.set(command.flag, command.frame, command.answer);
        break;
    case Type::Status:
        out.push_back(Delivery::ofStatus(command.status));
        break;
    case Type::Traffic:
        traffic_.setMode(command.traffic, command.time);
        break;
    }
}

void BusSimulator::receive(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out) {
    capture(FrameFormat::onBus(frame, false), t, out);
    if (const auto answer = autoResponse_.answerFor(frame)) {
        transmit(*answer, t, out);
    }
}

void BusSimulator::transmit(const CanFrameRecord& frame, Nanos t, std::vector<Delivery>& out) {
    capture(FrameFormat::onBus(frame, true), t, out);
}

void BusSimulator::capture(CanFrameRecord frame, Nanos t, std::vector<Delivery>& out) {
    if (!started_) {
        return;
    }
    frame.timestamp = timestampAt(t);
    if (hold_.held()) {
        hold_.push(frame);
        return;
    }
    pacer_.add(frame, t, out);
}

// Held frames reach the program as one burst at the moment of release.
void BusSimulator::release(Nanos t, std::vector<Delivery>& out) {
    for (const CanFrameRecord& frame : hold_.release()) {
        pacer_.add(frame, t, out);
    }
}

uint64_t BusSimulator::timestampAt(Nanos t) const {
    const auto elapsed = std::max(Nanos(0), t - startTime_);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed - seconds);
    return (static_cast<uint64_t>(seconds.count()) << 32) | static_cast<uint64_t>(micros.count());
}

} // namespace veskdll
