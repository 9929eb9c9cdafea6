// The bus timing setup from end to end: opened by the bar's "Setup" while connected to a
// simulated device, driven as a user drives it; what the device got is read back from the
// simulation's control interface.
#include "AnalyserFixture.h"

#include "analyser/device/CSetupDlg.h"
#include "platform/statusbar/StatusBar.h"
#include "support/KeyInput.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cstring>
#include <vector>

using namespace vesk::test;

namespace {

constexpr int IDC_ADVANCED = 1145;
constexpr int IDC_ABOR = 1143;
constexpr int IDC_ART = 1142;
constexpr int IDC_DEVICE_NAME = 1147;

using TimingFields = std::array<int, 5>; // btr, sjw, tseg1, tseg2, clock-divider index

TimingFields Fields(const BitTimingRecord& t) {
    return {t.btr, t.sjw, t.tseg1, t.tseg2, t.clkDiv};
}

BitTimingRecord TimingFor(int32_t bitRate) {
    BitTimingRecord timing{};
    EXPECT_EQ(VeskDLL::CalcBusTiming(bitRate, &timing), 0) << bitRate;
    return timing;
}

// 83.333 kbit/s: a rate no preset has and no exact timing gives for 83 kbit/s.
constexpr BitTimingRecord k83Kbps{23, 3, 15, 6, 0};
// 125 kbit/s with a sample point of 81.25 %, not the 87.5 % the library works out.
constexpr BitTimingRecord kOwn125Kbps{23, 2, 11, 2, 0};

class SetupDlgTest : public AnalyserFixture {
protected:
    // Device 0 is given a timing before the program connects; opening it reboots it with it.
    static void PrepareDevice(const BitTimingRecord& timing, uint8_t options = 0) {
        ASSERT_EQ(VeskDLL::OpenDevice(0), 0);
        ASSERT_EQ(VeskDLL::WriteBusTiming(timing, BusTimingExtra{}, options), 0);
        VeskDLL::CloseDevice();
    }

    // Connects through the bar and presses "Setup".
    void OpenSetup() {
        ASSERT_NO_FATAL_FAILURE(ConnectThroughDialog());
        ClickSetup();
    }

    void ClickSetup() {
        writesBefore = static_cast<size_t>(VeskSim_GetSettingsWrites(nullptr, 0));
        bar->m_btnSetup->click();
        dialog = bar->m_pSetupDlg;
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
    }

    // The settings writes the device got since the dialog opened.
    std::vector<VeskSimSettingsWrite> NewWrites() const {
        std::vector<VeskSimSettingsWrite> all(
            static_cast<size_t>(VeskSim_GetSettingsWrites(nullptr, 0)));
        VeskSim_GetSettingsWrites(all.data(), static_cast<int32_t>(all.size()));
        return {all.begin() + static_cast<std::ptrdiff_t>(writesBefore), all.end()};
    }

    static VeskSimSettings Stored() {
        VeskSimSettings settings{};
        EXPECT_EQ(VeskSim_GetSettings(0, &settings), 0);
        return settings;
    }

    // The timing the dialog shows, field by field as the controls hold it.
    TimingFields ShownTiming() const {
        return {dialog->m_editBtr->text().toInt(), dialog->m_comboSjw->currentIndex(),
                dialog->m_comboTseg1->currentIndex() + 1, dialog->m_comboTseg2->currentIndex(),
                dialog->m_comboClkDiv->currentIndex()};
    }
    QString SamplePoint() const { return dialog->m_staticSamplePoint->text(); }
    QString PresetText() const { return dialog->m_comboPreset->currentText(); }
    bool NoticeShown() const {
        return dialog->m_staticBaudError->isEnabled() &&
               dialog->m_staticBaudError->text() == "Baudrate incorrect";
    }

    // A user's choice from a box's list.
    static void Choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // The user replaces the preset text in one edit (typing over it, or pasting).
    void TypePreset(const QString& text) {
        QLineEdit* edit = dialog->m_comboPreset->lineEdit();
        edit->selectAll();
        edit->insert(text);
    }
    void TypeBtr(const QString& text) {
        dialog->m_editBtr->selectAll();
        if (text.isEmpty()) {
            pressKey(dialog->m_editBtr, Qt::Key_Delete);
        }
        typeText(dialog->m_editBtr, text);
    }
    void PasteName(const QString& text) {
        auto* edit = dialog->control<QLineEdit>(IDC_DEVICE_NAME);
        edit->selectAll();
        edit->insert(text);
    }
    void Click(int id) { dialog->control<QAbstractButton>(id)->click(); }
    void PressOk() { Click(1); }

