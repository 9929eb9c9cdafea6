// Settings the device keeps: written now, running after its next boot, kept from run to run.
#include "VeskDllFixture.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace vesktest {
namespace {

int32_t runningKbps() {
    BitTimingRecord timing{};
    BusTimingExtra extra{};
    uint8_t options = 0;
    if (VeskDLL_ReadBusTiming(&timing, &extra, &options) != VESK_STATUS_OK) {
        return -1;
    }
    int32_t kbps = -1;
    VeskDLL_GetBitRate(&kbps, timing);
    return kbps;
}

uint8_t runningOptions() {
    BitTimingRecord timing{};
    BusTimingExtra extra{};
    uint8_t options = 0xFF;
    VeskDLL_ReadBusTiming(&timing, &extra, &options);
    return options;
}

BitTimingRecord timingFor(int32_t bitRate) {
    BitTimingRecord timing{};
    EXPECT_EQ(VeskDLL_CalcBusTiming(bitRate, &timing), VESK_STATUS_OK);
    return timing;
}

std::filesystem::path settingsFile(int32_t index) {
    return std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "veskdll" /
           (deviceText(VeskDLL_GetDeviceInstanceId, index) + ".conf");
}

// 1 Mbit/s, ABOR, name 77.
constexpr const char* kWellFormed =
    "btr=2\nsjw=1\ntseg1=12\ntseg2=1\nclkdiv=0\noptions=2\nname=77\n";

using SettingsTest = VeskDllTest;

TEST_F(SettingsTest, NewDeviceRunsAt500Kbits) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 500);
}

TEST_F(SettingsTest, WrittenSettingsRunAfterRebootAndInTheNextRun) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    const std::string oldName = deviceText(VeskDLL_GetDeviceSerial, 0);
    ASSERT_EQ(VeskDLL_WriteBusTiming(timingFor(250'000), BusTimingExtra{},
                                     TIMING_OPT_ART | TIMING_OPT_ABOR),
              VESK_STATUS_OK);
    const char name[10] = {'4', '7', '1', '1'};
    ASSERT_EQ(VeskDLL_WriteDeviceSerial(name, 10), VESK_STATUS_OK);

    EXPECT_EQ(runningKbps(), 500) << "not before the reboot";
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), oldName);
    VeskSimSettings told{};
    ASSERT_EQ(VeskSim_GetSettings(0, &told), VESK_STATUS_OK);
    EXPECT_STREQ(told.name, "4711");
    EXPECT_EQ(told.options, TIMING_OPT_ART | TIMING_OPT_ABOR);
    EXPECT_STREQ(told.activeName, oldName.c_str());

    reboot();
    EXPECT_EQ(runningKbps(), 250);
    EXPECT_EQ(runningOptions(), TIMING_OPT_ART | TIMING_OPT_ABOR);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "4711");

    VeskSim_Reset();
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "4711");
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 250);
}

TEST_F(SettingsTest, TenDigitNameNeedsNoTerminator) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    const char field[12] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'X', 'Y'};
    ASSERT_EQ(VeskDLL_WriteDeviceSerial(field, 10), VESK_STATUS_OK);
    reboot();
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "0123456789");
}

TEST_F(SettingsTest, BadNamesAndTimingsAreRefusedAndNothingIsStored) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    VeskSimSettings before{};
    VeskSim_GetSettings(0, &before);
    const struct {
        const char* text;
        int32_t length;
    } names[] = {{"12a4", 4}, {"", 10}, {" 123", 4}, {"12345678901", 11}, {"123", 0}, {"-1", 2}};
    for (const auto& n : names) {
        EXPECT_EQ(VeskDLL_WriteDeviceSerial(n.text, n.length), VESK_STATUS_BAD_ARGUMENT) << n.text;
    }
    EXPECT_EQ(VeskDLL_WriteBusTiming(BitTimingRecord{5, 1, 0, 1, 0}, BusTimingExtra{}, 0),
              VESK_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(VeskDLL_WriteBusTiming(timingFor(125'000), BusTimingExtra{}, 0x04),
              VESK_STATUS_BAD_ARGUMENT);
    VeskSimSettings after{};
    VeskSim_GetSettings(0, &after);
    EXPECT_STREQ(after.name, before.name);
    EXPECT_EQ(after.timing.btr, before.timing.btr);
    EXPECT_EQ(after.options, before.options);
    EXPECT_FALSE(std::filesystem::exists(settingsFile(0)));
}

// Another process writes the settings while this one has the library loaded.
TEST_F(SettingsTest, OpeningReadsWhatAnotherProcessWrote) {
    std::filesystem::create_directories(settingsFile(0).parent_path());
    std::ofstream(settingsFile(0)) << kWellFormed;
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 1000);
    EXPECT_EQ(runningOptions(), TIMING_OPT_ABOR);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "77");

    // A write of this process keeps the other's values beside its own.
    ASSERT_EQ(VeskDLL_WriteDeviceSerial("4711", 4), VESK_STATUS_OK);
    VeskSim_Reset();
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 1000);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "4711");
}

