// Opening, the in-use lock between processes, and the end of delivery at close and shutdown.
#include "VeskDllFixture.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vesktest {
namespace {

// Where the library puts the locks of this process.
std::filesystem::path lockFolder() {
    char buffer[PATH_MAX] = {};
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_EQ(VeskSim_GetLockFolder(buffer, sizeof buffer), VESK_STATUS_OK);
    return buffer;
}

// The file is named after the device's instance id, not its index, so "7A1A2B001" gives
// "7A1A2B001.lock".
std::string lockName(int32_t index = 0) {
    return deviceText(VeskDLL_GetDeviceInstanceId, index) + ".lock";
}

// Holds a device's lock file the way another process would: its own open file description.
class ForeignLock {
public:
    // Only opens the file. The lock is left to tryLock, so an object can be made while the library
    // holds the device.
    explicit ForeignLock(int32_t index) {
        const std::filesystem::path folder = lockFolder();
        // Private, as the library accepts it.
        ::mkdir(folder.c_str(), 0700);
        const auto path = folder / lockName(index);
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    ~ForeignLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    // LOCK_NB makes a held lock return false at once instead of waiting. A file that could not be
    // opened gives false too, so tests that expect false also expect true after the device is
    // closed.
    bool tryLock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    // The descriptor stays open, so the lock can be taken again.
    void unlock() { ::flock(fd_, LOCK_UN); }

private:
    int fd_ = -1;
};

// Another process of this user that opens device 0 with environment variables of its own and
// holds it until destroyed. Forked while this process has no device open, so none of the
// library's locks is taken and no device thread is lost in the child.
class OpeningProcess {
public:
    // The ready pipe carries the child's status to the parent, the release pipe tells the child to
    // end. Construction waits for the status, so once it reads OK the child already holds the
    // device.
    explicit OpeningProcess(const std::vector<std::pair<const char*, std::string>>& environment) {
        if (::pipe(ready_) != 0 || ::pipe(release_) != 0) {
            // pid_ and status_ stay -1, so end() has no child to wait for and closes just the
            // descriptors that were opened.
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child must drop its copy of the write end, or its read below would never see the
            // end of the pipe and it would outlive the parent's close.
            closeOnce(release_[1]);
            for (const auto& [name, value] : environment) {
                ::setenv(name, value.c_str(), 1);
            }
            // Comes after the variables are set, so that the reset and the open both run under
            // them.
            VeskSim_Reset();
            // One byte is enough to carry the status through the pipe.
            const char status = static_cast<char>(VeskDLL_OpenDevice(0));
            (void)!::write(ready_[1], &status, 1);
            // The read blocks, keeping the device held, until the parent closes its write end. The
            // child then leaves through _exit, which skips the exit handlers and buffered output
            // inherited from the test program.
            char ignored = 0;
            (void)!::read(release_[0], &ignored, 1);
            ::_exit(0);
        }
        char status = 0;
        if (pid_ > 0 && ::read(ready_[0], &status, 1) == 1) {
            // Going through uint8_t keeps a status above 127 positive, so 0x90 arrives as 144 and
            // -1 still means no answer.
            status_ = static_cast<uint8_t>(status);
        }
    }
    ~OpeningProcess() { end(); }
    OpeningProcess(const OpeningProcess&) = delete;
    OpeningProcess& operator=(const OpeningProcess&) = delete;

    // What OpenDevice returned in the child; -1 when it did not say.
    int status() const { return status_; }
    // Lets the child end and waits for it.
    void end() {
        // Must come before waitpid: the child is blocked in its read until then, and the wait
        // would not end.
        closeOnce(release_[1]); // the child's read returns
        // The exchange leaves -1 behind, so the destructor can call end() again after a test has
        // done so.
        if (pid_ > 0) {
            ::waitpid(std::exchange(pid_, -1), nullptr, 0);
        }
        for (int* fd : {&release_[0], &ready_[0], &ready_[1]}) {
            closeOnce(*fd);
        }
    }

private:
    // Resets the caller's variable, so a second call cannot close a descriptor whose number has
    // been given out again.
    static void closeOnce(int& fd) {
        if (fd >= 0) {
            ::close(std::exchange(fd, -1));
        }
    }

    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    int status_ = -1;
};

using OpenCloseTest = VeskDllTest;

TEST_F(OpenCloseTest, DeviceHeldElsewhereIsInUse) {
    ForeignLock other(0);
    ASSERT_TRUE(other.tryLock());
    EXPECT_EQ(VeskDLL_OpenDevice(0), OPEN_DEVICE_IN_USE);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);