    // The one box shown since the last clear, as text, caption and icon.
    void ExpectOneBox(const QString& text, const QString& caption, platform::MsgIcon icon) {
        ASSERT_EQ(boxes.boxes().size(), 1u) << boxes.texts().join(" | ").toStdString();
        EXPECT_EQ(boxes.boxes()[0].text, text);
        EXPECT_EQ(boxes.boxes()[0].caption, caption);
        EXPECT_EQ(boxes.boxes()[0].icon, icon);
        boxes.clear();
    }
    // OK refused: one box, nothing written, the dialog still open.
    void ExpectRefused(const QString& text, const QString& caption = "Vesk View",
                       platform::MsgIcon icon = platform::MsgIcon::Stop) {
        PressOk();
        ExpectOneBox(text, caption, icon);
        EXPECT_TRUE(NewWrites().empty());
        EXPECT_TRUE(dialog->isVisible());
    }
    // OK taken: the reboot notice, the dialog hidden; the writes it made.
    std::vector<VeskSimSettingsWrite> ExpectWritten() {
        PressOk();
        ExpectOneBox("To apply the changes you need to make sure to reboot.", "Vesk View",
                     platform::MsgIcon::Exclamation);
        EXPECT_FALSE(dialog->isVisible());
        return NewWrites();
    }

