/*
 * Produces simulated bus frames in time order, either from periodic sources or as one back-to-back
 * stream. nextTime() peeks at the pending frame's end, take() hands out that same frame and moves
 * on, and skipBefore() drops a backlog. The bit rate is fixed at construction; a mode change
 * restarts the schedules only.
 */
#include "TrafficGenerator.h"

#include "BitTiming.h"
#include "FrameFormat.h"

#include <algorithm>
#include <cmath>

namespace veskdll {

namespace {

using std::chrono::milliseconds;

CanFrameRecord makeFrame(uint8_t kind, uint32_t id, uint8_t dlc) {
    CanFrameRecord frame{};
    frame.kind = kind;
    frame.id = id;
    frame.dlc = dlc;
    return frame;
}

constexpr uint8_t kStdData = FRAME_KIND_VALID;
constexpr uint8_t kStdRemote = FRAME_KIND_VALID | FRAME_KIND_REMOTE;
constexpr uint8_t kExtData = FRAME_KIND_VALID | FRAME_KIND_EXTENDED;
constexpr uint8_t kExtRemote = FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE;

// Data that changes from send to send, so the watcher sees a live bus.
void fillCounter(CanFrameRecord& frame, uint32_t count) {
    for (uint8_t i = 0; i < frame.dlc; ++i) {
        // The first four bytes hold the count, low byte first, the rest a fixed pattern: count
        // 0x0102 with dlc 8 gives 02 01 00 00 44 55 66 77.
        frame.data[i] = static_cast<uint8_t>(i < 4 ? count >> (8 * i) : 0x11 * i);
    }
}

} // namespace

TrafficGenerator::TrafficGenerator(VeskSimTraffic mode, const BitTimingRecord& timing, Nanos start)
    : mode_(mode), nanosPerBit_(BitTiming::nanosPerBit(timing)) {
    restart(start);
}

void TrafficGenerator::setMode(VeskSimTraffic mode, Nanos now) {
    mode_ = mode;
    restart(now);
}

void TrafficGenerator::restart(Nanos now) {
    // The staggered first times keep any two sources from ever falling due together.
    demo_ = {
        {makeFrame(kStdData, 0x100, 8), milliseconds(10), now + milliseconds(10), 0},
        {makeFrame(kStdData, 0x7E8, 3), milliseconds(50), now + milliseconds(13), 0},
        {makeFrame(kStdData, 0x2A5, 4), milliseconds(100), now + milliseconds(27), 0},
        {makeFrame(kExtData, 0x18FF1234, 8), milliseconds(250), now + milliseconds(41), 0},
        {makeFrame(kStdRemote, 0x3F0, 2), milliseconds(500), now + milliseconds(67), 0},
        {makeFrame(kExtRemote, 0x1ABCDE00, 0), milliseconds(1000), now + milliseconds(101), 0},
    };
    fullStart_ = now;
    // fullCount_ is not reset, so the 64-frame cycle carries on across a restart, while the demo
    // counts begin again at 0.
    fullBits_ = 0;
}

std::optional<Nanos> TrafficGenerator::nextTime() const {
    switch (mode_) {
    case VESKSIM_TRAFFIC_DEMO:
        return std::min_element(demo_.begin(), demo_.end(),
                                [](const auto& a, const auto& b) { return a.next < b.next; })
            ->next;
    case VESKSIM_TRAFFIC_FULL:
        return fullFrameEnd();
    case VESKSIM_TRAFFIC_OFF:
        break;
    }
    return std::nullopt;
}

CanFrameRecord TrafficGenerator::take(Nanos& at) {
    // With traffic off this would still take a demo frame, so nextTime() must have given a value
    // first.
    return mode_ == VESKSIM_TRAFFIC_FULL ? takeFull(at) : takeDemo(at);
}

void TrafficGenerator::skipBefore(Nanos t) {
    if (mode_ == VESKSIM_TRAFFIC_FULL) {
        if (fullFrameEnd() < t) {
            // The pending frame now starts at `t`; it is delayed, not dropped from the cycle.
            fullStart_ = t;
            fullBits_ = 0;
        }
        return;
    }
    for (PeriodicSource& source : demo_) {
        if (source.next < t) {
            // Whole periods keep the source's phase: next 10 ms, period 10 ms and t 35 ms give 40
            // ms.
            source.next += ((t - source.next) / source.period + 1) * source.period;
        }
    }
}

CanFrameRecord TrafficGenerator::takeDemo(Nanos& at) {
    auto source = std::min_element(demo_.begin(), demo_.end(),
                                   [](const auto& a, const auto& b) { return a.next < b.next; });
    CanFrameRecord frame = source->frame;
    if (!(frame.kind & FRAME_KIND_REMOTE)) {
        fillCounter(frame, source->count);
    }
    ++source->count;
    at = source->next;
    source->next += source->period;
    return frame;
}

// A cycle of 64 frames: 60 standard data frames without data, one standard remote frame, one
// extended data and one extended remote frame without data, one standard frame of 8 bytes.
CanFrameRecord TrafficGenerator::fullFrame(uint64_t n) const {
    switch (n % 64) {
    case 15:
        return makeFrame(kStdRemote, 0x0F0, 0);
    case 31:
        return makeFrame(kExtData, 0x18DAF110, 0);
    case 47:
        return makeFrame(kExtRemote, 0x18DA10F1, 0);
    case 63: {
        CanFrameRecord frame = makeFrame(kStdData, 0x123, 8);
        fillCounter(frame, static_cast<uint32_t>(n / 64));
        return frame;
    }
    default:
        // Ids run from 0x200 to 0x5FF and then wrap.
        return makeFrame(kStdData, static_cast<uint32_t>(0x200 + n % 0x400), 0);
    }
}

Nanos TrafficGenerator::fullFrameEnd() const {
    const uint64_t bits = fullBits_ + FrameFormat::bitCount(fullFrame(fullCount_));
    // Timing from the total bits since fullStart_ keeps rounding errors from adding up: 100 bits
    // at 2000 ns end 200 µs after it.
    return fullStart_ + Nanos(std::llround(double(bits) * nanosPerBit_));
}

CanFrameRecord TrafficGenerator::takeFull(Nanos& at) {
    CanFrameRecord frame = fullFrame(fullCount_);
    // Must come before the two updates below, which move fullFrameEnd() on to the following frame.
    at = fullFrameEnd();
    fullBits_ += FrameFormat::bitCount(frame);
    ++fullCount_;
    return frame;
}

} // namespace veskdll
