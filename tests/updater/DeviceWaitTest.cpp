// Waiting for a reply flag and for the open flag: woken by the change, bounded by the time-out,
// ended at once by a stop request.
#include "UpdaterDeviceTest.h"

#include <future>
#include <stop_token>

using namespace vesk::test;
using platform::EmulatedMode;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

// Far longer than the emulator needs to answer, so a wait that ends early was woken rather than
// timed out. StopRequestEndsEveryWait measures against half of it, 5 s.
constexpr milliseconds kLongWait{10000};

TEST_F(UpdaterDeviceTest, FlagWaitEndsWithTheReply) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    // The 20 ms delay gives the other thread time to be inside its wait before the reply sets the
    // flag.
    emulator.setReplyDelay(id, milliseconds(20));
    auto waited = std::async(std::launch::async,
                             [&] { return dfu.WaitForFlag(DfuFlag::Ready, true, kLongWait, {}); });
    ASSERT_EQ(dfu.SendReady(), 0);
    EXPECT_TRUE(waited.get());
    // A flag that already reads the state asked for needs no wait.
    EXPECT_TRUE(dfu.WaitForFlag(DfuFlag::Start, false, milliseconds(0), {}));
}

TEST_F(UpdaterDeviceTest, FlagWaitTimesOutWithoutReply) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    emulator.dropReply(id, platform::EmulatedCommand::Ready);
    // The send itself still succeeds; only the reply is missing, so the wait below has to run its
    // full 50 ms.
    ASSERT_EQ(dfu.SendReady(), 0);
    EXPECT_FALSE(dfu.WaitForFlag(DfuFlag::Ready, true, milliseconds(50), {}));
}

TEST_F(UpdaterDeviceTest, StopRequestEndsEveryWait) {
    AttachAndOpen(EmulatedMode::BootLoader);
    ASSERT_EQ(dfu.Close(), 0);
    // Declared before the two futures: their destructors block until the threads are done, and
    // those threads use this object by reference.
    std::stop_source stop;
    const auto begin = steady_clock::now();
    auto flag = std::async(std::launch::async, [&] {
        return dfu.WaitForFlag(DfuFlag::Image, true, kLongWait, stop.get_token());
    });
    auto open =
        std::async(std::launch::async, [&] { return hid.WaitOpen(kLongWait, stop.get_token()); });
    stop.request_stop();
    EXPECT_FALSE(flag.get());
    EXPECT_FALSE(open.get());
    // A wait that ran to its time-out would return false as well, so only the elapsed time shows
    // that the stop request ended both.
    EXPECT_LT(steady_clock::now() - begin, kLongWait / 2);
}

TEST_F(UpdaterDeviceTest, OpenWaitSeesAnOpenFromAnotherThread) {
    emulator.attachDevice(EmulatedMode::Normal);
    ASSERT_EQ(hid.Enumerate(), 1);
    auto waited = std::async(std::launch::async, [&] { return hid.WaitOpen(kLongWait, {}); });
    EXPECT_EQ(hid.Open(0), CHidDeviceBase::OPEN_OK);
    EXPECT_TRUE(waited.get());
    // The two objects keep separate open states: opening the normal-mode one does not satisfy a
    // wait on the boot-loader one.
    EXPECT_FALSE(dfu.WaitOpen(milliseconds(20), {}));
}

} // namespace
