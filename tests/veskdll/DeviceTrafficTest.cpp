// What the device puts on the bus itself and what it receives: echoes, periodic slots, the
// automatic response, hold, time stamps, error status and the simulated traffic.
#include "VeskDllFixture.h"

#include <algorithm>
#include <thread>

namespace vesktest {
namespace {

constexpr uint8_t kStdData = FRAME_KIND_VALID;
constexpr uint8_t kStdRemote = FRAME_KIND_VALID | FRAME_KIND_REMOTE;
constexpr uint8_t kExtData = FRAME_KIND_VALID | FRAME_KIND_EXTENDED;
constexpr uint8_t kExtRemote = FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE;

bool sameFrame(const CanFrameRecord& a, const CanFrameRecord& b) {
    return a.kind == b.kind && a.id == b.id && a.dlc == b.dlc &&
           std::equal(a.data, a.data + 8, b.data);
}

// StartDevice(1) while running changes nothing but returns only after the device's thread has
// handled everything asked before it (a frame held back for its display hint may still follow).
void barrier() {
    ASSERT_EQ(VeskDLL_StartDevice(1), VESK_STATUS_OK);
}

// Stopping capture hands out the frame held back for its display hint and delivers nothing
// later: what has arrived then is all there is.
void flush() {
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK);
}

std::vector<CanFrameRecord> withId(const std::vector<CanFrameRecord>& frames, uint32_t id) {
    std::vector<CanFrameRecord> out;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(out),
                 [&](const CanFrameRecord& f) { return f.id == id; });
    return out;
}

using DeviceTrafficTest = VeskDllTest;

TEST_F(DeviceTrafficTest, SentFrameIsEchoedWithTheTransmitBit) {
    openAndStart();
    const CanFrameRecord sent = makeFrame(kExtData | FRAME_KIND_TX, 0x1ABCDEFF, {1, 2, 3});
    ASSERT_EQ(VeskDLL_SendFrame(sent), VESK_STATUS_OK);

    const auto received = rx_.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_RX_FRAME_TIME);
    EXPECT_TRUE(sameFrame(received[0].frame, sent));
    CanFrameRecord told[2]{};
    EXPECT_EQ(VeskSim_GetSentFrames(0, told, 2), 1);
    EXPECT_TRUE(sameFrame(told[0], sent));
}

TEST_F(DeviceTrafficTest, BusFramesArriveInOrderWithoutTheTransmitBit) {
    openAndStart();
    const uint8_t kinds[] = {kStdData, kStdRemote, kExtData, kExtRemote};
    for (uint32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(VeskSim_InjectFrame(0, makeFrame(kinds[i % 4], i, {uint8_t(i)})), VESK_STATUS_OK);
    }
    const auto frames = framesOf(rx_.waitFor(200));
    ASSERT_EQ(frames.size(), 200u);
    for (uint32_t i = 0; i < 200; ++i) {
        EXPECT_EQ(frames[i].id, i);
        EXPECT_EQ(frames[i].kind, kinds[i % 4]);
        // A remote frame carries no data on the bus.
        EXPECT_EQ(frames[i].data[0], (kinds[i % 4] & FRAME_KIND_REMOTE) ? 0 : uint8_t(i));
    }
}

TEST_F(DeviceTrafficTest, AutomaticResponseAnswersOnlyTheMatchingFormatAndId) {
    openAndStart();
    const CanFrameRecord match = makeFrame(kStdRemote, 0x123, 8);
    const CanFrameRecord answer = makeFrame(kStdData | FRAME_KIND_TX, 0x456,
                                            {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xFF});
    ASSERT_EQ(VeskDLL_SetAutoResponse(1, match, answer), VESK_STATUS_OK);
    VeskSimAutoResponse told{};
    ASSERT_EQ(VeskSim_GetAutoResponse(0, &told), VESK_STATUS_OK);
    EXPECT_EQ(told.enabled, 1);
    EXPECT_TRUE(sameFrame(told.answer, answer));

    VeskSim_InjectFrame(0, makeFrame(kStdData, 0x123, 8));   // data frame: other format
    VeskSim_InjectFrame(0, makeFrame(kExtRemote, 0x123, 8)); // extended: other format
    VeskSim_InjectFrame(0, makeFrame(kStdRemote, 0x124, 8)); // other identifier
    VeskSim_InjectFrame(0, makeFrame(kStdRemote, 0x123, 2)); // matches, whatever its length
    auto frames = framesOf(rx_.waitFor(5));
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[3].id, 0x123u);
    EXPECT_TRUE(sameFrame(frames[4], answer)) << "the answer follows its request";

    ASSERT_EQ(VeskDLL_SetAutoResponse(0, match, answer), VESK_STATUS_OK);
    VeskSim_InjectFrame(0, makeFrame(kStdRemote, 0x123, 8));
    rx_.waitFor(6);
    flush();
    EXPECT_EQ(framesOf(rx_.all()).size(), 6u);
}

