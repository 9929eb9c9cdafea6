// The command protocol: report layouts, reply matching, flags, and whole transfers with the
// emulated device.
#include "UpdaterDeviceTest.h"
#include "support/EmulatedReports.h"
#include "updater/Crc32.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <thread>

using namespace vesk::test;
using platform::EmulatedMode;
using platform::HidDeviceEvent;
using std::chrono::milliseconds;

namespace {

// A boot-loader report: `text` from byte 1, then single bytes at given places.
Bytes CommandReport(std::string_view text, std::map<std::size_t, std::uint8_t> bytes = {}) {
    Bytes report(133, 0);
    std::copy(text.begin(), text.end(), report.begin() + 1);
    for (const auto& [index, value] : bytes) {
        report[index] = value;
    }
    return report;
}

Bytes PatternBlock(std::uint32_t block) {
    Bytes data(128);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(block * 17 + i * 3 + 1);
    }
    return data;
}

struct ReportCase {
    const char* name;
    std::function<int(CDfuDevice&)> send;
    std::function<Bytes()> expected;
};

void PrintTo(const ReportCase& row, std::ostream* out) {
    *out << row.name;
}

class DfuReportTest : public UpdaterDeviceTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(DfuReportTest, ReportIsByteExact) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    EXPECT_EQ(GetParam().send(dfu), CHidDeviceBase::WRITE_OK);
    EXPECT_EQ(LastReport(id), GetParam().expected());
}

Bytes ExpectedBlock5() {
    const Bytes data = PatternBlock(5);
    const std::uint32_t crc = CalcCrc32(0, data.data(), 128);
    Bytes report(133, 0);
    std::copy(data.begin(), data.end(), report.begin() + 1);
    report[129] = static_cast<std::uint8_t>(crc >> 24);
    report[130] = static_cast<std::uint8_t>(crc >> 16);
    report[131] = static_cast<std::uint8_t>(crc >> 8);
    report[132] = static_cast<std::uint8_t>(crc);
    return report;
}

