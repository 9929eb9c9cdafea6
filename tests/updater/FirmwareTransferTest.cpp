// The firmware transfer without a window: the worker against the emulated boot-loader device,
// with an observer that records what it is told. The steps and their progress, the blinking
// warning, each missing or refused reply, the reconnection after a mode switch, and stopping.
#include "updater/FirmwareTransfer.h"
#include "platform/hid/emulator/HidEmulator.h"
#include "support/EmulatedReports.h"
#include "support/ProcessUntil.h"
#include "updater/CDfuDevice.h"
#include "updater/CHidDevice.h"
#include "updater/DfuImage.h"
#include "updater/TransferObserver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vesk::test;
using namespace std::chrono_literals;
using platform::EmulatedCommand;
using platform::EmulatedMode;
using platform::HidEmulator;

namespace {

using Events = std::vector<std::string>;

// Writes down each report of the transfer as a short line.
class RecordingObserver final : public TransferObserver {
public:
    Events events;

private:
    void OnModeReportWritten(std::uint8_t mode, bool written) override {
        events.push_back("mode " + std::to_string(mode) + (written ? " written" : " not written"));
    }
    void OnProgressStep() override { events.emplace_back("step"); }
    void OnProgressPos(int position) override {
        events.push_back("pos " + std::to_string(position));
    }
    void OnShowWarning(bool visible) override {
        events.emplace_back(visible ? "warning on" : "warning off");
    }
    void OnReconnectWaiting() override { events.emplace_back("waiting"); }
    void OnReconnectFailed() override { events.emplace_back("reconnect failed"); }
    void OnReconnected() override { events.emplace_back("reconnected"); }
    void OnTransferRunning() override { events.emplace_back("running"); }
    void OnTimeOut(const QString& text) override {
        events.push_back("time-out " + text.toStdString());
    }
    void OnCompleted(std::uint8_t location) override {
        events.push_back("completed " + std::to_string(location));
    }
};

// What the observer hears of a transfer of `blocks` blocks from DFUSTART on, completion aside.
Events UploadEvents(int blocks) {
    Events events{"step"};
    for (int n = 0; n < blocks; ++n) {
        events.push_back("pos " + std::to_string(n + FirmwareTransfer::kProgressSteps + 1));
        events.emplace_back(n % 10 < 5 ? "warning on" : "warning off");
    }
    events.emplace_back("warning on");
    return events;
}

// What the observer hears of the reconnection pause.
Events PauseEvents() {
    Events events;
    for (int i = 0; i < FirmwareTransfer::kReconnectSteps; ++i) {
        events.emplace_back("waiting");
        events.emplace_back("step");
    }
    return events;
}

Events Concat(std::initializer_list<Events> parts) {
    Events all;
    for (const Events& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

constexpr std::uint8_t kLocation = 0xBB;
// 1,500 bytes: 12 blocks, so the warning is seen on, off and on again.
constexpr qsizetype kImageBytes = 1500;
constexpr int kImageBlocks = 12;

class FirmwareTransferTest : public ::testing::Test {
protected:
    FirmwareTransferTest() {
        transfer.SetReconnectPause(40ms);
        transfer.Start(dfu, hid);
    }

    int AttachBootLoader() {
        const int id = emulator.attachDevice(EmulatedMode::BootLoader);
        EXPECT_EQ(dfu.Enumerate(), 1);
        return id;
    }
    int AttachAndOpen() {
        const int id = AttachBootLoader();
        EXPECT_EQ(dfu.Open(0), CHidDeviceBase::OPEN_OK);
        return id;
    }
    // The boot-loader object holds an image of `bytes` bytes, as the Update handler leaves it.
    void LoadImage(qsizetype bytes = kImageBytes) {
        QByteArray data(bytes, '\0');
        for (qsizetype i = 0; i < bytes; ++i) {
            data[i] = static_cast<char>(i * 7 + 3);
        }
        QBuffer file(&data);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_EQ(LoadDfuImage(file, dfu), DfuImageLoad::Loaded);
        dfu.SetLocation(kLocation);
    }
    // The image as the device should hold it: every block the object sends.
    std::vector<std::uint8_t> SentBlocks() const {
        std::vector<std::uint8_t> blocks;
        for (std::uint32_t n = 0; n < dfu.BlockCount(); ++n) {
            const auto block = dfu.Block(n);
            blocks.insert(blocks.end(), block.begin(), block.end());
        }
        return blocks;
    }
    // Until the worker waits again, then hands over everything it told.
    bool WaitUntilIdle() {
        const bool idle = ProcessUntil([&] { return transfer.IsIdle(); }, 20s);
        QCoreApplication::sendPostedEvents();
        return idle;
    }
    void ExpectNothingToldAfterStop() {
        const std::size_t told = observer.events.size();
        transfer.Stop();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(observer.events.size(), told);
    }

    HidEmulator emulator;
    CDfuDevice dfu{emulator};
    CHidDevice hid{emulator};
    RecordingObserver observer;
    FirmwareTransfer transfer{observer}; // last: stopped before what it uses goes
};

TEST_F(FirmwareTransferTest, SendsTheImageAndReportsEachStep) {
    const int id = AttachAndOpen();
    LoadImage();
    transfer.StartTransfer();
    EXPECT_TRUE(dfu.IsBusy());
    ASSERT_TRUE(WaitUntilIdle());

    // The request's step, the three commands' steps, the step before the upload.
    EXPECT_EQ(observer.events, Concat({{"step", "running", "step", "step", "step", "step"},
                                       UploadEvents(kImageBlocks),
                                       {"completed " + std::to_string(kLocation)}}));
    EXPECT_FALSE(dfu.IsBusy());
    const auto state = emulator.deviceState(id);
    EXPECT_EQ(state.images.at(kLocation), SentBlocks());
    EXPECT_EQ(state.crcErrors, 0);
    EXPECT_EQ(LastReportStartingWith(state.reports, "SIZE").at(5), kImageBlocks);
    EXPECT_EQ(LastReportStartingWith(state.reports, "LOCATION").at(9), kLocation);
}

struct TimeOutCase {
    const char* name;
    std::function<void(HidEmulator&, int, CDfuDevice&)> fault;
    const char* text;
    // The last report the device got: a command, or (empty) a data block.
    const char* lastCommand;
    int blocksReceived;
};

void PrintTo(const TimeOutCase& row, std::ostream* out) {
    *out << row.name;
}

class MissingReplyTest : public FirmwareTransferTest,
                         public ::testing::WithParamInterface<TimeOutCase> {};

// A reply that does not come, or a block the device refuses, ends the transfer with its message:
// nothing more is sent, nothing is retried, no completion follows, the update is no longer busy,
// and the warning is left visible.
TEST_P(MissingReplyTest, EndsTheTransferWithItsMessage) {
    const int id = AttachAndOpen();
    LoadImage();
    GetParam().fault(emulator, id, dfu);
    transfer.SetReplyTimeout(300ms);
    transfer.StartTransfer();
    ASSERT_TRUE(WaitUntilIdle());

    const Events& events = observer.events;
    const std::string timeOut = std::string("time-out ") + GetParam().text;
    EXPECT_EQ(std::count(events.begin(), events.end(), timeOut), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("completed"); }),
              0);
    const auto warning = std::find_if(events.rbegin(), events.rend(), [](const std::string& e) {
        return e.starts_with("warning");
    });
    EXPECT_TRUE(warning == events.rend() || *warning == "warning on");
    EXPECT_FALSE(dfu.IsBusy());

    const auto state = emulator.deviceState(id);
    ASSERT_FALSE(state.reports.empty());
    if (*GetParam().lastCommand != '\0') {
        EXPECT_TRUE(StartsWith(state.reports.back(), GetParam().lastCommand));
    } else {
        EXPECT_FALSE(StartsWith(state.reports.back(), "DFUEND"));
    }
    EXPECT_EQ(state.blocksReceived, GetParam().blocksReceived);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MissingReplyTest,
    ::testing::Values(
        TimeOutCase{
            "Ready",
            [](HidEmulator& e, int id, CDfuDevice&) { e.dropReply(id, EmulatedCommand::Ready); },
            "Ready Time out", "READY?", 0},
        TimeOutCase{
            "Location",
            [](HidEmulator& e, int id, CDfuDevice&) { e.dropReply(id, EmulatedCommand::Location); },
            "DFU Location time out", "LOCATION", 0},
        TimeOutCase{
            "Size",
            [](HidEmulator& e, int id, CDfuDevice&) { e.dropReply(id, EmulatedCommand::Size); },
            "DFU Size time out", "SIZE", 0},
        TimeOutCase{
            "DfuStart",
            [](HidEmulator& e, int id, CDfuDevice&) { e.dropReply(id, EmulatedCommand::DfuStart); },
            "DFU start time out", "DFUSTART", 0},
        TimeOutCase{"Block5", [](HidEmulator& e, int id, CDfuDevice&) { e.dropBlockReply(id, 5); },
                    "DFU upload time out : 5", "", 6},
        TimeOutCase{"BlockRefusedForItsCrc",
                    [](HidEmulator&, int, CDfuDevice& dfu) { dfu.Block(3)[0] ^= 0xFF; },
                    "DFU upload time out : 3", "", 4},
        TimeOutCase{"UnpluggedAtBlock2",
                    [](HidEmulator& e, int id, CDfuDevice&) { e.unplugAtBlock(id, 2); },
                    "DFU upload time out : 2", "", 3},
        TimeOutCase{
            "DfuEnd",
            [](HidEmulator& e, int id, CDfuDevice&) { e.dropReply(id, EmulatedCommand::DfuEnd); },
            "DFU end time out", "DFUEND", kImageBlocks}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FirmwareTransferTest, ReconnectionWaitsThenOpensTheBootLoaderDeviceAndTransfers) {
    const int id = AttachBootLoader();
    LoadImage();
    transfer.PostReconnectRequest("VSK000001");
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(observer.events,
              Concat({PauseEvents(),
                      {"step", "reconnected", "running", "step", "step", "step", "step"},
                      UploadEvents(kImageBlocks),
                      {"completed " + std::to_string(kLocation)}}));
    EXPECT_TRUE(dfu.IsOpen());
    EXPECT_FALSE(dfu.IsBusy());
    EXPECT_EQ(emulator.deviceState(id).images.at(kLocation), SentBlocks());
}

// Another boot-loader device listed first (one left there by an earlier update) gets nothing.
TEST_F(FirmwareTransferTest, ReconnectionOpensTheDeviceWithTheSerialNumberOnly) {
    const int left = emulator.attachDevice(EmulatedMode::BootLoader);
    const int switched = emulator.attachDevice(EmulatedMode::BootLoader);
    ASSERT_EQ(dfu.Enumerate(), 2);
    LoadImage();
    transfer.PostReconnectRequest("VSK000002");
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(observer.events.back(), "completed " + std::to_string(kLocation));
    EXPECT_EQ(dfu.OpenDeviceSerialNumber(), "VSK000002");
    EXPECT_EQ(emulator.deviceState(switched).images.at(kLocation), SentBlocks());
    EXPECT_TRUE(emulator.deviceState(left).reports.empty());
}

// The mode reports go out on the worker, each through the object of the mode the device is in.
TEST_F(FirmwareTransferTest, WritesTheModeReportsAndTellsWhetherTheyWentOut) {
    const int normal = emulator.attachDevice(EmulatedMode::Normal);
    ASSERT_EQ(hid.Enumerate(), 1);
    ASSERT_EQ(hid.Open(0), CHidDeviceBase::OPEN_OK);
    const int boot = AttachAndOpen();
    transfer.PostModeReport(MODE_DFU);
    ASSERT_TRUE(WaitUntilIdle());
    transfer.PostModeReport(MODE_NORMAL);
    ASSERT_TRUE(WaitUntilIdle());
    hid.Close();
    transfer.PostModeReport(MODE_DFU); // nothing open to write through
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(observer.events,
              (Events{"mode 223 written", "mode 13 written", "mode 223 not written"}));
    EXPECT_EQ(emulator.deviceState(normal).reports.size(), 1u);
    EXPECT_EQ(emulator.deviceState(normal).reports.at(0).at(2), MODE_DFU);
    EXPECT_EQ(emulator.deviceState(boot).reports.size(), 1u);
    EXPECT_EQ(emulator.deviceState(boot).reports.at(0).at(2), MODE_NORMAL);
}

struct ReconnectFailureCase {
    const char* name;
    // Prepares the emulator and returns the device that must receive nothing (or -1).
    std::function<int(HidEmulator&)> prepare;
};

void PrintTo(const ReconnectFailureCase& row, std::ostream* out) {
    *out << row.name;
}

class ReconnectFailureTest : public FirmwareTransferTest,
                             public ::testing::WithParamInterface<ReconnectFailureCase> {};

// When the boot-loader object cannot be opened after the pause, that is told and nothing is sent.
TEST_P(ReconnectFailureTest, ToldAndNothingSent) {
    const int id = GetParam().prepare(emulator);
    dfu.Enumerate();
    LoadImage();
    transfer.SetReplyTimeout(300ms);
    transfer.PostReconnectRequest("VSK000001");
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(observer.events, Concat({PauseEvents(), {"reconnect failed"}}));
    EXPECT_FALSE(dfu.IsOpen());
    EXPECT_FALSE(dfu.IsBusy());
    if (id >= 0) {
        EXPECT_TRUE(emulator.deviceState(id).reports.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReconnectFailureTest,
    ::testing::Values(ReconnectFailureCase{"OpenFails",
                                           [](HidEmulator& e) {
                                               const int id =
                                                   e.attachDevice(EmulatedMode::BootLoader);
                                               e.failNextOpen(id, platform::HidAccess::Write);
                                               return id;
                                           }},
                      ReconnectFailureCase{"NoBootLoaderDevice",
                                           [](HidEmulator& e) {
                                               return e.attachDevice(EmulatedMode::Normal);
                                           }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FirmwareTransferTest, StopEndsTheReconnectionPauseAndTellsNothingMore) {
    const int id = AttachBootLoader();
    LoadImage();
    transfer.SetReconnectPause(FirmwareTransfer::kDefaultReconnectPause);
    transfer.PostReconnectRequest("VSK000001");
    ASSERT_TRUE(ProcessUntil([&] { return !observer.events.empty(); }));
    ExpectNothingToldAfterStop();
    EXPECT_FALSE(dfu.IsOpen());
    EXPECT_TRUE(emulator.deviceState(id).reports.empty());
}

TEST_F(FirmwareTransferTest, StopDuringTheBlocksSendsNoMoreAndTellsNothingMore) {
    const int id = AttachAndOpen();
    emulator.setReplyDelay(id, 5ms);
    LoadImage(100 * 128);
    transfer.StartTransfer();
    ASSERT_TRUE(ProcessUntil([&] { return emulator.deviceState(id).blocksReceived >= 3; }));
    ExpectNothingToldAfterStop();
    const int sent = emulator.deviceState(id).blocksReceived;
    EXPECT_LT(sent, 100);
    EXPECT_FALSE(StartsWith(emulator.deviceState(id).reports.back(), "DFUEND"));
}

} // namespace