TEST_F(DeviceTrafficTest, PeriodicSlotsSendAtTheirIntervals) {
    openAndStart();
    ASSERT_EQ(VeskDLL_SetPeriodicFrame(0, makeFrame(kStdData | FRAME_KIND_TX, 0x100, {1})), 0);
    ASSERT_EQ(VeskDLL_SetPeriodicFrame(1, makeFrame(kExtData | FRAME_KIND_TX, 0x101, {2})), 0);
    ASSERT_EQ(VeskDLL_SetPeriodicInterval(0, 10), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_SetPeriodicInterval(1, 25), VESK_STATUS_OK);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(VeskDLL_EnablePeriodicFrame(0, 1), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_EnablePeriodicFrame(1, 1), VESK_STATUS_OK);
    VeskSimSlot slot{};
    ASSERT_EQ(VeskSim_GetPeriodicSlot(0, 1, &slot), VESK_STATUS_OK);
    EXPECT_EQ(slot.enabled, 1);
    EXPECT_EQ(slot.intervalMs, 25);

    ASSERT_TRUE(
        rx_.waitUntil([](const auto& r) { return withId(framesOf(r), 0x101).size() >= 8; }));
    ASSERT_EQ(VeskDLL_EnablePeriodicFrame(0, 0), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_EnablePeriodicFrame(1, 0), VESK_STATUS_OK);
    flush();
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
    const auto frames = framesOf(rx_.all());
    for (const auto& [id, interval] : {std::pair{0x100u, 10'000}, std::pair{0x101u, 25'000}}) {
        const auto sent = withId(frames, id);
        SCOPED_TRACE(id);
        // Counted over the whole window, generously.
        EXPECT_GE(sent.size() * interval / 1000, static_cast<std::size_t>(elapsedMs / 2));
        EXPECT_LE(sent.size() * interval / 1000, static_cast<std::size_t>(elapsedMs + interval));
        for (std::size_t i = 1; i < sent.size(); ++i) {
            EXPECT_TRUE(sent[i].kind & FRAME_KIND_TX);
            EXPECT_NEAR(stampMicros(sent[i]) - stampMicros(sent[i - 1]), interval, 1000);
        }
    }
    // Stopped slots stay quiet when capture runs again.
    const std::size_t afterStop = rx_.count();
    ASSERT_EQ(VeskDLL_StartDevice(1), VESK_STATUS_OK);
    std::this_thread::sleep_for(40ms);
    flush();
    EXPECT_EQ(rx_.count(), afterStop);
}

TEST_F(DeviceTrafficTest, HeldFramesArriveInOrderOnRelease) {
    openAndStart();
    ASSERT_EQ(VeskDLL_SetRxHold(1), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetRxHold(), 1);
    for (uint32_t i = 0; i < 50; ++i) {
        VeskSim_InjectFrame(0, makeFrame(kStdData, i, {}));
    }
    VeskDLL_SendFrame(makeFrame(kStdData | FRAME_KIND_TX, 50, {}));
    barrier();
    EXPECT_EQ(rx_.count(), 0u);

    ASSERT_EQ(VeskDLL_SetRxHold(0), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetRxHold(), 0);
    const auto frames = framesOf(rx_.waitFor(51));
    ASSERT_EQ(frames.size(), 51u);
    for (uint32_t i = 0; i <= 50; ++i) {
        EXPECT_EQ(frames[i].id, i);
    }
}

