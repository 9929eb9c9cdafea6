// Update from the main dialog against the emulator: the checksum run, the mode switch and
// reconnection, the transfer with its progress and warning, every message, and closing midway.
#include "UpdaterDialogTest.h"
#include "support/EmulatedReports.h"
#include "support/KeyInput.h"

#include <QDir>
#include <QFileDevice>

#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

using namespace vesk::test;
using namespace resources;
using platform::EmulatedCommand;
using platform::EmulatedMode;
using platform::HidEmulator;
using platform::MsgIcon;

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kModeToDfu = [] {
    Bytes report(21, 0);
    report[1] = 0xEE;
    report[2] = MODE_DFU;
    return report;
}();
const Bytes kModeToNormal = [] {
    Bytes report(133, 0);
    report[1] = 0xEE;
    report[2] = MODE_NORMAL;
    return report;
}();

// Reset vectors whose place the checksum tool's markers give no listed code for.
constexpr std::uint32_t kResetAtOddDigit = 0x1A010131; // '1' after "0x1a0": 0xFF
constexpr std::uint32_t kResetInBankB = 0x1B000131;    // no "0x1a0" at all: 0x00
constexpr std::uint32_t kResetAtLocation02 = 0x1A040131;

// Keeps each message box up while `whileShown` runs, as a modal box runs the event loop
// meanwhile; then the recorder below answers it.
class HeldBoxes {
public:
    using WhileShown = std::function<void(const platform::MessageBoxRequest&)>;
    explicit HeldBoxes(WhileShown whileShown) : m_whileShown(std::move(whileShown)) {
        m_previous = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
            m_whileShown(box);
            return m_previous(box);
        });
    }
    ~HeldBoxes() { platform::SetMessageBoxHandler(m_previous); }
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;

private:
    WhileShown m_whileShown;
    platform::MessageBoxHandler m_previous;
};

// Stalls the device's writes until destroyed, or at most `limit`: a UI thread that waits for
// a stalled write then makes the test fail instead of hang.
class WriteStall {
public:
    WriteStall(HidEmulator& emulator, int id, std::chrono::milliseconds limit)
        : m_emulator(emulator), m_id(id) {
        m_emulator.stallWrites(id);
        m_release = std::jthread([this, limit](std::stop_token stop) {
            std::mutex mutex;
            std::condition_variable_any never;
            std::unique_lock lock(mutex);
            never.wait_for(lock, stop, limit, [] { return false; });
            m_emulator.releaseWrites(m_id);
        });
    }
    WriteStall(const WriteStall&) = delete;
    WriteStall& operator=(const WriteStall&) = delete;

private:
    HidEmulator& m_emulator;
    int m_id;
    std::jthread m_release; // last: released and joined first
};