    other.unlock();
    // The refused attempt must leave nothing behind that stops this one.
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetOpenIndex(), 0);
}

TEST_F(OpenCloseTest, OpenDeviceIsLockedAgainstOthersUntilClosed) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    // Made after the device is open; the constructor takes no lock, so only tryLock meets the
    // library's.
    ForeignLock other(0);
    EXPECT_FALSE(other.tryLock());
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_ALREADY_OPEN);

    VeskDLL_CloseDevice();
    // Success here also shows that the failure above came from the lock and not from a file that
    // could not be opened.
    EXPECT_TRUE(other.tryLock());
}

TEST_F(OpenCloseTest, OneDeviceOpenPerProcess) {
    const int32_t second = VeskSim_PlugDevice();
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    // The second device is free, so the refusal comes from the limit of one per process.
    EXPECT_EQ(VeskDLL_OpenDevice(second), VESK_STATUS_ALREADY_OPEN);
    VeskDLL_CloseDevice();
    EXPECT_EQ(VeskDLL_OpenDevice(second), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetOpenIndex(), second);
}

TEST_F(OpenCloseTest, InjectedOpenFailureHappensOnce) {
    ASSERT_EQ(VeskSim_FailOpen(0, 0x23), VESK_STATUS_OK);
    // The injected status comes back unchanged and is used up by this call.
    EXPECT_EQ(VeskDLL_OpenDevice(0), 0x23);
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
}

// The window must see nothing once CloseDevice, StartDevice(0), ShutdownLibrary or unplugging
// the open device returned.
struct EndingCall {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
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
        // Injection goes on across the call under test, so frames are still being offered while
        // delivery ends.
        while (injecting) {
            VeskSim_InjectFrame(0, makeFrame(FRAME_KIND_VALID, 0x10, {1}));
        }
    });
    // Delivery must be in full flow before the call; on an idle device the check would pass
    // without proving anything.
    rx_.waitFor(500);
    GetParam().call();
    // Read as soon as the call has returned, so a frame delivered during the 50 ms that follow
    // raises the count above it.
    const std::size_t atEnd = rx_.count();
    std::this_thread::sleep_for(50ms);
    injecting = false;
    // The thread refers to local variables and must be joined before they go; destroying it
    // unjoined would also terminate the program.
    injector.join();
    EXPECT_EQ(rx_.count(), atEnd);
    EXPECT_EQ(VeskSim_GetOpenIndex(), GetParam().openAfter);
}

// Closing and unplugging leave no device open, hence -1. Stopping and shutting down end delivery
// but keep device 0 open.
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
    // Sending is refused as not open although the open index is still 0: shutdown ends the
    // traffic, while the lock stays until CloseDevice.
    EXPECT_EQ(VeskDLL_SendFrame(makeFrame(0x14, 0x1, {})), VESK_STATUS_NOT_OPEN);
    ForeignLock other(0);
    EXPECT_FALSE(other.tryLock());
    VeskDLL_CloseDevice();
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_TRUE(other.tryLock());
}

