// Display hints: a fast stream asks for at most one full display per 40 ms, and the last frame
// before the bus goes quiet is always shown.
#include "VeskDllFixture.h"

#include <algorithm>
#include <thread>

namespace vesktest {
namespace {

// The cast makes the signed result of count_if unsigned, as the expectations compare it with
// container sizes.
std::size_t countHint(const std::vector<Received>& received, int32_t hint) {
    return static_cast<std::size_t>(std::count_if(
        received.begin(), received.end(), [&](const Received& r) { return r.hint == hint; }));
}

using DisplayHintTest = VeskDllTest;

TEST_F(DisplayHintTest, BurstIsStoredExceptItsFirstAndLastFrames) {
    openAndStart();
    constexpr uint32_t kBurst = 500;
    // The clock runs from before the first injection to after the last, so a pause anywhere in the
    // loop counts towards the limit below.
    const auto begin = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < kBurst; ++i) {
        VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, i, {}));
    }
    // Taken before waiting for delivery, so that the wait does not loosen the limit on shown
    // frames. If injecting took 25 ms, 25 / 10 gives 2 and at most 4 frames may be shown.
    const auto injecting = std::chrono::steady_clock::now() - begin;
    const auto received = rx_.waitFor(kBurst);
    ASSERT_EQ(received.size(), kBurst);

    EXPECT_EQ(received.front().hint, DISPLAY_HINT_SHOW);
    EXPECT_EQ(received.back().hint, DISPLAY_HINT_SHOW) << "the last frame before silence";
    // The two counts adding up to the whole burst proves that no frame carries a third hint.
    EXPECT_EQ(countHint(received, DISPLAY_HINT_SHOW) + countHint(received, DISPLAY_HINT_STORE),
              kBurst);
    // Besides the first and the last frame, only a pause of the injecting thread of 10 ms or more
    // can make the bus look quiet.
    EXPECT_LE(countHint(received, DISPLAY_HINT_SHOW),
              2 + static_cast<std::size_t>(injecting / 10ms));
    for (uint32_t i = 0; i < kBurst; ++i) {
        ASSERT_EQ(received[i].frame.id, i) << "order kept";
    }
}

TEST_F(DisplayHintTest, SlowStreamShowsEveryFrame) {
    openAndStart();
    for (uint32_t i = 0; i < 4; ++i) {
        VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, i, {}));
        // Longer than the 40 ms spacing, so a full display is due again for each frame.
        std::this_thread::sleep_for(45ms);
    }
    const auto received = rx_.waitFor(4);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(countHint(received, DISPLAY_HINT_SHOW), 4u);
}

TEST_F(DisplayHintTest, FullBusIsShownAtMostOncePer40Ms) {
    openAndStart();
    ASSERT_EQ(VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL), VESK_STATUS_OK);
    // Waits for bus time, measured by the frames' stamps: more than 400 ms gives room for about
    // ten shown frames. The size test comes first, as front() and back() need a non-empty list.
    ASSERT_TRUE(rx_.waitUntil([](const auto& r) {
        return r.size() > 2 && stampMicros(r.back().frame) - stampMicros(r.front().frame) > 400'000;
    }));
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK);
    const auto received = rx_.all();
    EXPECT_EQ(received.back().hint, DISPLAY_HINT_SHOW) << "stopping shows the held-back frame";

    std::vector<int64_t> shown;
    // The last frame is left out because stopping shows it, however soon it follows the previous
    // shown one. Writing i + 1 on the left also avoids the wrap of size() - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < received.size(); ++i) {
        if (received[i].hint == DISPLAY_HINT_SHOW) {
            shown.push_back(stampMicros(received[i].frame));
        }
    }
    // Without this, a list of fewer than two entries would pass the loop below with nothing
    // compared.
    ASSERT_GE(shown.size(), 5u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i] - shown[i - 1], 40'000) << i;
    }
    // Of 1000 frames more than 900 must be stored. Multiplying first matters, as 9 / 10 alone is 0
    // in integers.
    EXPECT_GT(countHint(received, DISPLAY_HINT_STORE), received.size() * 9 / 10);
}

TEST_F(DisplayHintTest, ReleasedHoldIsOneBurst) {
    openAndStart();
    ASSERT_EQ(VeskDLL_SetRxHold(1), VESK_STATUS_OK);
    // At 45 ms apart each frame would be shown if delivered at once. Released together they count
    // as a burst: first shown, middle stored, last shown.
    for (uint32_t i = 0; i < 3; ++i) {
        VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, i, {}));
        std::this_thread::sleep_for(45ms);
    }
    ASSERT_EQ(VeskDLL_SetRxHold(0), VESK_STATUS_OK);
    const auto received = rx_.waitFor(3);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].hint, DISPLAY_HINT_SHOW);
    EXPECT_EQ(received[1].hint, DISPLAY_HINT_STORE);
    EXPECT_EQ(received[2].hint, DISPLAY_HINT_SHOW);
}

// A periodic slot faster than 40 ms, until about a second of bus time has passed, then quiet.
class FastSlotHintTest : public VeskDllTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(FastSlotHintTest, IsShownAtMostOncePer40MsAndItsLastFrameIsShown) {
    openAndStart();
    ASSERT_EQ(VeskDLL_SetPeriodicFrame(0, makeFrame(FRAME_KIND_VALID | FRAME_KIND_TX, 0x100, {1})),
              VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_SetPeriodicInterval(0, GetParam()), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_EnablePeriodicFrame(0, 1), VESK_STATUS_OK);
    // A second of bus time is about 100 frames at 10 ms and 67 at 15 ms.
    ASSERT_TRUE(rx_.waitUntil([](const auto& r) {
        return r.size() > 1 &&
               stampMicros(r.back().frame) - stampMicros(r.front().frame) >= 1'000'000;
    }));
    ASSERT_EQ(VeskDLL_EnablePeriodicFrame(0, 0), VESK_STATUS_OK);
    // Everything sent before the slot stopped has been handled; only the held-back frame may
    // follow.
    ASSERT_EQ(VeskDLL_StartDevice(1), VESK_STATUS_OK);
    // This wait comes before the stop, because stopping shows a held-back frame too and would hide
    // that the quiet bus had not.
    EXPECT_TRUE(rx_.waitUntil([](const auto& r) { return r.back().hint == DISPLAY_HINT_SHOW; }))
        << "the last frame before the bus went quiet";
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK);

    const auto received = rx_.all();
    EXPECT_EQ(received.back().hint, DISPLAY_HINT_SHOW);
    const int64_t elapsed =
        stampMicros(received.back().frame) - stampMicros(received.front().frame);
    // One second allows 1'000'000 / 40'000 + 2 = 27 shown frames: one per full 40 ms, plus the
    // first and the last.
    EXPECT_LE(countHint(received, DISPLAY_HINT_SHOW),
              static_cast<std::size_t>(elapsed / 40'000 + 2))
        << received.size() << " frames in " << elapsed << " us";
}

// 40 ms is a multiple of 10 but not of 15, so one slot meets the limit exactly and the other steps
// over it, from 30 to 45 ms.
INSTANTIATE_TEST_SUITE_P(Intervals, FastSlotHintTest, ::testing::Values(10, 15),
                         [](const auto& test) { return std::to_string(test.param) + "ms"; });

} // namespace
} // namespace vesktest