INSTANTIATE_TEST_SUITE_P(
    Reports, DfuReportTest,
    ::testing::Values(ReportCase{"ready", [](CDfuDevice& d) { return d.SendReady(); },
                                 [] {
                                     return CommandReport("READY?");
                                 }},
                      ReportCase{"location",
                                 [](CDfuDevice& d) {
                                     d.SetLocation(0x03);
                                     return d.SendLocation();
                                 },
                                 [] {
                                     return CommandReport("LOCATION", {{9, 0x03}});
                                 }},
                      ReportCase{"size_of_300_blocks",
                                 [](CDfuDevice& d) {
                                     d.SetBlockCount(300);
                                     return d.SendSize();
                                 },
                                 [] {
                                     return CommandReport("SIZE", {{5, 44}});
                                 }},
                      ReportCase{"dfustart", [](CDfuDevice& d) { return d.SendDfuStart(); },
                                 [] {
                                     return CommandReport("DFUSTART");
                                 }},
                      ReportCase{"block",
                                 [](CDfuDevice& d) {
                                     const Bytes data = PatternBlock(5);
                                     std::memcpy(d.Block(5).data(), data.data(), data.size());
                                     d.SetBlockCount(6);
                                     d.ComputeBlockCrcs();
                                     return d.SendBlock(5);
                                 },
                                 ExpectedBlock5},
                      ReportCase{"dfuend", [](CDfuDevice& d) { return d.SendDfuEnd(); },
                                 [] {
                                     return CommandReport("DFUEND");
                                 }},
                      ReportCase{"mode_normal",
                                 [](CDfuDevice& d) { return d.SendMode(MODE_NORMAL); },
                                 [] {
                                     return CommandReport("", {{1, 0xEE}, {2, 0x0D}});
                                 }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UpdaterDeviceTest, NormalModeReportIs21Bytes) {
    const int id = AttachAndOpen(EmulatedMode::Normal);
    ASSERT_EQ(hid.SendMode(MODE_DFU), CHidDeviceBase::WRITE_OK);
    Bytes expected(21, 0);
    expected[1] = 0xEE;
    expected[2] = 0xDF;
    EXPECT_EQ(emulator.deviceState(id).reports, std::vector<Bytes>{expected});
}

struct ReplyCase {
    const char* name;
    std::vector<std::pair<std::size_t, std::string>> replies; // text and the byte it starts at
    std::set<DfuFlag> expected;
};

void PrintTo(const ReplyCase& row, std::ostream* out) {
    *out << row.name;
}

class ReplyTableTest : public UpdaterDeviceTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTableTest, RepliesSetFlagsByFixedPositions) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    std::vector<Bytes> reports;
    for (const auto& [position, text] : GetParam().replies) {
        reports.push_back(ReplyReport(text, position));
    }
    Inject(id, reports);
    EXPECT_EQ(FlagsOf(dfu), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTableTest,
    ::testing::Values(
        ReplyCase{"ready", {{3, "READY"}}, {DfuFlag::Ready}},
        ReplyCase{"location", {{3, "LOCATION"}}, {DfuFlag::Location}},
        ReplyCase{"size", {{3, "SIZE"}}, {DfuFlag::Size}},
        ReplyCase{"image", {{3, "IMAGE"}}, {DfuFlag::Image}},
        ReplyCase{"dfustart_sets_start_only", {{3, "DFUSTART"}}, {DfuFlag::Start}},
        ReplyCase{"dfuend_sets_end_only", {{3, "DFUEND"}}, {DfuFlag::End}},
        ReplyCase{"dfuend_clears_start", {{3, "DFUSTART"}, {3, "DFUEND"}}, {DfuFlag::End}},
        ReplyCase{"bytes_1_and_2_are_not_examined", {{1, "XYREADY"}}, {DfuFlag::Ready}},
        ReplyCase{"other_position", {{4, "READY"}}, {}},
        ReplyCase{"unknown_text", {{3, "HELLO"}}, {}},
        ReplyCase{
            "every_step",
            {{3, "READY"}, {3, "LOCATION"}, {3, "SIZE"}, {3, "DFUSTART"}, {3, "IMAGE"}},
            {DfuFlag::Ready, DfuFlag::Location, DfuFlag::Size, DfuFlag::Start, DfuFlag::Image}}),
    [](const auto& row) { return std::string(row.param.name); });

// hidraw delivers reports shorter than the input report length: such a report carries only its
// own bytes, whatever an earlier reply left in the buffer behind them.
struct ShortReportCase {
    const char* name;
    std::string earlier; // reply from byte 3 before it; every flag is cleared after that reply
    Bytes report;
    std::set<DfuFlag> expected;
};

void PrintTo(const ShortReportCase& row, std::ostream* out) {
    *out << row.name;
}

class ShortReportTest : public UpdaterDeviceTest,
                        public ::testing::WithParamInterface<ShortReportCase> {};

TEST_P(ShortReportTest, MatchesOnlyTheBytesItCarried) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    Inject(id, {ReplyReport(GetParam().earlier)});
    for (DfuFlag flag : FlagsOf(dfu)) {
        dfu.ClearFlag(flag);
    }
    Inject(id, {GetParam().report});
    EXPECT_EQ(FlagsOf(dfu), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ShortReportTest,
    ::testing::Values(ShortReportCase{"two_bytes_after_image", "IMAGE", Bytes(2), {}},
                      ShortReportCase{"one_byte_after_ready", "READY", Bytes(1), {}},
                      ShortReportCase{"two_bytes_after_dfustart", "DFUSTART", Bytes(2), {}},
                      ShortReportCase{"two_bytes_after_dfuend", "DFUEND", Bytes(2), {}},
                      ShortReportCase{"own_bytes_end_one_short_of_the_text",
                                      "IMAGE",
                                      ReplyReport("IMAG", 3, 7),
                                      {}},
                      ShortReportCase{"short_report_with_a_whole_reply",
                                      "READY",
                                      ReplyReport("IMAGE", 3, 8),
                                      {DfuFlag::Image}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UpdaterDeviceTest, SendModeClearsEveryFlag) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    Inject(id, {ReplyReport("READY"), ReplyReport("LOCATION"), ReplyReport("SIZE"),
                ReplyReport("DFUSTART"), ReplyReport("IMAGE")});
    ASSERT_EQ(FlagsOf(dfu).size(), 5u);
    dfu.SendMode(MODE_DFU);
    EXPECT_TRUE(FlagsOf(dfu).empty());

    Inject(id, {ReplyReport("READY"), ReplyReport("DFUEND")});
    ASSERT_EQ(FlagsOf(dfu), (std::set<DfuFlag>{DfuFlag::Ready, DfuFlag::End}));
    dfu.SendMode(MODE_DFU);
    EXPECT_TRUE(FlagsOf(dfu).empty());
}

// The transfer reads END as soon as it sees START clear: the reply to "DFUEND" must have set END
// by then.
TEST_F(UpdaterDeviceTest, EndIsSetWhenTheReplyToDfuEndClearsStart) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    for (int run = 0; run < 200; ++run) {
        Inject(id, {ReplyReport("DFUSTART")});
        dfu.ClearFlag(DfuFlag::End);
        bool endSeen = false;
        std::thread waiter([&] {
            WaitUntil([&] { return !dfu.Flag(DfuFlag::Start); }, std::chrono::seconds(10), Spin{});
            endSeen = dfu.Flag(DfuFlag::End);
        });
        const auto handled = dfu.InputReportCount();
        ASSERT_TRUE(emulator.sendInputReport(id, ReplyReport("DFUEND")));
        waiter.join();
        ASSERT_TRUE(endSeen) << "run " << run;
        // The reader counts the report after its flags: the next round starts from that count.
        ASSERT_TRUE(WaitUntil([&] { return dfu.InputReportCount() == handled + 1; }));
    }
}

TEST_F(UpdaterDeviceTest, LongInputReportIsCutToTheBuffer) {
    const int id = emulator.attachDevice(EmulatedMode::BootLoader);
    emulator.setInputReportLength(id, 64);
    ASSERT_EQ(dfu.Enumerate(), 1);
    EXPECT_EQ(dfu.InputReportLength(), 64);
    ASSERT_EQ(dfu.Open(0), 0);

    // Only the first 17 bytes are read; texts further on match nothing.
    Bytes report = ReplyReport("DFUSTART", 3, 64);
    std::memcpy(report.data() + 20, "READY", 5);
    std::memcpy(report.data() + 40, "IMAGE", 5);
    Inject(id, {report});
    EXPECT_EQ(FlagsOf(dfu), std::set<DfuFlag>{DfuFlag::Start});
    EXPECT_EQ(emulator.deviceState(id).cutReads, 1);

    ASSERT_EQ(dfu.SendReady(), 0); // the device's own 64-byte replies work as well
    EXPECT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Ready); }));
}