    CSetupDlg* dialog = nullptr;
    size_t writesBefore = 0;
};

TEST_F(SetupDlgTest, OpensWithTheDevicesPresetTimingSamplePointOptionsAndName) {
    ASSERT_NO_FATAL_FAILURE(PrepareDevice(TimingFor(125'000), TIMING_OPT_ABOR));
    ASSERT_NO_FATAL_FAILURE(OpenSetup());

    EXPECT_EQ(dialog->windowTitle(), "Vesk Setup");
    EXPECT_EQ(dialog->parentWidget(), frame);
    ASSERT_EQ(dialog->m_comboPreset->count(), 6);
    EXPECT_EQ(dialog->m_comboPreset->currentIndex(), 2);
    EXPECT_EQ(PresetText(), "125");
    EXPECT_EQ(ShownTiming(), Fields(TimingFor(125'000)));
    EXPECT_EQ(SamplePoint(), "87.50 %");
    EXPECT_FALSE(dialog->control<QAbstractButton>(IDC_ART)->isChecked());
    EXPECT_TRUE(dialog->control<QAbstractButton>(IDC_ABOR)->isChecked());
    EXPECT_EQ(dialog->control<QLineEdit>(IDC_DEVICE_NAME)->text(), frame->m_deviceSerial);
    EXPECT_FALSE(frame->m_deviceSerial.isEmpty());

    // Not advanced: the preset box is the way in; no notice.
    EXPECT_FALSE(dialog->control<QAbstractButton>(IDC_ADVANCED)->isChecked());
    EXPECT_TRUE(dialog->m_comboPreset->isEnabled());
    for (QWidget* timing : std::initializer_list<QWidget*>{
             dialog->m_comboClkDiv, dialog->m_comboSjw, dialog->m_comboTseg1, dialog->m_comboTseg2,
             dialog->m_editBtr}) {
        EXPECT_FALSE(timing->isEnabled());
    }
    EXPECT_FALSE(dialog->m_staticBaudError->isEnabled());
    EXPECT_EQ(dialog->m_staticBaudError->text(), "");
    EXPECT_EQ(dialog->m_staticBaudError->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    const auto items = [](const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
        }
        return texts.join(' ');
    };
    EXPECT_EQ(items(dialog->m_comboPreset), "50 100 125 250 500 1000");
    EXPECT_EQ(items(dialog->m_comboClkDiv), "1 2 3 5 9 17 33 65");
    EXPECT_EQ(items(dialog->m_comboSjw), "0 1 2 3");
    EXPECT_EQ(items(dialog->m_comboTseg1), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    EXPECT_EQ(items(dialog->m_comboTseg2), "0 1 2 3 4 5 6 7");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(SetupDlgTest, ARateThatIsNoPresetIsAddedAsTheSeventhEntryWithTheDevicesTiming) {
    ASSERT_NO_FATAL_FAILURE(PrepareDevice(k83Kbps));
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    ASSERT_EQ(dialog->m_comboPreset->count(), 7);
    EXPECT_EQ(dialog->m_comboPreset->itemText(6), "83");
    EXPECT_EQ(dialog->m_comboPreset->currentIndex(), 6);
    EXPECT_EQ(ShownTiming(), Fields(k83Kbps));
    EXPECT_EQ(SamplePoint(), "70.83 %");
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(boxes.boxes().empty());

    // The library has no exact timing for 83 kbit/s itself.
    Choose(dialog->m_comboPreset, 6);
    ExpectOneBox("Calc Fail", "Vesk View", platform::MsgIcon::Stop);
    EXPECT_EQ(ShownTiming(), Fields(k83Kbps));

    // Opened again, the list is made anew: still one entry for the device's rate.
    CSetupDlg* first = dialog;
    dialog->control<QAbstractButton>(2)->click();
    ASSERT_NO_FATAL_FAILURE(ClickSetup());
    EXPECT_NE(dialog, first);
    EXPECT_EQ(dialog->m_comboPreset->count(), 7);
}

TEST_F(SetupDlgTest, OkWithoutChangesKeepsTheDevicesOwnTiming) {
    ASSERT_NO_FATAL_FAILURE(PrepareDevice(kOwn125Kbps, TIMING_OPT_ART));
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    EXPECT_EQ(PresetText(), "125");
    EXPECT_EQ(ShownTiming(), Fields(kOwn125Kbps));
    EXPECT_EQ(SamplePoint(), "81.25 %");

    const auto writes = ExpectWritten();
    ASSERT_EQ(writes.size(), 1u) << "an unchanged name is not sent";
    EXPECT_EQ(writes[0].call, VESKSIM_CALL_WRITE_TIMING);
    EXPECT_EQ(Fields(writes[0].timing), Fields(kOwn125Kbps));
    EXPECT_EQ(writes[0].options, TIMING_OPT_ART);
}

TEST_F(SetupDlgTest, NoRateInThePresetTextSelects100AndWorksItOut) {
    for (const QString text : {"0", "", "x1"}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_NO_FATAL_FAILURE(OpenSetup());
        TypePreset(text);
        ExpectOneBox("Out of range", "Vesk View", platform::MsgIcon::Stop);
        EXPECT_EQ(dialog->m_comboPreset->currentIndex(), 1);
        EXPECT_EQ(PresetText(), "100");
        EXPECT_EQ(ShownTiming(), Fields(TimingFor(100'000)));
        EXPECT_EQ(SamplePoint(), "87.50 %");
        const auto writes = ExpectWritten();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(Fields(writes[0].timing), Fields(TimingFor(100'000)));
        bar->m_btnDisconnect->click();
    }
}

TEST_F(SetupDlgTest, ATypedRateWithoutTimingShowsTheRedNoticeAndOkIsRefused) {
    // 3,000,000 kbit/s is beyond what the library's bit/s argument holds.
    for (const QString text : {"83", "3000000", "-5"}) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_NO_FATAL_FAILURE(OpenSetup());
        const TimingFields before = ShownTiming();
        TypePreset(text);
        EXPECT_TRUE(NoticeShown());
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(ShownTiming(), before) << "the timing stays";
        ExpectRefused("Baudrate incorrect");

        TypePreset("250");
        EXPECT_FALSE(NoticeShown());
        EXPECT_EQ(dialog->m_staticBaudError->text(), "");
        EXPECT_EQ(ShownTiming(), Fields(TimingFor(250'000)));
        const auto writes = ExpectWritten();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(Fields(writes[0].timing), Fields(TimingFor(250'000)));
        bar->m_btnDisconnect->click();
    }
}

TEST_F(SetupDlgTest, ChoosingAPresetWorksOutItsTiming) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    Choose(dialog->m_comboPreset, 0);
    EXPECT_EQ(PresetText(), "50");
    EXPECT_EQ(ShownTiming(), Fields(TimingFor(50'000)));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(SetupDlgTest, AdvancedChangesRewriteTheRateAndTheSamplePointOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup()); // 500 kbit/s: BTR 5, TSEG1 12, TSEG2 1, ClkDiv 1
    Click(IDC_ADVANCED);
    EXPECT_FALSE(dialog->m_comboPreset->isEnabled());
    EXPECT_TRUE(dialog->m_editBtr->isEnabled());
    EXPECT_TRUE(dialog->m_comboTseg1->isEnabled());

    TypeBtr("11");
    EXPECT_EQ(PresetText(), "250");
    EXPECT_EQ(SamplePoint(), "87.50 %");

    // 15 quanta: 266.67 kbit/s, no preset and no exact timing; the rate text is only written.
    Choose(dialog->m_comboTseg1, 10);
    EXPECT_EQ(PresetText(), "267");
    EXPECT_EQ(SamplePoint(), "86.67 %");
    EXPECT_EQ(ShownTiming(), (TimingFields{11, 1, 11, 1, 0}));
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(boxes.boxes().empty());

    Choose(dialog->m_comboSjw, 3);
    Choose(dialog->m_comboTseg2, 7);
    EXPECT_EQ(PresetText(), "190");
    EXPECT_EQ(SamplePoint(), "61.90 %");

    // The first TSEG1 item is TSEG1 1; the ClkDiv item "65" is the byte 7.
    Choose(dialog->m_comboTseg1, 0);
    Choose(dialog->m_comboClkDiv, 7);
    EXPECT_EQ(PresetText(), "6");
    const auto writes = ExpectWritten();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(Fields(writes[0].timing), (TimingFields{11, 3, 1, 7, 7}));
    EXPECT_EQ(Fields(Stored().timing), (TimingFields{11, 3, 1, 7, 7}));
}

TEST_F(SetupDlgTest, ABtrOutsideItsRangeIsPromptedAtOnceAndNeverWritten) {
    // A text the byte exchange refuses leaves the BTR as it was, which the edit shows again; BTR 0
    // passes the byte exchange and stays, so OK refuses it.
    struct Case {
        const char* text;
        const char* prompt;
        const char* shown;
    };
    for (const Case c : {Case{"0", "Enter an integer between 1 and 1024.", "0"},
                         Case{"256", "Enter an integer between 0 and 255.", "25"},
                         Case{"", "Enter an integer between 0 and 255.", "5"}}) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(PrepareDevice(TimingFor(500'000))); // BTR 5
        ASSERT_NO_FATAL_FAILURE(OpenSetup());
        Click(IDC_ADVANCED);
        TypeBtr(c.text);
        ExpectOneBox(c.prompt, "Vesk View", platform::MsgIcon::Exclamation);
        EXPECT_EQ(dialog->m_editBtr->text(), c.shown);
        if (QString(c.shown) == "0") {
            ExpectRefused(c.prompt, "Vesk View", platform::MsgIcon::Exclamation);
        } else {
            const auto writes = ExpectWritten();
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(QString::number(writes[0].timing.btr), c.shown);
        }
        bar->m_btnDisconnect->click();
    }
}

TEST_F(SetupDlgTest, AChangedNameThatIsNotDigitsOrEmptyIsRefusedAndNothingIsWritten) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    PasteName("12a4");
    ExpectRefused("Enter numbers only.", "ERROR", platform::MsgIcon::Exclamation);
    PasteName("");
    ExpectRefused("Please enter a device name.\nNo space allowed in the beginning.", "ERROR",
                  platform::MsgIcon::Exclamation);
    EXPECT_EQ(QString::fromLatin1(Stored().name), frame->m_deviceSerial);
}

TEST_F(SetupDlgTest, TenDigitsAreWrittenOnceAsTenBytesBeforeTheTiming) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    PasteName("0123456789");
    const auto writes = ExpectWritten();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].call, VESKSIM_CALL_WRITE_NAME);
    EXPECT_EQ(writes[0].length, 10);
    EXPECT_EQ(std::memcmp(writes[0].field, "0123456789", 10), 0);
    EXPECT_EQ(writes[1].call, VESKSIM_CALL_WRITE_TIMING);
    EXPECT_STREQ(Stored().name, "0123456789");
}

TEST_F(SetupDlgTest, AShortNameIsZeroFilledToTenBytes) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    PasteName("42");
    const auto writes = ExpectWritten();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].length, 10);
    EXPECT_EQ(std::memcmp(writes[0].field, "42\0\0\0\0\0\0\0\0", 10), 0);
    EXPECT_STREQ(Stored().name, "42");
}

TEST_F(SetupDlgTest, TheOptionsByteHasArtInBit0AndAborInBit1) {
    struct Case {
        bool art;
        bool abor;
        uint8_t options;
    };
    for (const Case c :
         {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 3}}) {
        SCOPED_TRACE(int{c.options});
        ASSERT_NO_FATAL_FAILURE(PrepareDevice(TimingFor(500'000), 0));
        ASSERT_NO_FATAL_FAILURE(OpenSetup());
        if (c.art) {
            Click(IDC_ART);
        }
        if (c.abor) {
            Click(IDC_ABOR);
        }
        const auto writes = ExpectWritten();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].options, c.options);
        bar->m_btnDisconnect->click();
    }
}

TEST_F(SetupDlgTest, AfterOkAndAReconnectionTheStatusBarShowsTheNewRate) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    Choose(dialog->m_comboPreset, 3);
    ExpectWritten();
    EXPECT_EQ(frame->m_wndStatusBar->PaneText(2), "500Kbps") << "until the reboot";
    bar->m_btnDisconnect->click();
    ASSERT_NO_FATAL_FAILURE(ConnectThroughDialog());
    EXPECT_EQ(frame->m_wndStatusBar->PaneText(2), "250Kbps");
}

TEST_F(SetupDlgTest, ADeviceWhoseSettingsCannotBeReadIsReportedOnce) {
    ASSERT_NO_FATAL_FAILURE(ConnectThroughDialog());
    ASSERT_EQ(VeskSim_FailSettingsCall(VESKSIM_CALL_READ_TIMING, VESK_STATUS_NOT_OPEN), 0);
    ASSERT_NO_FATAL_FAILURE(ClickSetup());
    ExpectOneBox("Cannot read the settings of the device.", "Vesk View", platform::MsgIcon::Stop);
    EXPECT_EQ(dialog->m_comboPreset->count(), 6);
    EXPECT_EQ(dialog->m_comboPreset->currentIndex(), -1);
    EXPECT_EQ(ShownTiming(), (TimingFields{23, -1, 0, -1, -1}));
    EXPECT_FALSE(dialog->control<QAbstractButton>(IDC_ART)->isChecked());
    EXPECT_FALSE(dialog->control<QAbstractButton>(IDC_ABOR)->isChecked());

    ExpectRefused("Choose a preset, or SJW, TSEG1, TSEG2 and ClkDiv.");
    Choose(dialog->m_comboPreset, 2);
    const auto writes = ExpectWritten();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(Fields(writes[0].timing), Fields(TimingFor(125'000)));
}

TEST_F(SetupDlgTest, ASettingTheDeviceRefusesIsReportedAndTheDialogStaysOpen) {
    struct Case {
        VeskSimSettingsCall refused;
        const char* text;
        size_t writes;
    };
    for (const Case c : {Case{VESKSIM_CALL_WRITE_TIMING, "The bus timing was not written.", 1},
                         Case{VESKSIM_CALL_WRITE_NAME, "The device name was not written.", 2}}) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(OpenSetup());
        if (c.refused == VESKSIM_CALL_WRITE_NAME) {
            PasteName("77");
        }
        ASSERT_EQ(VeskSim_FailSettingsCall(c.refused, VESK_STATUS_NOT_SAVED), 0);
        PressOk();
        ExpectOneBox(c.text, "Vesk View", platform::MsgIcon::Stop);
        EXPECT_EQ(NewWrites().size(), c.writes);
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(VeskSim_FailSettingsCall(c.refused, 0), 0);
        bar->m_btnDisconnect->click();
    }
}

TEST_F(SetupDlgTest, SetupFocusesAVisibleDialogAndReplacesAHiddenOne) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    QPointer<CSetupDlg> first = dialog;
    bar->m_btnSetup->click();
    EXPECT_EQ(bar->m_pSetupDlg.data(), first.data());

    first->control<QAbstractButton>(2)->click();
    EXPECT_FALSE(first->isVisible()) << "Cancel hides it";
    EXPECT_TRUE(NewWrites().empty());
    ASSERT_NO_FATAL_FAILURE(ClickSetup());
    EXPECT_NE(dialog, first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the replaced dialog is destroyed";
}

TEST_F(SetupDlgTest, DisconnectingClosesTheDialog) {
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    bar->m_btnDisconnect->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(bar->m_btnSetup->isEnabled());

    // Pulled out while the dialog is open: the same.
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    ASSERT_EQ(VeskSim_UnplugDevice(0), 0);
    EXPECT_TRUE(ProcessUntil([&] { return !dialog->isVisible(); }));
    EXPECT_TRUE(NewWrites().empty());
}

} // namespace