// Whether each control the user works with can be used now.
struct ControlStates {
    bool openClose = false;
    bool list = false;
    bool update = false;
    bool browse = false;
    bool close = false;
    bool operator==(const ControlStates&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ControlStates& s) {
    return out << "open/close " << s.openClose << ", list " << s.list << ", update " << s.update
               << ", browse " << s.browse << ", close " << s.close;
}

class DialogTransferTest : public UpdaterDialogTest {
protected:
    // Opens the only device, picks the image and presses Update.
    void UpdateOpenDevice(const QString& image) {
        OpenLine(0);
        Pick(image);
        PressUpdate();
    }
    void ExpectOneBox(const QString& text, const QString& caption, MsgIcon icon) {
        ASSERT_EQ(boxes.boxes().size(), 1u) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(boxes.boxes()[0].text, text);
        EXPECT_EQ(boxes.boxes()[0].caption, caption);
        EXPECT_EQ(boxes.boxes()[0].icon, icon);
    }
    void ExpectCompletion() {
        ExpectOneBox("Firmware uploaded.\r\nNow Rebooting.", "Update Complete ", MsgIcon::None);
    }
    // Updates the only device, which does not answer "READY?": the transfer ends at once.
    void UpdateWithoutReadyReply(int id, const QString& image) {
        emulator.dropReply(id, EmulatedCommand::Ready);
        ExpectMissingReplies();
        UpdateOpenDevice(image);
        ASSERT_TRUE(WaitForBoxes(1));
        ExpectOneBox("Ready Time out", "ERROR", MsgIcon::Stop);
    }
    // A stand-in for the checksum tool: a shell script with this body.
    QString WriteTool(const QString& name, const QByteArray& body) const {
        const QString path = WriteFile(name, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
    }
    ControlStates States() const {
        return {Button(IDC_OPEN_CLOSE_DEVICE)->isEnabled(), DeviceList()->isEnabled(),
                Button(IDC_UPDATE)->isEnabled(), Button(IDC_BROWSE)->isEnabled(),
                Button(IDC_CLOSE)->isEnabled()};
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
    bool HasImage(int id, std::uint8_t location, const QString& image) const {
        const auto images = emulator.deviceState(id).images;
        const auto found = images.find(location);
        return found != images.end() && found->second == AsBlocks(image);
    }
};

TEST_F(DialogTransferTest, UpdateFromABootLoaderLineGoesStraightToTheTransfer) {
    const int id = Attach(EmulatedMode::BootLoader);
    // With the system's reconnection pause a detour through it would be seen at once.
    CreateDialog();
    dialog->SetReconnectPause(CVesk_DFU_UtilityDlg::kDefaultReconnectPause);
    // The path reaches the tool as one argument, blanks, quotes and shell characters included.
    const QString image = WriteImage(R"(it's a "300" $(byte) image;.bin)", 300);
    UpdateOpenDevice(image);
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled());
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    ASSERT_TRUE(WaitUntilIdle());

    // 3 blocks: range 0..33, "SIZE" 3, the last block puts the bar at its end.
    EXPECT_EQ(Progress()->minimum(), 0);
    EXPECT_EQ(Progress()->maximum(), 33);
    EXPECT_EQ(Progress()->value(), 33);
    EXPECT_TRUE(Warning()->isVisible());
    const auto state = emulator.deviceState(id);
    EXPECT_EQ(LastReportStartingWith(state.reports, "SIZE").at(5), 3);
    EXPECT_EQ(LastReportStartingWith(state.reports, "LOCATION").at(9), 0xBB);
    EXPECT_EQ(state.blocksReceived, 3);
    EXPECT_EQ(state.crcErrors, 0);
    EXPECT_EQ(state.images.at(0xBB), AsBlocks(image));
    ASSERT_FALSE(state.reports.empty());
    EXPECT_TRUE(StartsWith(state.reports.front(), "READY?"));
    EXPECT_TRUE(StartsWith(state.reports.back(), "DFUEND"));
    // The normal-mode object was never used, and no mode report followed for location 0xBB.
    EXPECT_EQ(std::count(state.reports.begin(), state.reports.end(), kModeToNormal), 0);
}

TEST_F(DialogTransferTest, ARelativePathThatLooksLikeAnOptionIsCheckedAsAFile) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    const QString image = WriteImage("-v.bin", 300);
    const QString folder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    UpdateOpenDevice(QStringLiteral("-v.bin"));
    const bool answered = WaitForBoxes(1);
    QDir::setCurrent(folder);
    ASSERT_TRUE(answered);
    ExpectCompletion();
    EXPECT_EQ(emulator.deviceState(id).images.at(0xBB), AsBlocks(image));
}

TEST_F(DialogTransferTest, UpdateFromANormalLineSwitchesReconnectsAndReturnsToNormalMode) {
    const int id = Attach(EmulatedMode::Normal);
    CreateDialog();
    const QString image = WriteImage("loc01.bin", 1000, kResetAtLocation01);
    UpdateOpenDevice(image);
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();

    // Told to return to normal mode, the device leaves; its removal closes the boot-loader
    // object the reconnection opened, and it comes back in normal mode.
    ASSERT_TRUE(ProcessUntil([&] {
        const auto state = emulator.deviceState(id);
        return state.present && state.mode == EmulatedMode::Normal && dialog->OpenKind() == 0 &&
               ListShows({"Vesk USB-CAN Interface: VSK000001"});
    }));
    EXPECT_EQ(dialog->OpenKind(), 0);
    EXPECT_FALSE(dialog->DfuDevice()->IsOpen());
    EXPECT_FALSE(dialog->HidDevice()->IsOpen());
    EXPECT_EQ(DeviceList()->itemText(0), "Vesk USB-CAN Interface: VSK000001");
    EXPECT_TRUE(Button(IDC_BROWSE)->isEnabled());
    EXPECT_TRUE(Button(IDC_CLOSE)->isEnabled());

    const auto state = emulator.deviceState(id);
    EXPECT_EQ(state.images.at(0x01), AsBlocks(image));
    EXPECT_EQ(LastReportStartingWith(state.reports, "SIZE").at(5), 8);
    ASSERT_GE(state.reports.size(), 2u);
    EXPECT_EQ(state.reports.front(), kModeToDfu);
    EXPECT_TRUE(StartsWith(state.reports[1], "READY?"));
    EXPECT_EQ(state.reports.back(), kModeToNormal);
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(DialogTransferTest, WhileTheToolRunsNeitherTheFileNorTheDeviceCanChange) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    // The tool vouches for the file once the test lets it: a file "release" beside it.
    dialog->SetChecksumProgram(WriteTool("slow-checksum", "while [ ! -e \"${0%/*}/release\" ]; "
                                                          "do sleep 0.01; done\n"
                                                          "echo 'Adding 0x10008000'\n"
                                                          "echo 'Adding 0x1a000131'\n")
                                   .toStdString());
    const QString checked = WriteImage("checked.bin", 300);
    UpdateOpenDevice(checked);
    // Another path typed in, and a refresh of the controls by an arrival meanwhile.
    Control<QLineEdit>(IDC_PATH)->setText(WriteImage("unchecked.bin", 700));
    Attach(EmulatedMode::Normal);
    ASSERT_TRUE(ProcessUntil([&] { return DeviceList()->count() == 2; }));

    for (const int control :
         {IDC_UPDATE, IDC_BROWSE, IDC_PATH, IDC_OPEN_CLOSE_DEVICE, IDC_DEVICE_LIST}) {
        EXPECT_FALSE(Control<QWidget>(control)->isEnabled()) << control;
    }
    EXPECT_TRUE(Button(IDC_CLOSE)->isEnabled());
    EXPECT_EQ(dialog->OpenKind(), MODE_DFU);

    WriteFile("release", {});
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    EXPECT_EQ(emulator.deviceState(id).images.at(0xBB), AsBlocks(checked));
}

TEST_F(DialogTransferTest, ReconnectedDeviceIsShownOpenAndCanBeClosed) {
    const int id = Attach(EmulatedMode::Normal);
    CreateDialog();
    // The transfer ends without an image, so the device stays in its boot-loader mode.
    UpdateWithoutReadyReply(id, WriteImage("locBB.bin", 200));
    ASSERT_TRUE(ProcessUntil([&] {
        return emulator.deviceState(id).present && !dialog->DfuDevice()->IsBusy() &&
               ListShows({"Vesk USB-CAN Boot Loader: VSK000001"});
    }));
    EXPECT_EQ(dialog->OpenKind(), MODE_DFU);
    EXPECT_TRUE(dialog->DfuDevice()->IsOpen());
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Close Device");
    Button(IDC_OPEN_CLOSE_DEVICE)->click();
    EXPECT_EQ(dialog->OpenKind(), 0);
    EXPECT_FALSE(dialog->DfuDevice()->IsOpen());
}

TEST_F(DialogTransferTest, AnArrivalWithoutABootLoaderDeviceDoesNotEndTheWait) {
    const int id = Attach(EmulatedMode::Normal);
    emulator.setModeSwitchDelay(std::chrono::hours(1)); // back when the test says so
    CreateDialog();
    const QString image = WriteImage("wait.bin", 500);
    UpdateOpenDevice(image);
    ASSERT_TRUE(ProcessUntil([&] { return !dialog->HidDevice()->IsOpen(); }));
    const int other = Attach(EmulatedMode::Normal); // arrives while it is away, and is handled
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog->DfuDevice()->IsOpen());
    EXPECT_FALSE(dialog->DfuDevice()->IsBusy());

