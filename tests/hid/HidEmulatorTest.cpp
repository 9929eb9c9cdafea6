// The emulated interface device, through the HID backend interface a user of it sees.
#include "platform/hid/emulator/HidEmulator.h"
#include "support/HidEventRecorder.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <string_view>

using namespace platform;
using std::chrono::milliseconds;
using vesk::test::HidEventRecorder;

namespace {

constexpr std::size_t kBootReport = 133;
constexpr std::size_t kNormalReport = 21;
constexpr std::size_t kBlock = 128;

using Bytes = std::vector<std::uint8_t>;

// A boot-loader report: text from byte 1, then the parameter bytes, zeros to the end.
Bytes command(std::string_view text, Bytes parameters = {}) {
    Bytes report(kBootReport, 0);
    std::copy(text.begin(), text.end(), report.begin() + 1);
    std::copy(parameters.begin(), parameters.end(),
              report.begin() + 1 + static_cast<std::ptrdiff_t>(text.size()));
    return report;
}

Bytes modeReport(std::size_t length, std::uint8_t mode) {
    Bytes report(length, 0);
    report[1] = 0xEE;
    report[2] = mode;
    return report;
}

std::uint32_t referenceCrc(const Bytes& data) {
    std::uint32_t crc = 0;
    for (std::uint8_t byte : data) {
        crc ^= std::uint32_t{byte} << 24;
        for (int i = 0; i < 8; ++i) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

Bytes blockReport(const Bytes& block, std::uint32_t crc) {
    Bytes report(kBootReport, 0);
    std::copy(block.begin(), block.end(), report.begin() + 1);
    for (int i = 0; i < 4; ++i) {
        report[1 + kBlock + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return report;
}

Bytes patternBlock(std::uint8_t seed) {
    Bytes block(kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) {
        block[i] = static_cast<std::uint8_t>(seed + 7 * i);
    }
    return block;
}

std::string replyText(const Bytes& report) {
    std::string text;
    for (std::size_t i = 3; i < report.size() && report[i] != 0; ++i) {
        text.push_back(static_cast<char>(report[i]));
    }
    return text;
}

// One emulator, one device, a write and a read handle on it: what a device object holds.
class EmulatorTest : public ::testing::Test {
protected:
    void attach(EmulatedMode mode) {
        id = emulator.attachDevice(mode);
        writer = emulator.open(emulator.deviceState(id).path, HidAccess::Write);
        reader = emulator.open(emulator.deviceState(id).path, HidAccess::Read);
        ASSERT_NE(writer, nullptr);
        ASSERT_NE(reader, nullptr);
    }
    int write(const Bytes& report) { return writer->write(report); }
    // The next input report, or an empty one when none comes within the time-out.
    Bytes readReport(milliseconds timeout = milliseconds(5000)) {
        Bytes buffer(64);
        const int n = reader->read(buffer, timeout);
        buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return buffer;
    }
    void startTransfer(std::uint8_t location) {
        ASSERT_EQ(write(command("LOCATION", {location})), int(kBootReport));
        ASSERT_EQ(replyText(readReport()), "LOCATION");
        ASSERT_EQ(write(command("DFUSTART")), int(kBootReport));
        ASSERT_EQ(replyText(readReport()), "DFUSTART");
    }
    void TearDown() override {
        writer.reset();
        reader.reset();
    }

    HidEmulator emulator;
    HidEventRecorder recorder{emulator};
    int id = -1;
    std::unique_ptr<HidHandle> writer;
    std::unique_ptr<HidHandle> reader;
};

TEST_F(EmulatorTest, EnumerationDescribesEachDeviceInItsMode) {
    const int normal = emulator.attachDevice(EmulatedMode::Normal);
    const int boot = emulator.attachDevice(EmulatedMode::BootLoader);
    const auto list = emulator.enumerate();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, emulator.deviceState(normal).path);
    EXPECT_EQ(list[1].path, emulator.deviceState(boot).path);
    EXPECT_NE(list[0].path, list[1].path);
    EXPECT_NE(list[0].serialNumber, list[1].serialNumber);
    for (const auto& info : list) {
        EXPECT_EQ(info.vendorId, 0x0A20);
        EXPECT_FALSE(info.product.isEmpty());
        EXPECT_FALSE(info.manufacturer.isEmpty());
        EXPECT_EQ(info.inputReportLength, 17);
    }
    EXPECT_EQ(list[0].productId, 1);
    EXPECT_EQ(list[0].outputReportLength, kNormalReport);
    EXPECT_EQ(list[1].productId, 2);
    EXPECT_EQ(list[1].outputReportLength, kBootReport);
}

TEST_F(EmulatorTest, ManyDevicesEachWithItsOwnPath) {
    for (int i = 0; i < 12; ++i) {
        emulator.attachDevice();
    }
    std::set<QString> paths;
    for (const auto& info : emulator.enumerate()) {
        paths.insert(info.path);
    }
    EXPECT_EQ(paths.size(), 12u);
    EXPECT_EQ(emulator.attachedCount(), 12);
}

TEST_F(EmulatorTest, ArrivalsAndRemovalsReachTheListenerInOrder) {
    const int first = emulator.attachDevice();
    const QString path = emulator.deviceState(first).path;
    emulator.detachDevice(first);
    ASSERT_TRUE(recorder.waitForCount(2));
    const auto events = recorder.events();
    EXPECT_EQ(events[0], HidEventRecorder::Event(HidDeviceEvent::Arrival, path));
    EXPECT_EQ(events[1], HidEventRecorder::Event(HidDeviceEvent::Removal, path));
    EXPECT_FALSE(emulator.deviceState(first).attached);
    EXPECT_TRUE(emulator.enumerate().empty());
}

struct CommandCase {
    const char* name;
    Bytes report;
    const char* reply;
};

void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

class BootLoaderCommandTest : public EmulatorTest,
                              public ::testing::WithParamInterface<CommandCase> {};

TEST_P(BootLoaderCommandTest, AnswersWithTextFromByte3) {
    attach(EmulatedMode::BootLoader);
    ASSERT_EQ(write(GetParam().report), int(kBootReport));
    const Bytes reply = readReport();
    ASSERT_EQ(reply.size(), 17u);
    EXPECT_EQ(reply[0], 0);
    EXPECT_EQ(replyText(reply), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(Commands, BootLoaderCommandTest,
                         ::testing::Values(CommandCase{"ready", command("READY?"), "READY"},
                                           CommandCase{"location", command("LOCATION", {2}),
                                                       "LOCATION"},
                                           CommandCase{"size", command("SIZE", {44}), "SIZE"},
                                           CommandCase{"dfustart", command("DFUSTART"), "DFUSTART"},
                                           CommandCase{"dfuend", command("DFUEND"), "DFUEND"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EmulatorTest, KeepsCheckedBlocksAtTheirLocation) {
    attach(EmulatedMode::BootLoader);
    startTransfer(0x03);
    const Bytes first = patternBlock(1);
    const Bytes second = patternBlock(2);
    ASSERT_EQ(write(blockReport(first, referenceCrc(first))), int(kBootReport));
    EXPECT_EQ(replyText(readReport()), "IMAGE");
    // A wrong CRC is refused without a reply: the next report read answers the next block.
    ASSERT_EQ(write(blockReport(second, referenceCrc(second) ^ 1)), int(kBootReport));
    ASSERT_EQ(write(blockReport(second, referenceCrc(second))), int(kBootReport));
    EXPECT_EQ(replyText(readReport()), "IMAGE");

    const auto state = emulator.deviceState(id);
    EXPECT_EQ(state.location, 0x03);
    EXPECT_TRUE(state.transferOpen);
    EXPECT_EQ(state.blocksReceived, 3);
    EXPECT_EQ(state.crcErrors, 1);
    Bytes expected = first;
    expected.resize(3 * kBlock); // the refused block leaves its place empty
    std::copy(second.begin(), second.end(), expected.begin() + 2 * kBlock);
    EXPECT_EQ(state.images.at(0x03), expected);
}

TEST_F(EmulatorTest, ModeReportRebootsIntoTheBootLoader) {
    emulator.setModeSwitchDelay(milliseconds(20));
    attach(EmulatedMode::Normal);
    const QString before = emulator.deviceState(id).path;
    ASSERT_EQ(write(modeReport(kNormalReport, 0xDF)), int(kNormalReport));

    ASSERT_TRUE(recorder.waitForCount(3)); // arrival at attach, removal, arrival
    const auto events = recorder.events();
    EXPECT_EQ(events[1], HidEventRecorder::Event(HidDeviceEvent::Removal, before));
    EXPECT_EQ(events[2].first, HidDeviceEvent::Arrival);
    EXPECT_NE(events[2].second, before);
    const auto list = emulator.enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].productId, 2);
    EXPECT_EQ(list[0].path, events[2].second);
    // The old handles belong to the device that left.
    EXPECT_EQ(write(modeReport(kNormalReport, 0xDF)), -1);
    EXPECT_EQ(readReport(milliseconds(0)).size(), 0u);
}

TEST_F(EmulatorTest, RestartForgetsLocationAndSize) {
    attach(EmulatedMode::BootLoader);
    ASSERT_EQ(write(command("LOCATION", {0x02})), int(kBootReport));
    ASSERT_EQ(write(command("SIZE", {44})), int(kBootReport));
    ASSERT_EQ(emulator.deviceState(id).location, 0x02);
    ASSERT_EQ(emulator.deviceState(id).sizeCode, 44);

    ASSERT_EQ(write(modeReport(kBootReport, 0x0D)), int(kBootReport));
    const auto state = emulator.deviceState(id);
    EXPECT_EQ(state.mode, EmulatedMode::Normal);
    EXPECT_EQ(state.location, 0);
    EXPECT_EQ(state.sizeCode, 0);
}

TEST_F(EmulatorTest, DeviceAwayForAModeSwitchReturnsWhenTold) {
    emulator.setModeSwitchDelay(std::chrono::hours(1));
    attach(EmulatedMode::Normal);
    ASSERT_EQ(write(modeReport(kNormalReport, 0xDF)), int(kNormalReport));
    ASSERT_TRUE(recorder.waitForCount(2)); // arrival at attach, removal
    EXPECT_FALSE(emulator.deviceState(id).present);

    emulator.returnFromModeSwitch(id);
    ASSERT_TRUE(recorder.waitForCount(3));
    EXPECT_EQ(recorder.events()[2].first, HidDeviceEvent::Arrival);
    const auto state = emulator.deviceState(id);
    EXPECT_TRUE(state.present);
    EXPECT_EQ(state.mode, EmulatedMode::BootLoader);

    emulator.detachDevice(id); // unplugged: nothing brings it back
    emulator.returnFromModeSwitch(id);
    ASSERT_TRUE(recorder.waitForCount(4));
    EXPECT_FALSE(emulator.deviceState(id).present);
    EXPECT_EQ(emulator.enumerate().size(), 0u);
}

struct EndCase {
    std::uint8_t location;
    bool rebootsItself;
};

void PrintTo(const EndCase& row, std::ostream* out) {
    *out << "location " << int(row.location);
}

class DfuEndTest : public EmulatorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DfuEndTest, RebootsIntoNormalModeUnlessLocationIs01) {
    emulator.setModeSwitchDelay(milliseconds(10));
    attach(EmulatedMode::BootLoader);
    startTransfer(GetParam().location);
    ASSERT_EQ(write(command("DFUEND")), int(kBootReport));
    EXPECT_EQ(replyText(readReport()), "DFUEND"); // still read after the device left

    if (GetParam().rebootsItself) {
        ASSERT_TRUE(vesk::test::WaitUntil([&] { return emulator.deviceState(id).present; }) &&
                    recorder.waitForCount(3));
        EXPECT_EQ(emulator.deviceState(id).mode, EmulatedMode::Normal);
        return;
    }
    EXPECT_TRUE(emulator.deviceState(id).present);
    EXPECT_EQ(emulator.deviceState(id).mode, EmulatedMode::BootLoader);
    ASSERT_EQ(write(modeReport(kBootReport, 0x0D)), int(kBootReport));
    ASSERT_TRUE(recorder.waitForCount(3));
    EXPECT_TRUE(vesk::test::WaitUntil([&] {
        const auto state = emulator.deviceState(id);
        return state.present && state.mode == EmulatedMode::Normal;
    }));
}

INSTANTIATE_TEST_SUITE_P(Locations, DfuEndTest,
                         ::testing::Values(EndCase{0x01, false}, EndCase{0x02, true},
                                           EndCase{0xBB, true}),
                         [](const auto& row) {
                             return "location" + std::to_string(row.param.location);
                         });

TEST_F(EmulatorTest, DroppedRepliesAreNeverSent) {
    attach(EmulatedMode::BootLoader);
    emulator.dropReply(id, EmulatedCommand::Ready);
    emulator.dropBlockReply(id, 0);
    ASSERT_EQ(write(command("READY?")), int(kBootReport));
    startTransfer(0x02); // its replies come next, so none was sent for READY?
    const Bytes block = patternBlock(9);
    ASSERT_EQ(write(blockReport(block, referenceCrc(block))), int(kBootReport));
    ASSERT_EQ(write(command("DFUEND")), int(kBootReport));
    EXPECT_EQ(replyText(readReport()), "DFUEND");
    EXPECT_EQ(emulator.deviceState(id).images.at(0x02), block); // kept, only not answered
}

TEST_F(EmulatorTest, DelayedReplyComesNoEarlier) {
    attach(EmulatedMode::BootLoader);
    emulator.setReplyDelay(id, milliseconds(100));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(write(command("READY?")), int(kBootReport));
    EXPECT_EQ(replyText(readReport()), "READY");
    EXPECT_GE(std::chrono::steady_clock::now() - sent, milliseconds(100));
}

TEST_F(EmulatorTest, UnpluggedInTheMiddleOfATransfer) {
    attach(EmulatedMode::BootLoader);
    emulator.unplugAtBlock(id, 1);
    startTransfer(0x02);
    const Bytes block = patternBlock(3);
    ASSERT_EQ(write(blockReport(block, referenceCrc(block))), int(kBootReport));
    EXPECT_EQ(replyText(readReport()), "IMAGE");
    ASSERT_EQ(write(blockReport(block, referenceCrc(block))), int(kBootReport));

    const auto state = emulator.deviceState(id);
    EXPECT_FALSE(state.attached);
    EXPECT_FALSE(state.present);
    EXPECT_EQ(state.images.at(0x02), block);
    EXPECT_EQ(write(blockReport(block, referenceCrc(block))), -1);
    Bytes buffer(17);
    EXPECT_EQ(reader->read(buffer, milliseconds(1000)), -1);
    ASSERT_TRUE(recorder.waitForCount(2));
    EXPECT_EQ(recorder.events()[1].first, HidDeviceEvent::Removal);
}

TEST_F(EmulatorTest, LongInputReportIsCutToTheReadBuffer) {
    attach(EmulatedMode::BootLoader);
    emulator.setInputReportLength(id, 64);
    EXPECT_EQ(emulator.enumerate()[0].inputReportLength, 64);
    ASSERT_EQ(write(command("READY?")), int(kBootReport));
    ASSERT_EQ(write(command("SIZE", {1})), int(kBootReport));

    Bytes small(17, 0xAA);
    EXPECT_EQ(reader->read(small, milliseconds(5000)), 17);
    EXPECT_EQ(replyText(small), "READY");
    EXPECT_EQ(readReport().size(), 64u);
    EXPECT_EQ(emulator.deviceState(id).cutReads, 1);
}

TEST_F(EmulatorTest, InputReportsGoToEveryReaderOnly) {
    attach(EmulatedMode::Normal);
    auto second = emulator.open(emulator.deviceState(id).path, HidAccess::Read);
    ASSERT_TRUE(emulator.sendInputReport(id, Bytes{0, 1, 2, 3}));
    EXPECT_EQ(readReport(), (Bytes{0, 1, 2, 3}));
    Bytes buffer(8);
    EXPECT_EQ(second->read(buffer, milliseconds(5000)), 4);
    EXPECT_EQ(writer->read(buffer, milliseconds(0)), 0);
}

TEST_F(EmulatorTest, WritesMustBeOneWholeReport) {
    attach(EmulatedMode::Normal);
    EXPECT_EQ(write(Bytes(kNormalReport - 1)), -1);
    EXPECT_EQ(write(Bytes(kNormalReport + 1)), -1);
    EXPECT_EQ(reader->write(Bytes(kNormalReport)), -1);
    EXPECT_EQ(write(Bytes(kNormalReport)), int(kNormalReport));
    EXPECT_EQ(emulator.deviceState(id).reports, std::vector<Bytes>{Bytes(kNormalReport)});
}

TEST_F(EmulatorTest, CancelEndsAWaitingRead) {
    attach(EmulatedMode::Normal);
    auto pending = std::async(std::launch::async, [&] {
        Bytes buffer(17);
        return reader->read(buffer, milliseconds(60000));
    });
    reader->cancel();
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(pending.get(), 0);
    ASSERT_TRUE(emulator.sendInputReport(id, Bytes{0, 1}));
    EXPECT_EQ(readReport().size(), 0u); // cancelled for good
}

// A stalled write holds nothing of the emulator: another device attaches, is listed and
// answers while the write waits, which goes out once released.
TEST_F(EmulatorTest, StalledWriteWaitsUntilReleased) {
    attach(EmulatedMode::BootLoader);
    emulator.stallWrites(id);
    auto pending = std::async(std::launch::async, [&] { return write(command("READY?")); });
    ASSERT_TRUE(vesk::test::WaitUntil([&] { return emulator.deviceState(id).stalledWrites == 1; }));

    const int other = emulator.attachDevice(EmulatedMode::BootLoader);
    EXPECT_EQ(emulator.enumerate().size(), 2u);
    auto otherWriter = emulator.open(emulator.deviceState(other).path, HidAccess::Write);
    ASSERT_NE(otherWriter, nullptr);
    EXPECT_EQ(otherWriter->write(command("READY?")), int(kBootReport));
    EXPECT_EQ(emulator.deviceState(id).stalledWrites, 1);
    EXPECT_TRUE(emulator.deviceState(id).reports.empty());

    emulator.releaseWrites(id);
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(pending.get(), int(kBootReport));
    EXPECT_EQ(emulator.deviceState(id).stalledWrites, 0);
    EXPECT_EQ(replyText(readReport()), "READY");
    EXPECT_EQ(write(command("READY?")), int(kBootReport)); // no longer stalled
}

TEST_F(EmulatorTest, StalledWriteFailsWhenTheDeviceLeaves) {
    attach(EmulatedMode::Normal);
    emulator.stallWrites(id);
    auto pending = std::async(std::launch::async, [&] { return write(Bytes(kNormalReport)); });
    ASSERT_TRUE(vesk::test::WaitUntil([&] { return emulator.deviceState(id).stalledWrites == 1; }));
    emulator.detachDevice(id);
    ASSERT_EQ(pending.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(pending.get(), -1);
    EXPECT_EQ(emulator.deviceState(id).stalledWrites, 0);
    EXPECT_TRUE(emulator.deviceState(id).reports.empty());
}

TEST_F(EmulatorTest, OpenFailsOnceWhenAsked) {
    const int device = emulator.attachDevice();
    const QString path = emulator.deviceState(device).path;
    emulator.failNextOpen(device, HidAccess::Read);
    EXPECT_NE(emulator.open(path, HidAccess::Write), nullptr);
    EXPECT_EQ(emulator.open(path, HidAccess::Read), nullptr);
    EXPECT_NE(emulator.open(path, HidAccess::Read), nullptr);
    EXPECT_EQ(emulator.open(QStringLiteral("emulator:none"), HidAccess::Read), nullptr);
}

} // namespace