TEST_F(DeviceTrafficTest, HoldKeepsTheOldestFramesUpToItsBound) {
    openAndStart();
    ASSERT_EQ(VeskDLL_SetRxHold(1), VESK_STATUS_OK);
    constexpr uint32_t kInjected = 100'010;
    for (uint32_t i = 0; i < kInjected; ++i) {
        VeskSim_InjectFrame(0, makeFrame(kExtData, i, {}));
    }
    ASSERT_EQ(VeskDLL_SetRxHold(0), VESK_STATUS_OK);
    rx_.waitFor(100'000, 30s);
    flush();
    const auto frames = framesOf(rx_.all());
    ASSERT_EQ(frames.size(), 100'000u);
    EXPECT_EQ(frames.front().id, 0u);
    EXPECT_EQ(frames.back().id, 99'999u);
}

TEST_F(DeviceTrafficTest, TimeStampsCountFromStartAndOnlyCaptureIsDelivered) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    VeskSim_InjectFrame(0, makeFrame(kStdData, 0x1, {}));
    const auto beforeStart = std::chrono::steady_clock::now();
    ASSERT_EQ(VeskDLL_StartDevice(1), VESK_STATUS_OK);
    std::this_thread::sleep_for(20ms);
    for (uint32_t id = 2; id <= 4; ++id) {
        VeskSim_InjectFrame(0, makeFrame(kStdData, id, {}));
        std::this_thread::sleep_for(10ms);
    }
    barrier();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - beforeStart)
                             .count();
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK);
    VeskSim_InjectFrame(0, makeFrame(kStdData, 0x5, {}));
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK); // stopped already: only waits

    const auto frames = framesOf(rx_.all());
    ASSERT_EQ(frames.size(), 3u) << "only frames between StartDevice(1) and StartDevice(0)";
    EXPECT_EQ(frames[0].id, 2u);
    EXPECT_GE(stampMicros(frames[0]), 20'000);
    EXPECT_GE(stampMicros(frames[1]) - stampMicros(frames[0]), 10'000);
    EXPECT_GE(stampMicros(frames[2]) - stampMicros(frames[1]), 10'000);
    EXPECT_LE(stampMicros(frames[2]), elapsed);
    EXPECT_LT(frames[2].timestamp & 0xFFFFFFFFu, 1'000'000u);
}

TEST_F(DeviceTrafficTest, ErrorStatusIsAnsweredFromTheDeviceCounters) {
    openAndStart();
    ASSERT_EQ(VeskDLL_RequestErrorStatus(), VESK_STATUS_OK);
    auto received = rx_.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_RX_STATUS);
    EXPECT_EQ(received[0].status.tec, 0);
    EXPECT_EQ(received[0].status.crcErrors, 0);

    const BusStatusRecord faulty{5, 130, 3, 1, 7, 6, 5, 4, 300};
    ASSERT_EQ(VeskSim_SetErrorStatus(0, faulty), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_RequestErrorStatus(), VESK_STATUS_OK);
    received = rx_.waitFor(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].status.rec, 130);
    EXPECT_EQ(received[1].status.lec, 3);
    EXPECT_EQ(received[1].status.stuffErrors, 7);
    EXPECT_EQ(received[1].status.crcErrors, 300);
}

TEST_F(DeviceTrafficTest, DemoTrafficShowsEveryFormat) {
    openAndStart();
    ASSERT_EQ(VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_DEMO), VESK_STATUS_OK);
    const uint8_t kinds[] = {kStdData, kStdRemote, kExtData, kExtRemote};
    EXPECT_TRUE(rx_.waitUntil([&](const auto& r) {
        const auto frames = framesOf(r);
        return std::all_of(std::begin(kinds), std::end(kinds), [&](uint8_t k) {
            return std::any_of(frames.begin(), frames.end(),
                               [&](const auto& f) { return f.kind == k; });
        });
    }));
    EXPECT_GT(VeskSim_GetTrafficCount(), 0u);
}

TEST_F(DeviceTrafficTest, FullTrafficFillsTheBusAtItsBitRate) {
    openAndStart();
    ASSERT_EQ(VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL), VESK_STATUS_OK);
    // 300 ms of bus time at 500 kbit/s.
    ASSERT_TRUE(rx_.waitUntil([](const auto& r) {
        return r.size() > 2 && stampMicros(r.back().frame) - stampMicros(r.front().frame) > 300'000;
    }));
    VeskDLL_StartDevice(0);
    const auto frames = framesOf(rx_.all());
    const double seconds = (stampMicros(frames.back()) - stampMicros(frames.front())) / 1e6;
    const double perSecond = (frames.size() - 1) / seconds;
    // Mostly 47-bit frames: close to the 10,600 frames/s a 500 kbit/s bus can carry.
    EXPECT_GT(perSecond, 9'500);
    EXPECT_LT(perSecond, 10'700);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const int64_t bits = ((frames[i].kind & FRAME_KIND_EXTENDED) ? 67 : 47) +
                             ((frames[i].kind & FRAME_KIND_REMOTE) ? 0 : 8 * frames[i].dlc);
        ASSERT_GE(stampMicros(frames[i]) - stampMicros(frames[i - 1]), 2 * bits - 1) << i;
    }
}

} // namespace
} // namespace vesktest