TEST_F(UpdaterDeviceTest, FailedReadsDoNotMatchTheLastReplyAgain) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    Inject(id, {ReplyReport("IMAGE")});
    dfu.ClearImageFlag();
    emulator.detachDevice(id); // every read fails from now on
    EXPECT_FALSE(WaitUntil([&] { return dfu.Flag(DfuFlag::Image); }, milliseconds(200)));
    EXPECT_TRUE(dfu.IsOpen());
}

TEST_F(UpdaterDeviceTest, NormalModeReportsChangeNothing) {
    const int id = AttachAndOpen(EmulatedMode::Normal);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(emulator.sendInputReport(id, ReplyReport(i % 2 ? "READY" : "DFUSTART")));
    }
    ASSERT_TRUE(WaitUntil([&] { return hid.InputReportCount() == 20; }));
    EXPECT_TRUE(hid.IsOpen());
    EXPECT_TRUE(FlagsOf(dfu).empty());
    EXPECT_EQ(hid.SendMode(0x00), CHidDeviceBase::WRITE_OK);
}

// Fills the image with a file of `bytes` bytes the way the Update handler reads it.
void LoadImage(CDfuDevice& dfu, std::size_t bytes) {
    dfu.ClearImage();
    const std::uint32_t blocks = static_cast<std::uint32_t>(bytes / 128 + 1);
    for (std::uint32_t n = 0; n < blocks; ++n) {
        const Bytes data = PatternBlock(n);
        std::memcpy(dfu.Block(n).data(), data.data(), std::min<std::size_t>(128, bytes - n * 128));
    }
    dfu.SetBlockCount(blocks);
    dfu.ComputeBlockCrcs();
}

