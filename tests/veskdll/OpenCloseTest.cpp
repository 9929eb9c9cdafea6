// Opening, the in-use lock between processes, and the end of delivery at close and shutdown.
#include "VeskDllFixture.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vesktest {
namespace {

// Holds a device's lock file the way another process would: its own open file description.
class ForeignLock {
public:
    explicit ForeignLock(int32_t index) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::filesystem::path folder = std::filesystem::path(runtime) / "veskdll";
        // Private, as the library accepts it.
        ::mkdir(folder.c_str(), 0700);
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

// The lock folder in a scratch folder of the test's own: XDG_RUNTIME_DIR and TMPDIR point into
// it, and are restored afterwards.
class OpenLockFolderTest : public VeskDllTest {
protected:
    void SetUp() override {
        VeskDllTest::SetUp();
        scratch_ = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")).parent_path() / "scratch";
        std::filesystem::remove_all(scratch_);
        std::filesystem::create_directories(scratch_ / "run");
        std::filesystem::create_directories(scratch_ / "tmp");
        for (auto& [name, value] : saved_) {
            const char* old = std::getenv(name);
            value = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv("XDG_RUNTIME_DIR", (scratch_ / "run").c_str(), 1);
        ::setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
    }
    void TearDown() override {
        VeskDllTest::TearDown();
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
        std::filesystem::remove_all(scratch_);
    }
    std::filesystem::path runtimeFolder() const { return scratch_ / "run" / "veskdll"; }
    std::filesystem::path tempFolder() const {
        return scratch_ / "tmp" / ("veskdll-" + std::to_string(::getuid()));
    }
    static std::string lockName() { return deviceText(VeskDLL_GetDeviceInstanceId, 0) + ".lock"; }

    std::filesystem::path scratch_;
    std::pair<const char*, std::optional<std::string>> saved_[2] = {{"XDG_RUNTIME_DIR", {}},
                                                                    {"TMPDIR", {}}};
};

struct UnsafeFolder {
    const char* name;
    // Makes `folder` unsafe; false when this user cannot.
    bool (*make)(const std::filesystem::path& folder);
};

void PrintTo(const UnsafeFolder& value, std::ostream* out) {
    *out << value.name;
}

class UnsafeLockFolderTest : public OpenLockFolderTest,
                             public ::testing::WithParamInterface<UnsafeFolder> {};

TEST_P(UnsafeLockFolderTest, IsRefused) {
    ::unsetenv("XDG_RUNTIME_DIR");
    if (!GetParam().make(tempFolder())) {
        GTEST_SKIP() << "needs a privileged user";
    }
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_LOCK_FAILED);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_FALSE(std::filesystem::exists(tempFolder() / lockName()));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeLockFolderTest,
    ::testing::Values(UnsafeFolder{"WorldWritable",
                                   [](const std::filesystem::path& folder) {
                                       return ::mkdir(folder.c_str(), 0700) == 0 &&
                                              ::chmod(folder.c_str(), 0777) == 0;
                                   }},
                      UnsafeFolder{"GroupReadable",
                                   [](const std::filesystem::path& folder) {
                                       return ::mkdir(folder.c_str(), 0700) == 0 &&
                                              ::chmod(folder.c_str(), 0750) == 0;
                                   }},
                      UnsafeFolder{"Symlink",
                                   [](const std::filesystem::path& folder) {
                                       const auto target = folder.parent_path() / "elsewhere";
                                       return ::mkdir(target.c_str(), 0700) == 0 &&
                                              ::symlink(target.c_str(), folder.c_str()) == 0;
                                   }},
                      UnsafeFolder{"SomeoneElses",
                                   [](const std::filesystem::path& folder) {
                                       return ::geteuid() == 0 &&
                                              ::mkdir(folder.c_str(), 0700) == 0 &&
                                              ::chown(folder.c_str(), 65534, 65534) == 0;
                                   }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(OpenLockFolderTest, UnusableRuntimeFolderGivesWayToThePrivateTempFolder) {
    ASSERT_EQ(::mkdir(runtimeFolder().c_str(), 0700), 0);
    ASSERT_EQ(::chmod(runtimeFolder().c_str(), 0777), 0);
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_FALSE(std::filesystem::exists(runtimeFolder() / lockName()));
    EXPECT_TRUE(std::filesystem::exists(tempFolder() / lockName()));
    struct stat made {};
    ASSERT_EQ(::lstat(tempFolder().c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700u);
}

TEST_F(OpenLockFolderTest, SymlinkedLockFileIsRefused) {
    ASSERT_EQ(::mkdir(runtimeFolder().c_str(), 0700), 0);
    const std::filesystem::path target = scratch_ / "target";
    std::filesystem::create_symlink(target, runtimeFolder() / lockName());
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_LOCK_FAILED);
    EXPECT_FALSE(std::filesystem::exists(target)) << "created through the link";
}

} // namespace
} // namespace vesktest