// A write killed between making its temporary file and renaming it over the settings leaves that
// file behind; the next write of the device clears up after it, and only after it.
TEST_F(SettingsTest, AWriteRemovesTheDevicesStaleTemporaryFiles) {
    const std::filesystem::path file = settingsFile(0);
    const std::filesystem::path folder = file.parent_path();
    const std::string own = file.filename().string();
    std::filesystem::create_directories(folder / (own + ".Dir456") / "inside");
    const std::filesystem::path target = folder / "linked";
    std::ofstream(target) << kWellFormed;
    const std::filesystem::path stale[] = {folder / (own + ".a1B2c3"), folder / (own + ".ZZZZZZ"),
                                           folder / (own + ".Lnk789")};
    std::ofstream(stale[0]) << "btr=";
    std::ofstream(stale[1]) << "";
    std::filesystem::create_symlink(target, stale[2]);
    const std::filesystem::path others[] = {
        folder / "7A1A2B099.conf.a1B2c3", // another device's
        folder / (own + ".short"),        // not a name the write makes
        folder / (own + ".a1B2c3d"),      folder / (own + ".a1-2c3"),
        folder / ("x" + own + ".a1B2c3"), folder / "notes.txt",
    };
    for (const auto& path : others) {
        std::ofstream(path) << "kept";
    }

    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    ASSERT_EQ(VeskDLL_WriteDeviceSerial("4711", 4), VESK_STATUS_OK);
    for (const auto& path : stale) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path))) << path;
    }
    EXPECT_TRUE(std::filesystem::exists(target)) << "removed through the link";
    EXPECT_TRUE(std::filesystem::is_directory(folder / (own + ".Dir456") / "inside"));
    for (const auto& path : others) {
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    reboot();
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "4711");
}

struct DamagedFile {
    const char* name;
    const char* text;
};

// Test names show the case's name, not its bytes.
void PrintTo(const DamagedFile& value, std::ostream* out) {
    *out << value.name;
}

class DamagedSettingsTest : public VeskDllTest,
                            public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSettingsTest, GiveTheDefaults) {
    VeskSimSettings factory{};
    VeskSim_GetSettings(0, &factory);
    std::filesystem::create_directories(settingsFile(0).parent_path());
    std::ofstream(settingsFile(0)) << GetParam().text;
    VeskSim_Reset();
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 500);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), factory.activeName);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(
        DamagedFile{"Empty", ""}, DamagedFile{"Garbage", "garbage"},
        DamagedFile{"MissingKeys", "btr=2\n"},
        DamagedFile{"BadTseg1", "btr=2\nsjw=1\ntseg1=0\ntseg2=1\nclkdiv=0\noptions=1\nname=77\n"},
        DamagedFile{"BadName", "btr=2\nsjw=1\ntseg1=12\ntseg2=1\nclkdiv=0\noptions=1\nname=7a\n"},
        DamagedFile{"BadOptions",
                    "btr=2\nsjw=1\ntseg1=12\ntseg2=1\nclkdiv=0\noptions=9\nname=77\n"},
        DamagedFile{"BtrTooBig",
                    "btr=300\nsjw=1\ntseg1=12\ntseg2=1\nclkdiv=0\noptions=1\nname=77\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsTest, WellFormedFileIsRead) {
    std::filesystem::create_directories(settingsFile(0).parent_path());
    std::ofstream(settingsFile(0)) << kWellFormed;
    VeskSim_Reset();
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 1000);
    EXPECT_EQ(runningOptions(), TIMING_OPT_ABOR);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "77");
}

