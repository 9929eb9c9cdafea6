// Opening, the in-use lock between processes, and the end of delivery at close and shutdown.
#include "VeskDllFixture.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace vesktest {
namespace {

// Holds a device's lock file the way another process would: its own open file description.
class ForeignLock {
public:
    explicit ForeignLock(int32_t index) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::filesystem::path folder = std::filesystem::path(runtime) / "veskdll";
        std::filesystem::create_directories(folder);
        const auto path = folder / (deviceText(VeskDLL_GetDeviceInstanceId, index) + ".lock");
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    ~ForeignLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    bool tryLock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void unlock() { ::flock(fd_, LOCK_UN); }

private:
    int fd_ = -1;
};

using OpenCloseTest = VeskDllTest;

TEST_F(OpenCloseTest, DeviceHeldElsewhereIsInUse) {
    ForeignLock other(0);
    ASSERT_TRUE(other.tryLock());
    EXPECT_EQ(VeskDLL_OpenDevice(0), OPEN_DEVICE_IN_USE);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);

    other.unlock();
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetOpenIndex(), 0);
}

TEST_F(OpenCloseTest, OpenDeviceIsLockedAgainstOthersUntilClosed) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    ForeignLock other(0);
    EXPECT_FALSE(other.tryLock());
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_ALREADY_OPEN);

    VeskDLL_CloseDevice();
    EXPECT_TRUE(other.tryLock());
}

TEST_F(OpenCloseTest, OneDeviceOpenPerProcess) {
    const int32_t second = VeskSim_PlugDevice();
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(VeskDLL_OpenDevice(second), VESK_STATUS_ALREADY_OPEN);
    VeskDLL_CloseDevice();
    EXPECT_EQ(VeskDLL_OpenDevice(second), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetOpenIndex(), second);
}

TEST_F(OpenCloseTest, InjectedOpenFailureHappensOnce) {
    ASSERT_EQ(VeskSim_FailOpen(0, 0x23), VESK_STATUS_OK);
    EXPECT_EQ(VeskDLL_OpenDevice(0), 0x23);
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
}

// The window must see nothing once CloseDevice, StartDevice(0), ShutdownLibrary or unplugging
// the open device returned.
struct EndingCall {
    const char* name;
    void (*call)();
    int32_t openAfter; // the open index afterwards
};

// Test names show the case's name, not its bytes.
void PrintTo(const EndingCall& value, std::ostream* out) {
    *out << value.name;
}

class EndOfDeliveryTest : public VeskDllTest, public ::testing::WithParamInterface<EndingCall> {};

TEST_P(EndOfDeliveryTest, NothingArrivesAfterTheCallReturns) {
    openAndStart();
    ASSERT_EQ(VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL), VESK_STATUS_OK);
    std::atomic<bool> injecting{true};
    std::thread injector([&] {
        while (injecting) {
            VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, 0x10, {1}));
        }
    });
    rx_.waitFor(500);
    GetParam().call();
    const std::size_t atEnd = rx_.count();
    std::this_thread::sleep_for(50ms);
    injecting = false;
    injector.join();
    EXPECT_EQ(rx_.count(), atEnd);
    EXPECT_EQ(VeskSim_GetOpenIndex(), GetParam().openAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EndOfDeliveryTest,
    ::testing::Values(EndingCall{"CloseDevice", [] { VeskDLL_CloseDevice(); }, -1},
                      EndingCall{"StartDevice0", [] { VeskDLL_StartDevice(0); }, 0},
                      EndingCall{"ShutdownLibrary", [] { VeskDLL_ShutdownLibrary(); }, 0},
                      EndingCall{"UnplugDevice", [] { VeskSim_UnplugDevice(0); }, -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(OpenCloseTest, ShutdownKeepsTheDeviceOpenUntilClosed) {
    openAndStart();
    VeskDLL_ShutdownLibrary();
    EXPECT_EQ(VeskSim_GetOpenIndex(), 0);
    EXPECT_EQ(VeskDLL_SendFrame(makeFrame(0x14, 0x1, {})), VESK_STATUS_NOT_OPEN);
    ForeignLock other(0);
    EXPECT_FALSE(other.tryLock());
    VeskDLL_CloseDevice();
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_TRUE(other.tryLock());
}

} // namespace
} // namespace vesktest