void Transfer(CDfuDevice& dfu) {
    ASSERT_EQ(dfu.SendReady(), 0);
    ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Ready); }));
    ASSERT_EQ(dfu.SendLocation(), 0);
    ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Location); }));
    ASSERT_EQ(dfu.SendSize(), 0);
    ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Size); }));
    ASSERT_EQ(dfu.SendDfuStart(), 0);
    ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Start); }));
    for (std::uint32_t n = 0; n < dfu.BlockCount(); ++n) {
        dfu.ClearImageFlag();
        ASSERT_EQ(dfu.SendBlock(n), 0);
        ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Image); })) << "block " << n;
    }
    ASSERT_EQ(dfu.SendDfuEnd(), 0);
    ASSERT_TRUE(WaitUntil([&] { return !dfu.Flag(DfuFlag::Start) && dfu.Flag(DfuFlag::End); }));
}

struct TransferCase {
    std::uint8_t location;
    bool staysInBootLoader;
};

void PrintTo(const TransferCase& row, std::ostream* out) {
    *out << "location " << int(row.location);
}

class TransferTest : public UpdaterDeviceTest,
                     public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TransferTest, ImageArrivesAndTheDeviceReturnsToNormalMode) {
    emulator.setModeSwitchDelay(milliseconds(10));
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    dfu.SetLocation(GetParam().location);
    LoadImage(dfu, 300);
    Transfer(dfu);

    auto state = emulator.deviceState(id);
    EXPECT_EQ(LastReportStartingWith(state.reports, "SIZE").at(5), 3);
    EXPECT_EQ(state.crcErrors, 0);
    Bytes expected;
    for (std::uint32_t n = 0; n < 3; ++n) {
        const auto block = dfu.Block(n);
        expected.insert(expected.end(), block.begin(), block.end());
    }
    EXPECT_EQ(state.images.at(GetParam().location), expected);
    EXPECT_EQ(std::count(expected.begin() + 300, expected.end(), 0), 84); // zero-filled tail

    if (GetParam().staysInBootLoader) {
        EXPECT_TRUE(state.present);
        EXPECT_EQ(dfu.SendMode(MODE_NORMAL), 0);
        EXPECT_TRUE(FlagsOf(dfu).empty());
    }
    ASSERT_TRUE(recorder.waitForCount(3)); // arrival at attach, removal, arrival in normal mode
    EXPECT_EQ(recorder.events()[1].first, HidDeviceEvent::Removal);
    EXPECT_EQ(dfu.Close(), 0);
    EXPECT_EQ(dfu.Enumerate(), 0);
    EXPECT_EQ(hid.Enumerate(), 1);
}

INSTANTIATE_TEST_SUITE_P(Locations, TransferTest,
                         ::testing::Values(TransferCase{0x01, true}, TransferCase{0x02, false},
                                           TransferCase{0xBB, false}),
                         [](const auto& row) {
                             return "location" + std::to_string(row.param.location);
                         });

TEST_F(UpdaterDeviceTest, DeviceVanishingInTheMiddleOfATransfer) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    emulator.unplugAtBlock(id, 1);
    LoadImage(dfu, 1000);
    ASSERT_EQ(dfu.SendDfuStart(), 0);
    ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Start); }));
    dfu.ClearImageFlag();
    ASSERT_EQ(dfu.SendBlock(0), 0);
    ASSERT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Image); }));
    dfu.ClearImageFlag();
    EXPECT_EQ(dfu.SendBlock(1), 0); // taken, then the device is gone
    ASSERT_TRUE(recorder.waitForCount(2));

    EXPECT_EQ(dfu.SendBlock(2), CHidDeviceBase::WRITE_LENGTH_DIFFERS);
    EXPECT_FALSE(dfu.Flag(DfuFlag::Image));
    EXPECT_EQ(dfu.Close(), 0);
    EXPECT_EQ(dfu.Enumerate(), 0);
}

} // namespace
