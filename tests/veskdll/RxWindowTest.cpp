// The receive window is called from the library's thread: replacing it waits for a running call,
// and no lock of the library is held while it runs.
#include "VeskDllFixture.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace vesktest {
namespace {

// A window whose first call blocks until released.
struct BlockingWindow {
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released{release.get_future().share()};
    std::atomic<int> calls{0};
    std::atomic<bool> running{false};

    static void deliver(void* context, uint32_t, const void*, int32_t) {
        auto* self = static_cast<BlockingWindow*>(context);
        self->running = true;
        if (self->calls++ == 0) {
            self->entered.set_value();
            self->released.wait();
        }
        self->running = false;
    }
};

using RxWindowTest = VeskDllTest;

TEST_F(RxWindowTest, ReplacingTheWindowWaitsForItsRunningCall) {
    BlockingWindow blocking;
    const VeskRxWindow window{&BlockingWindow::deliver, &blocking};
    VeskDLL_RegisterRxWindow(&window);
    openAndStart();
    VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, 1, {}));
    ASSERT_EQ(blocking.entered.get_future().wait_for(5s), std::future_status::ready);

    std::atomic<bool> replaced{false};
    std::thread replacer([&] {
        const VeskRxWindow next = rx_.window();
        VeskDLL_RegisterRxWindow(&next);
        replaced = true;
        EXPECT_FALSE(blocking.running) << "returned while the old window still ran";
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(replaced);
    blocking.release.set_value();
    replacer.join();

    VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, 2, {}));
    const auto received = rx_.waitFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].frame.id, 2u);
    EXPECT_EQ(blocking.calls, 1);
}

TEST_F(RxWindowTest, UnregisteredWindowIsNotCalled) {
    openAndStart();
    VeskDLL_RegisterRxWindow(nullptr);
    for (uint32_t i = 0; i < 20; ++i) {
        VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, i, {}));
    }
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(rx_.count(), 0u);
    EXPECT_EQ(VeskSim_GetDeliveredCount(), 0u);
}

// Like a toolkit's event queue: the window takes a lock that another thread holds while it
// calls operations that never wait for the library's thread. A library that called the window
// under a lock of its own would deadlock here.
struct QueueingWindow {
    std::mutex queueLock;
    std::atomic<int> queued{0};

    static void deliver(void* context, uint32_t, const void*, int32_t) {
        auto* self = static_cast<QueueingWindow*>(context);
        std::lock_guard lock(self->queueLock);
        ++self->queued;
    }
};

TEST_F(RxWindowTest, WindowTakingALockHeldByACallerDoesNotDeadlock) {
    QueueingWindow queueing;
    const VeskRxWindow window{&QueueingWindow::deliver, &queueing};
    VeskDLL_RegisterRxWindow(&window);
    openAndStart();
    ASSERT_EQ(VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL), VESK_STATUS_OK);
    auto worker = std::async(std::launch::async, [&] {
        for (int i = 0; i < 200; ++i) {
            std::lock_guard lock(queueing.queueLock);
            VeskDLL_SendFrame(makeFrame(FRAME_KIND_VALID | FRAME_KIND_TX, 0x7FF, {}));
            VeskDLL_SetRxHold(i % 2);
            VeskDLL_RequestErrorStatus();
        }
        VeskDLL_StartDevice(0);
    });
    ASSERT_EQ(worker.wait_for(20s), std::future_status::ready);
    EXPECT_GT(queueing.queued, 0);
}

// A window that, once closing has begun, writes settings and plugs a device: calls that would
// wait for the close that is waiting for this very thread.
struct ReentrantWindow {
    std::promise<void> entered;
    std::promise<void> closing;
    std::shared_future<void> closingStarted{closing.get_future().share()};
    std::atomic<int> calls{0};
    std::atomic<int> timingStatus{-1};
    std::atomic<int> serialStatus{-1};
    std::atomic<int32_t> plugged{0};

    static void deliver(void* context, uint32_t, const void*, int32_t) {
        auto* self = static_cast<ReentrantWindow*>(context);
        if (self->calls++ != 0) {
            return;
        }
        self->entered.set_value();
        self->closingStarted.wait();
        // Gives CloseDevice time to reach its join; the outcome must not depend on it.
        std::this_thread::sleep_for(20ms);
        BitTimingRecord timing{};
        VeskDLL_CalcBusTiming(250'000, &timing);
        self->timingStatus = VeskDLL_WriteBusTiming(timing, BusTimingExtra{}, 0);
        self->serialStatus = VeskDLL_WriteDeviceSerial("4711", 4);
        self->plugged = VeskSim_PlugDevice();
    }
};

TEST_F(RxWindowTest, WindowWritingSettingsOrPluggingWhileClosingIsRefused) {
    ReentrantWindow reentrant;
    const VeskRxWindow window{&ReentrantWindow::deliver, &reentrant};
    VeskDLL_RegisterRxWindow(&window);
    openAndStart();
    VeskSimSettings before{};
    VeskSim_GetSettings(0, &before);
    VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, 1, {}));
    ASSERT_EQ(reentrant.entered.get_future().wait_for(5s), std::future_status::ready);

    auto closer = std::async(std::launch::async, [&] {
        reentrant.closing.set_value();
        VeskDLL_CloseDevice();
    });
    ASSERT_EQ(closer.wait_for(10s), std::future_status::ready) << "deadlock";
    EXPECT_EQ(reentrant.timingStatus, VESK_STATUS_IN_CALLBACK);
    EXPECT_EQ(reentrant.serialStatus, VESK_STATUS_IN_CALLBACK);
    EXPECT_EQ(reentrant.plugged, -1);
    int32_t count = 0;
    VeskDLL_GetDeviceCount(&count);
    EXPECT_EQ(count, 1);
    VeskSimSettings after{};
    VeskSim_GetSettings(0, &after);
    EXPECT_STREQ(after.name, before.name);
    EXPECT_EQ(after.timing.btr, before.timing.btr);
}

} // namespace
} // namespace vesktest