    emulator.returnFromModeSwitch(id);
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    EXPECT_EQ(emulator.deviceState(id).images.at(0xBB), AsBlocks(image));
    EXPECT_TRUE(emulator.deviceState(other).reports.empty());
}

TEST_F(DialogTransferTest, NoBootLoaderDeviceInTimeEndsWithNetConnect) {
    const int id = Attach(EmulatedMode::Normal);
    emulator.setModeSwitchDelay(std::chrono::hours(1));
    CreateDialog();
    dialog->SetBootLoaderTimeout(200ms);
    UpdateOpenDevice(WriteImage("gone.bin", 500));
    ASSERT_TRUE(ProcessUntil([&] { return !dialog->HidDevice()->IsOpen(); }));
    emulator.detachDevice(id); // it never comes back

    ASSERT_TRUE(WaitForBoxes(1));
    ExpectOneBox("Net Connect", "ERROR", MsgIcon::Stop);
    // The controls are refreshed: the list shows what is there now.
    EXPECT_EQ(DeviceList()->count(), 0);
    EXPECT_FALSE(Button(IDC_OPEN_CLOSE_DEVICE)->isEnabled());
    EXPECT_TRUE(Button(IDC_BROWSE)->isEnabled());
    EXPECT_TRUE(Button(IDC_CLOSE)->isEnabled());
    EXPECT_EQ(dialog->OpenKind(), 0);

    // A boot-loader device that turns up later starts nothing.
    const int late = Attach(EmulatedMode::BootLoader);
    ASSERT_TRUE(ProcessUntil([&] { return DeviceList()->count() == 1; }));
    EXPECT_FALSE(dialog->DfuDevice()->IsBusy());
    EXPECT_FALSE(dialog->DfuDevice()->IsOpen());
    EXPECT_TRUE(emulator.deviceState(late).reports.empty());
}