// A lock folder in a scratch folder of the test's own, chosen for this process, with
// XDG_RUNTIME_DIR and TMPDIR pointing elsewhere into it; all restored afterwards.
class LockFolderTest : public VeskDllTest {
protected:
    void SetUp() override {
        VeskDllTest::SetUp();
        // Read before the folder is changed below, so that TearDown can put it back.
        testMainFolder_ = lockFolder();
        // XDG_CONFIG_HOME must be set by now, as a path cannot be built from a null pointer.
        scratch_ = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")).parent_path() / "scratch";
        // Clears what a run that never reached TearDown may have left.
        std::filesystem::remove_all(scratch_);
        // No one else may change it, or the library refuses the folders chosen in it.
        std::filesystem::create_directory(scratch_);
        // The mode of a new directory depends on the umask, so it is set explicitly to 0700.
        std::filesystem::permissions(scratch_, std::filesystem::perms::owner_all);
        for (const char* folder : {"run", "tmp", "home"}) {
            std::filesystem::create_directories(scratch_ / folder);
            std::filesystem::permissions(scratch_ / folder, std::filesystem::perms::owner_all);
        }
        // The values are copied, since a later setenv may invalidate what getenv returned. An
        // unset variable is kept apart from an empty one.
        for (auto& [name, value] : saved_) {
            const char* old = std::getenv(name);
            value = old ? std::optional<std::string>(old) : std::nullopt;
        }
        ::setenv("XDG_RUNTIME_DIR", (scratch_ / "run").c_str(), 1);
        ::setenv("TMPDIR", (scratch_ / "tmp").c_str(), 1);
        ASSERT_EQ(VeskSim_SetLockFolder(folder().c_str()), VESK_STATUS_OK);
    }
    void TearDown() override {
        VeskDllTest::TearDown();
        // The library is pointed back before the scratch folder is deleted, so its chosen folder
        // is not one that has just gone.
        VeskSim_SetLockFolder(testMainFolder_.c_str());
        for (const auto& [name, value] : saved_) {
            // A variable that was unset before is removed again, not set to an empty text.
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
        std::filesystem::remove_all(scratch_);
    }
    // SetUp chooses this folder without creating it, so tests can see the library make it or put
    // something else in its place.
    std::filesystem::path folder() const { return scratch_ / "locks"; }
    // Where the lock went before: the folders the environment names stay empty.
    void expectNothingWhereTheEnvironmentPoints() const {
        for (const char* place : {"run", "tmp", "home"}) {
            EXPECT_TRUE(std::filesystem::is_empty(scratch_ / place)) << place;
        }
    }

    std::filesystem::path scratch_;
    std::filesystem::path testMainFolder_;
    // HOME and XDG_STATE_HOME are saved too, because a test changes them although SetUp does not.
    std::pair<const char*, std::optional<std::string>> saved_[4] = {
        {"XDG_RUNTIME_DIR", {}}, {"TMPDIR", {}}, {"HOME", {}}, {"XDG_STATE_HOME", {}}};
};

TEST_F(LockFolderTest, ProcessesWithOtherEnvironmentsStillExcludeEachOther) {
    const std::string other = (scratch_ / "home").string();
    // The child inherits the chosen lock folder through fork, while all four of its variables
    // point to another place than the parent's. Both must still meet at the same lock file.
    OpeningProcess process({{"XDG_RUNTIME_DIR", other},
                            {"TMPDIR", other},
                            {"HOME", other},
                            {"XDG_STATE_HOME", other}});
    ASSERT_EQ(process.status(), VESK_STATUS_OK);
    EXPECT_EQ(VeskDLL_OpenDevice(0), OPEN_DEVICE_IN_USE);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);

    // Waits for the child to exit, which releases its lock, so the open below does not race with
    // it.
    process.end();
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    expectNothingWhereTheEnvironmentPoints();
}

