// Update from the main dialog against the emulator: the checksum run, the mode switch and
// reconnection, the transfer with its progress and warning, every message, and closing midway.
#include "UpdaterDialogTest.h"
#include "support/EmulatedReports.h"

#include <QDir>
#include <QFileDevice>

#include <functional>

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
    // A stand-in for the checksum tool: a shell script with this body.
    QString WriteTool(const QString& name, const QByteArray& body) const {
        const QString path = WriteFile(name, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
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
    UpdateOpenDevice(WriteImage("locBB.bin", 200));
    ASSERT_TRUE(WaitForBoxes(1));
    ExpectCompletion();
    // The device restarts by itself; nothing closes the object the reconnection opened.
    ASSERT_TRUE(ProcessUntil([&] {
        return emulator.deviceState(id).present && !dialog->DfuDevice()->IsBusy() &&
               ListShows({"Vesk USB-CAN Interface: VSK000001"});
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
    Button(IDC_OPEN_CLOSE_DEVICE)->click(); // closes the boot-loader object
    ASSERT_EQ(dialog->OpenKind(), 0);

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
    QString Image(const QString& name, qsizetype size) const { return WriteImage(name, size); }
    QString Foreign(const QString& name) const {
        return WriteFile(name, QByteArray("These are not the words of a vector table at all."));
    }
    QString Missing(const QString& name) const { return dir.filePath(name); }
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
                        // The tool vouches for a file that the updater then cannot open.
                        dlg.SetChecksumProgram(
                            test.WriteTool("fake-checksum",
                                           "echo 'Adding 0x10008000'; echo 'Adding 0x1a000131'\n")
                                .toStdString());
                        return test.Missing("missing/image.bin");
                    },
                    "File Open Error", "ERROR-File"},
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
    dialog->reject();
    EXPECT_EQ(dialog->DfuDevice(), nullptr);
    const int sent = emulator.deviceState(id).blocksReceived;
    EXPECT_LT(sent, 100);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().empty());
    dialog.reset();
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

} // namespace