TEST_F(DialogTransferTest, BootLoaderThatCannotBeOpenedEndsWithNetConnect) {
    const int id = Attach(EmulatedMode::Normal);
    CreateDialog();
    ExpectMissingReplies();
    OpenLine(0);
    emulator.failNextOpen(id, platform::HidAccess::Write);
    Pick(WriteImage("noopen.bin", 500));
    PressUpdate();
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectOneBox("Net Connect", "ERROR", MsgIcon::Stop);
    EXPECT_FALSE(dialog->DfuDevice()->IsBusy());
    EXPECT_EQ(emulator.deviceState(id).reports, std::vector<Bytes>{kModeToDfu});
}

struct TimeOutCase {
    const char* name;
    std::function<void(HidEmulator&, int)> fault;
    const char* text;
};

void PrintTo(const TimeOutCase& row, std::ostream* out) {
    *out << row.name;
}

class TransferTimeOutTest : public DialogTransferTest,
                            public ::testing::WithParamInterface<TimeOutCase> {};

// Each missing reply ends the update with its message; no completion follows and the warning
// is visible again.
TEST_P(TransferTimeOutTest, MissingReplyEndsTheUpdateWithItsMessage) {
    const int id = Attach(EmulatedMode::BootLoader);
    GetParam().fault(emulator, id);
    CreateDialog();
    ExpectMissingReplies();
    UpdateOpenDevice(WriteImage("8blocks.bin", 1000));
    ASSERT_TRUE(WaitForBoxes(1));
    ASSERT_TRUE(WaitUntilIdle());
    QCoreApplication::processEvents();
    ExpectOneBox(GetParam().text, "ERROR", MsgIcon::Stop);
    EXPECT_TRUE(Warning()->isVisible());
    const auto reports = emulator.deviceState(id).reports;
    EXPECT_EQ(std::count(reports.begin(), reports.end(), kModeToNormal), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TransferTimeOutTest,
    ::testing::Values(
        TimeOutCase{"Ready",
                    [](HidEmulator& e, int id) { e.dropReply(id, EmulatedCommand::Ready); },
                    "Ready Time out"},
        TimeOutCase{"Location",
                    [](HidEmulator& e, int id) { e.dropReply(id, EmulatedCommand::Location); },
                    "DFU Location time out"},
        TimeOutCase{"Size", [](HidEmulator& e, int id) { e.dropReply(id, EmulatedCommand::Size); },
                    "DFU Size time out"},
        TimeOutCase{"DfuStart",
                    [](HidEmulator& e, int id) { e.dropReply(id, EmulatedCommand::DfuStart); },
                    "DFU start time out"},
        TimeOutCase{"Block5", [](HidEmulator& e, int id) { e.dropBlockReply(id, 5); },
                    "DFU upload time out : 5"},
        TimeOutCase{"Unplugged", [](HidEmulator& e, int id) { e.unplugAtBlock(id, 2); },
                    "DFU upload time out : 2"},
        TimeOutCase{"DfuEnd",
                    [](HidEmulator& e, int id) { e.dropReply(id, EmulatedCommand::DfuEnd); },
                    "DFU end time out"}),
    [](const auto& row) { return std::string(row.param.name); });

struct SecondUpdateCase {
    const char* name;
    EmulatedCommand dropped;
    const char* text;
};

void PrintTo(const SecondUpdateCase& row, std::ostream* out) {
    *out << row.name;
}

class SecondUpdateTest : public DialogTransferTest,
                         public ::testing::WithParamInterface<SecondUpdateCase> {};

// The replies of a first update are still in the flags when a second one runs in the same
// session: each step must wait for its own reply all the same.
TEST_P(SecondUpdateTest, WaitsForItsOwnReplies) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    UpdateOpenDevice(WriteImage("first.bin", 300));
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    // The device restarts in normal mode by itself after the image.
    ASSERT_TRUE(ProcessUntil([&] {
        return emulator.deviceState(id).present && !dialog->DfuDevice()->IsBusy() &&
               ListShows({"Vesk USB-CAN Interface: VSK000001"});
    }));
    ASSERT_EQ(dialog->OpenKind(), 0); // its removal closed the boot-loader object

    emulator.dropReply(id, GetParam().dropped);
    ExpectMissingReplies();
    boxes.clear();
    OpenLine(0);
    PressUpdate();
    ASSERT_TRUE(WaitForBoxes(1));
    ASSERT_TRUE(ProcessUntil(
        [&] { return dialog->OpenKind() == MODE_DFU && !dialog->DfuDevice()->IsBusy(); }));
    QCoreApplication::processEvents();
    ExpectOneBox(GetParam().text, "ERROR", MsgIcon::Stop);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SecondUpdateTest,
    ::testing::Values(SecondUpdateCase{"Ready", EmulatedCommand::Ready, "Ready Time out"},
                      SecondUpdateCase{"DfuEnd", EmulatedCommand::DfuEnd, "DFU end time out"}),
    [](const auto& row) { return std::string(row.param.name); });