TEST_F(LockFolderTest, TheUsersOwnIsInTheAccountsHomeWhateverTheEnvironmentSays) {
    ::setenv("HOME", (scratch_ / "home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (scratch_ / "home").c_str(), 1);
    // A null path drops the chosen folder and returns to the user's own. The test only asks for
    // the path and opens no device, so it makes no lock there.
    ASSERT_EQ(VeskSim_SetLockFolder(nullptr), VESK_STATUS_OK);
    // The account database gives the home folder independently of HOME.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(lockFolder(), std::filesystem::path(account->pw_dir) / ".local/state/veskdll");
}

TEST_F(LockFolderTest, AMissingFolderIsMadePrivate) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_TRUE(std::filesystem::exists(folder() / lockName()));
    struct stat made {};
    // lstat looks at the entry itself, so a symlink to a private folder would not pass for one.
    ASSERT_EQ(::lstat(folder().c_str(), &made), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits: 040700 becomes
    // 0700.
    EXPECT_EQ(made.st_mode & 07777, 0700u);
    expectNothingWhereTheEnvironmentPoints();
}

TEST_F(LockFolderTest, OnlyAWholeAbsoluteFolderIsChosen) {
    // "/.." is absolute but leads to the root again. After each refusal the earlier choice must
    // still stand.
    for (const char* bad : {"relative/locks", "/", "/.."}) {
        EXPECT_EQ(VeskSim_SetLockFolder(bad), VESK_STATUS_BAD_ARGUMENT) << bad;
        EXPECT_EQ(lockFolder(), folder()) << bad;
    }
    // The trailing slash must be dropped, since "locks/" and "locks" compare as different paths.
    EXPECT_EQ(VeskSim_SetLockFolder((folder().string() + "/").c_str()), VESK_STATUS_OK);
    EXPECT_EQ(lockFolder(), folder());
    // Starts with a character in it, so an empty text afterwards proves that the call cleared the
    // buffer.
    char tooSmall[8] = {'x'};
    EXPECT_EQ(VeskSim_GetLockFolder(tooSmall, sizeof tooSmall), VESK_STATUS_BAD_ARGUMENT);
    EXPECT_STREQ(tooSmall, "") << "a cut path would name another folder";
}

struct UnsafeFolder {
    const char* name;
    // Makes an unsafe lock folder in `scratch`; empty when this user cannot.
    std::filesystem::path (*make)(const std::filesystem::path& scratch);
};

void PrintTo(const UnsafeFolder& value, std::ostream* out) {
    *out << value.name;
}

// A folder `name` in `parent` with `mode`, or empty when it cannot be made.
std::filesystem::path madeFolder(const std::filesystem::path& parent, const char* name,
                                 mode_t mode) {
    const std::filesystem::path folder = parent / name;
    // chmod sets the exact mode, as mkdir's is reduced by the umask: with 022, 0777 would become
    // 0755.
    return ::mkdir(folder.c_str(), 0700) == 0 && ::chmod(folder.c_str(), mode) == 0
               ? folder
               : std::filesystem::path();
}

class UnsafeLockFolderTest : public LockFolderTest,
                             public ::testing::WithParamInterface<UnsafeFolder> {};

TEST_P(UnsafeLockFolderTest, FailsTheOpenInsteadOfMoving) {
    const std::filesystem::path unsafe = GetParam().make(scratch_);
    if (unsafe.empty()) {
        GTEST_SKIP() << "needs a privileged user";
    }
    // Choosing the folder succeeds; its state is checked when a device is opened.
    ASSERT_EQ(VeskSim_SetLockFolder(unsafe.c_str()), VESK_STATUS_OK);
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_LOCK_FAILED);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_FALSE(std::filesystem::exists(unsafe / lockName()));
    expectNothingWhereTheEnvironmentPoints();
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeLockFolderTest,
    ::testing::Values(UnsafeFolder{"WorldWritable",
                                   [](const std::filesystem::path& scratch) {
                                       return madeFolder(scratch, "locks", 0777);
                                   }},
                      UnsafeFolder{"GroupReadable",
                                   [](const std::filesystem::path& scratch) {
                                       // The group can read and enter but not write, and that is
                                       // already enough for a refusal.
                                       return madeFolder(scratch, "locks", 0750);
                                   }},
                      UnsafeFolder{"InAFolderOthersCanChange",
                                   [](const std::filesystem::path& scratch) {
                                       // The lock folder itself is private here. Its parent is
                                       // not, so others could rename it and put another in its
                                       // place.
                                       const auto open = madeFolder(scratch, "open", 0777);
                                       return open.empty() ? open : madeFolder(open, "locks", 0700);
                                   }},
                      UnsafeFolder{"Symlink",
                                   [](const std::filesystem::path& scratch) {
                                       // The target is private, which leaves the link as the only
                                       // reason for the refusal.
                                       const auto target = madeFolder(scratch, "elsewhere", 0700);
                                       const auto folder = scratch / "locks";
                                       return !target.empty() &&
                                                      ::symlink(target.c_str(), folder.c_str()) == 0
                                                  ? folder
                                                  : std::filesystem::path();
                                   }},
                      UnsafeFolder{"SomeoneElses",
                                   [](const std::filesystem::path& scratch) {
                                       // The mode is right and only the owner differs. Giving a
                                       // folder away needs root, so other users get an empty path
                                       // and the test is skipped.
                                       const auto folder = madeFolder(scratch, "locks", 0700);
                                       return ::geteuid() == 0 && !folder.empty() &&
                                                      ::chown(folder.c_str(), 65534, 65534) == 0
                                                  ? folder
                                                  : std::filesystem::path();
                                   }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LockFolderTest, SymlinkedLockFileIsRefused) {
    // Made private beforehand, so the refusal can come only from the lock file.
    ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
    const std::filesystem::path target = scratch_ / "target";
    // The target does not exist, so an open that followed the link while creating would make it,
    // which the last check would notice.
    std::filesystem::create_symlink(target, folder() / lockName());
    EXPECT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_LOCK_FAILED);
    EXPECT_FALSE(std::filesystem::exists(target)) << "created through the link";
}

} // namespace
} // namespace vesktest