// Something other than a small regular file where a device's settings file belongs.
struct OddFile {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

void PrintTo(const OddFile& value, std::ostream* out) {
    *out << value.name;
}

class OddSettingsFileTest : public VeskDllTest, public ::testing::WithParamInterface<OddFile> {
protected:
    // Later resets must not read it again.
    void TearDown() override {
        std::filesystem::remove(settingsFile(0));
        VeskDllTest::TearDown();
    }
};

TEST_P(OddSettingsFileTest, GivesTheDefaultsWithoutHanging) {
    VeskSimSettings factory{};
    VeskSim_GetSettings(0, &factory);
    const std::filesystem::path file = settingsFile(0);
    std::filesystem::create_directories(file.parent_path());
    GetParam().make(file);

    auto opened = std::async(std::launch::async, [] {
        VeskSim_Reset();
        return VeskDLL_OpenDevice(0);
    });
    bool hung = false;
    while (opened.wait_for(5s) != std::future_status::ready) {
        hung = true;
        // A reader blocked on a FIFO goes on once a writer has come and gone.
        if (const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
            ::close(fd);
        }
    }
    EXPECT_FALSE(hung) << "reading the settings hangs";
    ASSERT_EQ(opened.get(), VESK_STATUS_OK);
    EXPECT_EQ(runningKbps(), 500);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), factory.activeName);
}

INSTANTIATE_TEST_SUITE_P(Files, OddSettingsFileTest,
                         ::testing::Values(OddFile{"Fifo",
                                                   [](const std::filesystem::path& file) {
                                                       ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                                   }},
                                           OddFile{"SymlinkToSettings",
                                                   [](const std::filesystem::path& file) {
                                                       const auto target =
                                                           file.parent_path() / "elsewhere";
                                                       std::ofstream(target) << kWellFormed;
                                                       std::filesystem::create_symlink(target,
                                                                                       file);
                                                   }},
                                           OddFile{"Oversized",
                                                   [](const std::filesystem::path& file) {
                                                       std::ofstream(file)
                                                           << kWellFormed << std::string(4096, '#');
                                                   }}),
                         [](const auto& test) { return std::string(test.param.name); });

// Ways the settings file cannot be written, even by a privileged user.
struct UnwritableSettings {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

void PrintTo(const UnwritableSettings& value, std::ostream* out) {
    *out << value.name;
}

class UnwritableSettingsTest : public VeskDllTest,
                               public ::testing::WithParamInterface<UnwritableSettings> {};

TEST_P(UnwritableSettingsTest, WriteReportsItButTheDeviceKeepsTheValue) {
    const std::filesystem::path file = settingsFile(0);
    GetParam().make(file);
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(VeskDLL_WriteDeviceSerial("4711", 4), VESK_STATUS_NOT_SAVED);
    EXPECT_EQ(VeskDLL_WriteBusTiming(timingFor(250'000), BusTimingExtra{}, 0),
              VESK_STATUS_NOT_SAVED);
    VeskSimSettings told{};
    ASSERT_EQ(VeskSim_GetSettings(0, &told), VESK_STATUS_OK);
    EXPECT_STREQ(told.name, "4711");

    reboot();
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceSerial, 0), "4711") << "kept for this run";
    EXPECT_EQ(runningKbps(), 250);
    if (std::filesystem::is_directory(file.parent_path())) {
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            EXPECT_EQ(entry.path(), file) << "left behind";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableSettingsTest,
    ::testing::Values(UnwritableSettings{"FolderIsAFile",
                                         [](const std::filesystem::path& file) {
                                             std::filesystem::create_directories(
                                                 file.parent_path().parent_path());
                                             std::ofstream(file.parent_path()) << "";
                                         }},
                      UnwritableSettings{"FileIsAFolder",
                                         [](const std::filesystem::path& file) {
                                             std::filesystem::create_directories(file / "inside");
                                         }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vesktest