class RefusedImageTest;

struct RefusedCase {
    const char* name;
    // Prepares the dialog and returns the image path to pick.
    std::function<QString(RefusedImageTest&, CVesk_DFU_UtilityDlg&)> prepare;
    const char* text;
    const char* caption;
};

void PrintTo(const RefusedCase& row, std::ostream* out) {
    *out << row.name;
}

class RefusedImageTest : public DialogTransferTest,
                         public ::testing::WithParamInterface<RefusedCase> {
public:
    using DialogTransferTest::WriteTool;
    QString Image(const QString& name, qsizetype size,
                  std::uint32_t resetVector = kResetAtLocationBB) const {
        return WriteImage(name, size, resetVector);
    }
    QString Foreign(const QString& name) const {
        return WriteFile(name, QByteArray("These are not the words of a vector table at all."));
    }
};

// Failures before the transfer end the update with their message, and nothing is sent.
TEST_P(RefusedImageTest, NothingIsSent) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    OpenLine(0);
    Pick(GetParam().prepare(*this, *dialog));
    PressUpdate();
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectOneBox(GetParam().text, GetParam().caption, MsgIcon::Stop);
    EXPECT_FALSE(Button(IDC_UPDATE)->isEnabled());
    EXPECT_FALSE(dialog->DfuDevice()->IsBusy());
    EXPECT_TRUE(emulator.deviceState(id).reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RefusedImageTest,
    ::testing::Values(
        RefusedCase{"ToolMissing",
                    [](auto& test, auto& dlg) {
                        dlg.SetChecksumProgram("checksum-that-is-not-installed");
                        return test.Image("a.bin", 300);
                    },
                    "Can not found checksum.exe", "ERROR-CheckSum"},
        RefusedCase{"ForeignFile", [](auto& test, auto&) { return test.Foreign("notes.txt"); },
                    "This is not Vesk firmware file", "ERROR-CheckSum"},
        RefusedCase{"UnreadableFile",
                    [](auto& test, auto& dlg) {
                        // The tool vouches for a file that is gone when the updater reads it.
                        dlg.SetChecksumProgram(
                            test.WriteTool("fake-checksum",
                                           "rm -f \"$5\"\n"
                                           "echo 'Adding 0x10008000'; echo 'Adding 0x1a000131'\n")
                                .toStdString());
                        return test.Image("vanishing.bin", 300);
                    },
                    "File Open Error", "ERROR-File"},
        RefusedCase{"UnlistedLocation",
                    [](auto& test, auto&) { return test.Image("odd.bin", 300, kResetAtOddDigit); },
                    "This is not Vesk firmware file", "ERROR-CheckSum"},
        RefusedCase{"NoLocation",
                    [](auto& test, auto&) { return test.Image("bankB.bin", 300, kResetInBankB); },
                    "This is not Vesk firmware file", "ERROR-CheckSum"},
        RefusedCase{"Oversized", [](auto& test, auto&) { return test.Image("big.bin", 131072); },
                    "The firmware file is too large: at most 131071 bytes fit.", "ERROR-File"},
        RefusedCase{"ToolHangs",
                    [](auto& test, auto& dlg) {
                        dlg.SetChecksumTimeout(200ms);
                        dlg.SetChecksumProgram(
                            test.WriteTool("hanging-checksum", "exec sleep 60\n").toStdString());
                        return test.Image("b.bin", 300);
                    },
                    "The checksum tool did not finish within 0.2 seconds.", "ERROR-CheckSum"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DialogTransferTest, ClosingDuringTheBlocksNeitherCrashesNorHangs) {
    const int id = Attach(EmulatedMode::BootLoader);
    emulator.setReplyDelay(id, 5ms);
    CreateDialog();
    UpdateOpenDevice(WriteImage("long.bin", 100 * 128));
    ASSERT_TRUE(ProcessUntil([&] { return emulator.deviceState(id).blocksReceived >= 3; }));
    // The user cannot close it now (see below); the program's end still can.
    dialog.reset();
    const int sent = emulator.deviceState(id).blocksReceived;
    EXPECT_LT(sent, 100);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(emulator.deviceState(id).blocksReceived, sent);
}

TEST_F(DialogTransferTest, ClosingDuringTheReconnectionPauseEndsItAtOnce) {
    const int id = Attach(EmulatedMode::Normal);
    CreateDialog();
    dialog->SetReconnectPause(CVesk_DFU_UtilityDlg::kDefaultReconnectPause);
    UpdateOpenDevice(WriteImage("pause.bin", 300));
    ASSERT_TRUE(ProcessUntil([&] {
        return emulator.deviceState(id).present && DeviceList()->isEnabled() &&
               ListShows({"Vesk USB-CAN Boot Loader: VSK000001"});
    }));
    const auto begin = std::chrono::steady_clock::now();
    dialog->reject();
    EXPECT_LT(std::chrono::steady_clock::now() - begin,
              CVesk_DFU_UtilityDlg::kDefaultReconnectPause / 2);
    EXPECT_EQ(emulator.deviceState(id).reports, std::vector<Bytes>{kModeToDfu});
}

// ---- Two devices: the one that switched gets the image ----

// A device left in boot-loader mode (by an earlier failed update, say) is listed before the one
// that switches; the image must still reach the device that switched, and only that one.
TEST_F(DialogTransferTest, TheImageGoesToTheDeviceThatSwitched) {
    const int left = Attach(EmulatedMode::BootLoader);
    const int chosen = Attach(EmulatedMode::Normal);
    CreateDialog();
    ASSERT_TRUE(
        ListShows({"Vesk USB-CAN Interface: VSK000002", "Vesk USB-CAN Boot Loader: VSK000001"}));
    const QString image = WriteImage("chosen.bin", 500);
    UpdateOpenDevice(image);
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    EXPECT_TRUE(HasImage(chosen, 0xBB, image));
    EXPECT_TRUE(emulator.deviceState(left).reports.empty());
}

// Other boot-loader devices, present or arriving, never stand in for the one that switched.
TEST_F(DialogTransferTest, WithoutTheDeviceThatSwitchedTheUpdateEndsWithNetConnect) {
    const int left = Attach(EmulatedMode::BootLoader);
    const int chosen = Attach(EmulatedMode::Normal);
    emulator.setModeSwitchDelay(std::chrono::hours(1)); // it never comes back
    CreateDialog();
    dialog->SetBootLoaderTimeout(300ms);
    UpdateOpenDevice(WriteImage("away.bin", 500));
    ASSERT_TRUE(ProcessUntil([&] { return !dialog->HidDevice()->IsOpen(); }));
    const int other = Attach(EmulatedMode::BootLoader);

    ASSERT_TRUE(WaitForBoxes(1));
    ExpectOneBox("Net Connect", "ERROR", MsgIcon::Stop);
    EXPECT_FALSE(dialog->DfuDevice()->IsOpen());
    EXPECT_FALSE(dialog->DfuDevice()->IsBusy());
    EXPECT_TRUE(emulator.deviceState(left).reports.empty());
    EXPECT_TRUE(emulator.deviceState(other).reports.empty());
    EXPECT_EQ(emulator.deviceState(chosen).reports, std::vector<Bytes>{kModeToDfu});
}

// ---- A device that restarts by itself after the image ----

struct RestartCase {
    const char* name;
    EmulatedMode mode; // of the line that is updated
    std::uint32_t resetVector;
};

void PrintTo(const RestartCase& row, std::ostream* out) {
    *out << row.name;
}

class SelfRestartTest : public DialogTransferTest,
                        public ::testing::WithParamInterface<RestartCase> {};

// Whatever the location, the restart's removal closes the open device, and the list and the
// controls show what is there: nothing open, so no second Update runs into a vanished device.
TEST_P(SelfRestartTest, TheRemovalClosesTheOpenDevice) {
    const int id = Attach(GetParam().mode);
    CreateDialog();
    const QString image = WriteImage("restart.bin", 400, GetParam().resetVector);
    UpdateOpenDevice(image);
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    ASSERT_TRUE(ProcessUntil([&] {
        return emulator.deviceState(id).present && !dialog->DfuDevice()->IsBusy() &&
               ListShows({"Vesk USB-CAN Interface: VSK000001"}) && dialog->OpenKind() == 0;
    }));
    EXPECT_FALSE(dialog->DfuDevice()->IsOpen());
    EXPECT_FALSE(dialog->HidDevice()->IsOpen());
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Open Device");
    EXPECT_EQ(States(), (ControlStates{true, true, false, true, true}));
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SelfRestartTest,
    ::testing::Values(RestartCase{"BootLoaderLineBB", EmulatedMode::BootLoader, kResetAtLocationBB},
                      RestartCase{"BootLoaderLine02", EmulatedMode::BootLoader, kResetAtLocation02},
                      RestartCase{"NormalLineBB", EmulatedMode::Normal, kResetAtLocationBB}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- No way out while a transfer runs ----

struct CloseWayCase {
    const char* name;
    std::function<void(CVesk_DFU_UtilityDlg&)> close;
};

void PrintTo(const CloseWayCase& row, std::ostream* out) {
    *out << row.name;
}

class CloseDuringTransferTest : public DialogTransferTest,
                                public ::testing::WithParamInterface<CloseWayCase> {};

// The disabled Close button says the dialog cannot be closed now; every other way agrees, and
// the image is written to its end.
TEST_P(CloseDuringTransferTest, IsRefusedLikeTheCloseButton) {
    const int id = Attach(EmulatedMode::BootLoader);
    emulator.setReplyDelay(id, 2ms);
    CreateDialog();
    const QString image = WriteImage("long.bin", 40 * 128);
    UpdateOpenDevice(image);
    ASSERT_TRUE(ProcessUntil([&] { return emulator.deviceState(id).blocksReceived >= 2; }));
    EXPECT_FALSE(Button(IDC_CLOSE)->isEnabled());
    GetParam().close(*dialog);
    EXPECT_NE(dialog->DfuDevice(), nullptr);
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    EXPECT_TRUE(HasImage(id, 0xBB, image));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseDuringTransferTest,
    ::testing::Values(CloseWayCase{"CloseButton",
                                   [](CVesk_DFU_UtilityDlg& d) {
                                       d.control<QPushButton>(IDC_CLOSE)->click();
                                   }},
                      CloseWayCase{"EnterInThePath",
                                   [](CVesk_DFU_UtilityDlg& d) {
                                       pressKey(d.control<QLineEdit>(IDC_PATH), Qt::Key_Return,
                                                "\r");
                                   }},
                      CloseWayCase{"Escape",
                                   [](CVesk_DFU_UtilityDlg& d) {
                                       pressKey(d.control<QLineEdit>(IDC_PATH), Qt::Key_Escape);
                                   }},
                      CloseWayCase{"CloseBox",
                                   [](CVesk_DFU_UtilityDlg& d) {
                                       d.close();
                                   }},
                      CloseWayCase{"Accept",
                                   [](CVesk_DFU_UtilityDlg& d) {
                                       d.accept();
                                   }},
                      CloseWayCase{"Reject",
                                   [](CVesk_DFU_UtilityDlg& d) {
                                       d.reject();
                                   }}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Files refused before the tool runs ----

struct UnusableCase {
    const char* name;
    // Makes the file and returns its path.
    std::function<QString(const QTemporaryDir&)> prepare;
    int error;             // the system error the box names
    bool needsPermissions; // the case relies on file permissions, which bind no superuser
};

void PrintTo(const UnusableCase& row, std::ostream* out) {
    *out << row.name;
}

class UnusableFileTest : public DialogTransferTest,
                         public ::testing::WithParamInterface<UnusableCase> {};

// The tool writes into the file it checks: a path that cannot be read and written is refused
// before it runs, with a box that names the path and the reason.
TEST_P(UnusableFileTest, IsRefusedNamingThePathAndTheReason) {
    if (GetParam().needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind the superuser";
    }
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    OpenLine(0);
    const QString path = GetParam().prepare(dir);
    Pick(path);
    PressUpdate();
    ASSERT_TRUE(WaitForBoxes(1));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const platform::MessageBoxRequest& box = boxes.boxes()[0];
    EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QString::fromLocal8Bit(std::strerror(GetParam().error))))
        << box.text.toStdString();
    EXPECT_EQ(box.caption, "ERROR-File");
    EXPECT_EQ(box.icon, MsgIcon::Stop);
    EXPECT_FALSE(dialog->DfuDevice()->IsBusy());
    EXPECT_TRUE(emulator.deviceState(id).reports.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnusableFileTest,
    ::testing::Values(
        UnusableCase{"Missing", [](const QTemporaryDir& d) { return d.filePath("missing.bin"); },
                     ENOENT, false},
        UnusableCase{"InAMissingFolder",
                     [](const QTemporaryDir& d) { return d.filePath("gone/image.bin"); }, ENOENT,
                     false},
        UnusableCase{"Folder",
                     [](const QTemporaryDir& d) {
                         QDir(d.path()).mkdir("folder.bin");
                         return d.filePath("folder.bin");
                     },
                     EISDIR, false},
        UnusableCase{"ReadOnly",
                     [](const QTemporaryDir& d) {
                         const QString path = d.filePath("readonly.bin");
                         QFile file(path);
                         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                         file.write(QByteArray(300, 'x'));
                         file.close();
                         QFile::setPermissions(path, QFileDevice::ReadOwner);
                         return path;
                     },
                     EACCES, true}),
    [](const auto& row) { return std::string(row.param.name); });

// The size check comes before the tool, which would write its checksum into the file.
TEST_F(DialogTransferTest, AnOversizedImageIsRefusedUnchanged) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    OpenLine(0);
    const QString image = WriteImage("big.bin", 131072);
    const QByteArray before = Contents(image);
    Pick(image);
    PressUpdate();
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectOneBox("The firmware file is too large: at most 131071 bytes fit.", "ERROR-File",
                 MsgIcon::Stop);
    EXPECT_EQ(Contents(image), before);
    EXPECT_TRUE(emulator.deviceState(id).reports.empty());
}

// ---- The busy state lasts until the last box of the update is closed ----

struct LastBoxCase {
    const char* name;
    bool dropReady; // the transfer ends with a time-out instead of the completion
};

void PrintTo(const LastBoxCase& row, std::ostream* out) {
    *out << row.name;
}

class LastBoxTest : public DialogTransferTest, public ::testing::WithParamInterface<LastBoxCase> {};

// A refresh of the controls while the box is up (a device arriving) enables nothing.
TEST_P(LastBoxTest, NothingCanBeUsedUnderIt) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    if (GetParam().dropReady) {
        emulator.dropReply(id, EmulatedCommand::Ready);
        ExpectMissingReplies();
    }
    std::optional<ControlStates> under;
    HeldBoxes held([&](const platform::MessageBoxRequest&) {
        Attach(EmulatedMode::Normal);
        EXPECT_TRUE(ProcessUntil(
            [&] { return DeviceList()->findText("Vesk USB-CAN Interface: VSK000002") >= 0; }));
        under = States();
    });
    UpdateOpenDevice(WriteImage("held.bin", 300));
    ASSERT_TRUE(WaitForBoxes(1));
    ASSERT_TRUE(under.has_value());
    EXPECT_EQ(*under, ControlStates{});
}

INSTANTIATE_TEST_SUITE_P(Ends, LastBoxTest,
                         ::testing::Values(LastBoxCase{"Completion", false},
                                           LastBoxCase{"TimeOut", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Once the box of a failed transfer is closed, the device can be closed and updated again.
TEST_F(DialogTransferTest, AfterAFailedTransferTheControlsAreRefreshed) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    UpdateWithoutReadyReply(id, WriteImage("failed.bin", 300));
    EXPECT_EQ(dialog->OpenKind(), MODE_DFU);
    EXPECT_EQ(Button(IDC_OPEN_CLOSE_DEVICE)->text(), "Close Device");
    EXPECT_EQ(States(), (ControlStates{true, false, true, true, true}));
}

// ---- The UI thread never waits for a device write ----

TEST_F(DialogTransferTest, TheModeSwitchIsWrittenOffTheUiThread) {
    const int id = Attach(EmulatedMode::Normal);
    CreateDialog();
    const QString image = WriteImage("switch.bin", 300);
    {
        const WriteStall stall(emulator, id, 5s);
        UpdateOpenDevice(image);
        // Handled between two looks: the UI thread goes on while the write is stuck.
        ASSERT_TRUE(ProcessUntil([&] { return emulator.deviceState(id).stalledWrites == 1; }));
    }
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    EXPECT_TRUE(HasImage(id, 0xBB, image));
}

TEST_F(DialogTransferTest, TheReturnToNormalModeIsWrittenOffTheUiThread) {
    const int id = Attach(EmulatedMode::BootLoader);
    CreateDialog();
    std::optional<WriteStall> stall;
    HeldBoxes held([&](const platform::MessageBoxRequest&) { stall.emplace(emulator, id, 5s); });
    UpdateOpenDevice(WriteImage("loc01.bin", 300, kResetAtLocation01));
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    ASSERT_TRUE(ProcessUntil([&] { return emulator.deviceState(id).stalledWrites == 1; }));
    stall.reset();
    ASSERT_TRUE(ProcessUntil([&] {
        return ListShows({"Vesk USB-CAN Interface: VSK000001"}) && dialog->OpenKind() == 0;
    }));
    EXPECT_EQ(emulator.deviceState(id).reports.back(), kModeToNormal);
}

// A mode switch that cannot be written ends the update at once, as no boot-loader device would.
TEST_F(DialogTransferTest, AModeSwitchThatCannotBeWrittenEndsWithNetConnect) {
    const int id = Attach(EmulatedMode::Normal);
    CreateDialog();
    dialog->SetBootLoaderTimeout(std::chrono::hours(1));
    {
        const WriteStall stall(emulator, id, 5s);
        UpdateOpenDevice(WriteImage("unwritten.bin", 300));
        ASSERT_TRUE(ProcessUntil([&] { return emulator.deviceState(id).stalledWrites == 1; }));
        emulator.detachDevice(id); // the stuck write fails
    }
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectOneBox("Net Connect", "ERROR", MsgIcon::Stop);
    EXPECT_FALSE(dialog->HidDevice()->IsOpen());
    EXPECT_TRUE(Button(IDC_CLOSE)->isEnabled());
}

} // namespace
