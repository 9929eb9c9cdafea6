// The exerciser from end to end: its rows sent once and periodically, its intervals, the checks
// of its edits, and how it closes, hides and goes.
#include "ExerciserFixture.h"

#include "platform/dialog/TextLimitValidator.h"
#include "platform/dialog/WindowText.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QWheelEvent>

#include <functional>

using namespace vesk::test;

namespace {

TEST_F(ExerciserTest, NewDialogShowsItsOpeningRowsAndGivesEverySlotItsInterval) {
    // An interval of 7 in each slot beforehand: the 100 read back below must then come from
    // opening the dialog and not from a value the slots already had.
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_EQ(VeskDLL::SetPeriodicInterval(slot, 7), 0);
    }
    CExerciserDlg* dialog = OpenExerciser();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Exerciser");
    const std::array<QString, 4> types{"STD DATA", "STD DATA", "EXT DATA", "EXT DATA"};
    const std::array<QString, 4> ids{"123", "7AB", "12345678", "1ABCDEFF"};
    const QStringList data{"12", "34", "56", "78", "9A", "BC", "DE", "FF"};
    for (size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dialog->m_typeCombo[row]->currentText(), types[row]);
        // Four frame types, and nine lengths for 0 to 8 data bytes.
        EXPECT_EQ(dialog->m_typeCombo[row]->count(), 4);
        EXPECT_EQ(dialog->m_idEdit[row]->text(), ids[row]);
        EXPECT_EQ(dialog->m_dlcCombo[row]->currentText(), "8");
        EXPECT_EQ(dialog->m_dlcCombo[row]->count(), 9);
        QStringList shown;
        for (QLineEdit* edit : dialog->m_dataEdit[row]) {
            shown << edit->text();
            EXPECT_TRUE(edit->isEnabled());
        }
        EXPECT_EQ(shown, data);
        EXPECT_EQ(dialog->m_intervalEdit[row]->text(), "100");
        EXPECT_EQ(Caption(*dialog, static_cast<int>(row)), "Auto");
        EXPECT_EQ(Slot(static_cast<int>(row)).intervalMs, 100);
        // Opening passes the intervals but starts nothing.
        EXPECT_EQ(Slot(static_cast<int>(row)).enabled, 0);
    }
    EXPECT_FALSE(dialog->m_setButton->isEnabled());
    EXPECT_EQ(dialog->size(), dialog->NormalSize());
    EXPECT_EQ(dialog->m_advanced, 0);
    // The panel sits directly under the visible area in normal mode. Advanced mode makes the
    // window taller instead of moving the panel.
    EXPECT_EQ(dialog->m_responsePanel.y(), dialog->height()) << "below the window's edge";
    EXPECT_EQ(dialog->parentWidget(), frame) << "a window of the main window's";
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join("|").toStdString();
}

TEST_F(ExerciserTest, SendPutsTheRowsFrameOnTheBusOnce) {
    CExerciserDlg* dialog = OpenExerciser();
    // One standard and one extended row, so both kinds are covered: 0x14 is expected for row 0 and
    // 0x16 for row 3.
    dialog->m_sendButton[0]->click();
    dialog->m_sendButton[3]->click();
    const std::vector<CanFrameRecord> sent = SentFrames();
    ASSERT_EQ(sent.size(), 2u);
    // The comparison covers the whole record, so a stray value in a field the dialog does not fill
    // would fail too.
    EXPECT_TRUE(SameBytes(sent[0], Record(0x14, 0x123, 8))) << Bytes(sent[0]);
    EXPECT_TRUE(SameBytes(sent[1], Record(0x16, 0x1ABCDEFF, 8))) << Bytes(sent[1]);

    // Both come back as transmitted rows, counted by the bar's Tx counter.
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetTxCount() == 2; }));
    EXPECT_EQ(bar->GetDlgItemText(1017), "2");
    // The device's echoes of sent frames raise the Tx count and not the Rx count.
    EXPECT_EQ(doc->GetRxCount(), 0u);
    EXPECT_EQ(TransmittedFrames()[1]->m_id, 0x1ABCDEFFu);
}

// One length setting for row 1. The type is an index into the type combo box, where 0 is "STD
// DATA" and 1 the standard remote frame. Enabled edits and sent bytes are separate because they
// differ for a remote frame: with length 4 no data edit is enabled, yet the first four bytes of
// the texts are sent.
struct LengthCase {
    int type;
    int length;
    int enabledDataEdits;
    int sentDataBytes;
};

class ExerciserLengthTest : public ExerciserTest,
                            public ::testing::WithParamInterface<LengthCase> {};

// Each case sends a full frame first: a shorter one after it carries no byte of it.
TEST_P(ExerciserLengthTest, TheLengthEnablesAndSendsItsDataBytes) {
    const LengthCase c = GetParam();
    CExerciserDlg* dialog = OpenExerciser();
    dialog->m_sendButton[1]->click();
    // Type before length: both go through Choose, which also emits the signal of a user's
    // selection, as setting the index alone would not.
    Choose(dialog->m_typeCombo[1], c.type);
    Choose(dialog->m_dlcCombo[1], c.length);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(dialog->m_dataEdit[1][static_cast<size_t>(k)]->isEnabled(),
                  k < c.enabledDataEdits)
            << k;
    }
    dialog->m_sendButton[1]->click();
    const std::vector<CanFrameRecord> sent = SentFrames();
    // The first is the full frame sent at the start, the second the one under test.
    ASSERT_EQ(sent.size(), 2u);
    const auto kind = static_cast<uint8_t>(0x14 | (c.type == 1 ? FRAME_KIND_REMOTE : 0));
    const CanFrameRecord expected =
        Record(kind, 0x7AB, static_cast<uint8_t>(c.length), c.sentDataBytes);
    EXPECT_TRUE(SameBytes(sent[1], expected)) << Bytes(sent[1]);
}

// Each type is tried with a length in between and with 0, where neither an edit nor a byte
// remains.
INSTANTIATE_TEST_SUITE_P(Rows, ExerciserLengthTest,
                         ::testing::Values(LengthCase{0, 3, 3, 3}, LengthCase{0, 0, 0, 0},
                                           LengthCase{1, 4, 0, 4}, LengthCase{1, 0, 0, 0}));

TEST_F(ExerciserTest, DataAndIdentifierTextsBecomeTheirBytes) {
    struct Case {
        QString text;
        uint8_t byte;
    };
    // A single digit gives the low half of the byte, and lower case counts as well: "A" is 0x0A,
    // "ff" is 0xFF. Texts that are not one or two digits still give a byte instead of an error:
    // "G" gives 0x07 and "ABC" 0x0A.
    const std::vector<Case> cases{{"", 0x00},   {"A", 0x0A}, {"7", 0x07},  {"7F", 0x7F},
                                  {"ff", 0xFF}, {"G", 0x07}, {"ABC", 0x0A}};
    for (const Case& c : cases) {
        EXPECT_EQ(CExerciserDlg::HexToByte(c.text, 0), c.byte) << c.text.toStdString();
    }

    CExerciserDlg* dialog = OpenExerciser();
    // An empty identifier is sent as 0 and an empty data edit as 0x00, without a message box. The
    // third data edit is left alone, so its 0x56 shows that the neighbours are not shifted.
    dialog->m_idEdit[0]->setText(QString());
    dialog->m_dataEdit[0][0]->setText("A");
    dialog->m_dataEdit[0][1]->setText(QString());
    dialog->m_sendButton[0]->click();
    const std::vector<CanFrameRecord> sent = SentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 0u);
    EXPECT_EQ(sent[0].data[0], 0x0A);
    EXPECT_EQ(sent[0].data[1], 0x00);
    EXPECT_EQ(sent[0].data[2], 0x56);
    EXPECT_TRUE(boxes.boxes().empty());
}

// What is typed into one edit and what should remain. The edit is the row's first data edit or its
// identifier, and the last member is the number of warnings expected.
struct TypingCase {
    int row;
    bool dataEdit;
    QString typed;
    QString shown;
    int boxes;
};

class ExerciserTypingTest : public ExerciserTest,
                            public ::testing::WithParamInterface<TypingCase> {};

TEST_P(ExerciserTypingTest, TypedTextIsCheckedOnceForEachCharacter) {
    const TypingCase c = GetParam();
    CExerciserDlg* dialog = OpenExerciser();
    const auto row = static_cast<size_t>(c.row);
    QLineEdit* edit = c.dataEdit ? dialog->m_dataEdit[row][0] : dialog->m_idEdit[row];
    // Typed one character at a time, so the checks run on each intermediate text and not just on
    // the final one.
    Retype(edit, c.typed);
    EXPECT_EQ(edit->text(), c.shown);
    ASSERT_EQ(boxes.boxes().size(), static_cast<size_t>(c.boxes));
    for (const platform::MessageBoxRequest& box : boxes.boxes()) {
        EXPECT_EQ(box.text, "Input Hex values only!");
        EXPECT_EQ(box.caption, "Vesk View");
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    }
}

// With "80G" the G is warned about once and cut, leaving 80. With "800" the digits are fine and
// just the value is above 7FF, so it is replaced by 7FF without a warning. A data edit holds two
// digits, so the C of "ABC" is refused silently.
INSTANTIATE_TEST_SUITE_P(
    Edits, ExerciserTypingTest,
    ::testing::Values(TypingCase{0, false, "800", "7FF", 0},           // standard row
                      TypingCase{2, false, "20000000", "1FFFFFFF", 0}, // extended row
                      TypingCase{0, false, "1234", "123", 0},          // the limit refuses
                      TypingCase{0, false, "7G", "7", 1}, TypingCase{0, false, "80G", "80", 1},
                      TypingCase{2, false, "1g", "1", 1}, // typed upper case, then cut
                      TypingCase{3, true, "G", "", 1}, TypingCase{3, true, "AX", "A", 1},
                      TypingCase{3, true, "ABC", "AB", 0}));

TEST_F(ExerciserTest, AStandardTypeReplacesAnIdentifierAboveItsLargest) {
    CExerciserDlg* dialog = OpenExerciser();
    // Row 2 opens as extended with 12345678, which is above 7FF. Switching to a standard type
    // replaces the identifier and shortens the limit to three characters.
    Choose(dialog->m_typeCombo[2], 0);
    EXPECT_EQ(dialog->m_idEdit[2]->text(), "7FF");
    EXPECT_EQ(platform::TextLimitValidator::LimitOf(*dialog->m_idEdit[2]), 3);

    // A longer text whose value fits stays until the rules replace it; typing stops at 3.
    dialog->m_idEdit[3]->setText("000007FF");
    Choose(dialog->m_typeCombo[3], 0);
    EXPECT_EQ(dialog->m_idEdit[3]->text(), "000007FF");
    typeText(dialog->m_idEdit[3], "1");
    EXPECT_EQ(dialog->m_idEdit[3]->text(), "000007FF");
    pressKey(dialog->m_idEdit[3], Qt::Key_Backspace);
    EXPECT_EQ(dialog->m_idEdit[3]->text(), "000007F") << "a kept text may be shortened";
    dialog->m_sendButton[3]->click();
    ASSERT_EQ(SentFrames().size(), 1u);
    EXPECT_EQ(SentFrames()[0].id, 0x7Fu);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ExerciserTest, ResetGivesTheRowAStandardDataFrame) {
    CExerciserDlg* dialog = OpenExerciser();
    // Type 3 disables the row's data edits. That gives the test a state which Reset changes in its
    // texts but not in which edits are enabled.
    Choose(dialog->m_typeCombo[3], 3);
    dialog->m_dataEdit[3][0]->setText("00");
    ASSERT_FALSE(dialog->m_dataEdit[3][0]->isEnabled());
    dialog->m_resetButton[3]->click();
    EXPECT_EQ(dialog->m_typeCombo[3]->currentText(), "STD DATA");
    // Reset does not restore the row's opening identifier, which was 1ABCDEFF here. It writes a
    // standard one.
    EXPECT_EQ(dialog->m_idEdit[3]->text(), "7AB");
    EXPECT_EQ(dialog->m_dlcCombo[3]->currentIndex(), 8);
    EXPECT_EQ(dialog->m_dataEdit[3][0]->text(), "12");
    EXPECT_FALSE(dialog->m_dataEdit[3][0]->isEnabled()) << "until the next selection change";
    // The length is already 8, so setting the index changes nothing. The selection signal that
    // Choose emits is what enables the edits again.
    Choose(dialog->m_dlcCombo[3], 8);
    EXPECT_TRUE(dialog->m_dataEdit[3][0]->isEnabled());
}

TEST_F(ExerciserTest, AutoHandsTheRowToItsSlotUntilStop) {
    CExerciserDlg* dialog = OpenExerciser();
    dialog->m_autoButton[1]->click();
    EXPECT_EQ(Caption(*dialog, 1), "Stop");
    const VeskSimSlot slot = Slot(1);
    EXPECT_EQ(slot.enabled, 1);
    EXPECT_TRUE(SameBytes(slot.frame, Record(0x14, 0x7AB, 8))) << Bytes(slot.frame);
    EXPECT_EQ(SlotsEnabled(), (std::array{false, true, false, false}));
    for (size_t row = 0; row < 4; ++row) {
        // A running row is locked against changes and single sends while the other rows stay
        // usable. The Auto buttons are left out of the lock, since the same button has to stop the
        // row.
        const bool idle = row != 1;
        EXPECT_EQ(dialog->m_typeCombo[row]->isEnabled(), idle) << row;
        EXPECT_EQ(dialog->m_idEdit[row]->isEnabled(), idle) << row;
        EXPECT_EQ(dialog->m_dlcCombo[row]->isEnabled(), idle) << row;
        EXPECT_EQ(dialog->m_dataEdit[row][7]->isEnabled(), idle) << row;
        EXPECT_EQ(dialog->m_resetButton[row]->isEnabled(), idle) << row;
        EXPECT_EQ(dialog->m_sendButton[row]->isEnabled(), idle) << row;
        EXPECT_TRUE(dialog->m_autoButton[row]->isEnabled()) << row;
    }

    // The device sends it every 100 ms and each one comes back as a transmitted row.
    ASSERT_TRUE(ProcessUntil([&] { return TransmittedFrames().size() >= 4; }));
    const std::vector<const CAN_Packet*> sent = TransmittedFrames();
    for (size_t i = 1; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i]->m_id, 0x7ABu);
        // Timestamps count microseconds, so 100 ms is 100000. The remainder is checked rather than
        // the difference, which lets a gap of several intervals pass. A difference of 0 would pass
        // too, so the check below also asks for a later time.
        EXPECT_EQ((sent[i]->m_timestamp - sent[i - 1]->m_timestamp) % 100000, 0u)
            << "at multiples of the interval";
        EXPECT_GT(sent[i]->m_timestamp, sent[i - 1]->m_timestamp);
    }

    dialog->m_autoButton[1]->click();
    EXPECT_EQ(Caption(*dialog, 1), "Auto");
    EXPECT_EQ(Slot(1).enabled, 0);
    EXPECT_TRUE(dialog->m_typeCombo[1]->isEnabled());
    EXPECT_TRUE(dialog->m_dataEdit[1][7]->isEnabled());
    EXPECT_TRUE(SentFrames().empty()) << "periodic frames are not single sends";
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ExerciserTest, AutoThatTheDeviceRefusesSaysSoAndStaysAuto) {
    CExerciserDlg* dialog = OpenExerciser();
    VeskDLL::ShutdownLibrary(); // the device no longer takes anything
    dialog->m_autoButton[0]->click();
    // The caption may change to "Stop" only after the device has accepted the frame. Otherwise the
    // row would look as if it were running and stay locked.
    EXPECT_EQ(Caption(*dialog, 0), "Auto");
    EXPECT_FALSE(dialog->HasRunningSlots());
    EXPECT_TRUE(dialog->m_sendButton[0]->isEnabled());
    // One message box for one refused start.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
}

// A text typed as row 2's interval, and the prompt that Set answers it with.
struct IntervalCase {
    QString typed;
    QString prompt; // empty: accepted
};

class ExerciserIntervalTest : public ExerciserTest,
                              public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ExerciserIntervalTest, SetPassesIntervalsFrom1To1000) {
    const IntervalCase c = GetParam();
    CExerciserDlg* dialog = OpenExerciser();
    // Set is disabled while nothing was edited, so the typing is what makes the click below
    // possible.
    Retype(dialog->m_intervalEdit[2], c.typed);
    EXPECT_TRUE(dialog->m_setButton->isEnabled());
    dialog->m_setButton->click();
    if (c.prompt.isEmpty()) {
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(Slot(2).intervalMs, c.typed.toUInt());
        // Disabled again because the text has been passed on. After a refusal it stays enabled, so
        // the user can correct the text and try once more.
        EXPECT_FALSE(dialog->m_setButton->isEnabled());
    } else {
        EXPECT_EQ(boxes.texts(), QStringList{c.prompt});
        // The slot still has the 100 it was given when the dialog opened.
        EXPECT_EQ(Slot(2).intervalMs, 100) << "nothing passed";
        EXPECT_TRUE(dialog->m_setButton->isEnabled());
    }
    // Row 0 was not edited, so its slot keeps its interval in either case.
    EXPECT_EQ(Slot(0).intervalMs, 100);
}

// Both limits are accepted and their outer neighbours, 0 and 1001, are refused. An empty text is
// no number and has a prompt of its own.
INSTANTIATE_TEST_SUITE_P(
    Intervals, ExerciserIntervalTest,
    ::testing::Values(IntervalCase{"0", "Enter an integer between 1 and 1000."},
                      IntervalCase{"1001", "Enter an integer between 1 and 1000."},
                      IntervalCase{"", "Enter a positive integer."}, IntervalCase{"1", ""},
                      IntervalCase{"1000", ""}));

TEST_F(ExerciserTest, CloseAndEscapeHideItWithItsSlotsRunningTheCloseBoxStopsThem) {
    CExerciserDlg* dialog = OpenExerciser();
    // Four running slots, so that a way of closing that stops just some of them is noticed.
    for (QPushButton* button : dialog->m_autoButton) {
        button->click();
    }
    ASSERT_EQ(SlotsEnabled(), (std::array{true, true, true, true}));

    dialog->control<QPushButton>(1)->click(); // "Close"
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(SlotsEnabled(), (std::array{true, true, true, true}));
    // While a slot runs, the menu must bring back the same dialog: its "Stop" buttons are the
    // user's way to end the periodic sending.
    EXPECT_EQ(OpenExerciser(), dialog) << "hidden with running slots: shown again";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Caption(*dialog, 3), "Stop");

    pressKey(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(SlotsEnabled(), (std::array{true, true, true, true}));
    EXPECT_EQ(OpenExerciser(), dialog);

    dialog->close(); // the caption's close box
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(SlotsEnabled(), (std::array{false, false, false, false}));

    // Nothing runs any more: the menu makes a new one, and the old one goes.
    const QPointer<CExerciserDlg> old(dialog);
    CExerciserDlg* fresh = OpenExerciser();
    EXPECT_NE(fresh, dialog);
    // The replaced dialog is deleted later, not at once. This has to run before the count of the
    // main window's exercisers can be one.
    RunDeferredDeletes();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(frame->findChildren<CExerciserDlg*>().size(), 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ExerciserTest, DisconnectingStopsTheSlotsOfAHiddenExerciser) {
    CExerciserDlg* dialog = OpenExerciser();
    dialog->m_autoButton[0]->click();
    dialog->m_autoButton[2]->click();
    // Hidden with slots 0 and 2 running: the window is out of sight, yet the device goes on
    // sending for it.
    dialog->control<QPushButton>(1)->click();
    ASSERT_FALSE(dialog->isVisible());
    const QPointer<CExerciserDlg> old(dialog);

    bar->m_btnDisconnect->click();
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    // What the device was told last, before it was closed.
    EXPECT_EQ(SlotsEnabled(), (std::array{false, false, false, false}));
    // The main window forgets the dialog at once, while the object itself lives until the deferred
    // deletes run.
    EXPECT_EQ(frame->m_pExerciserDlg, nullptr);
    RunDeferredDeletes();
    EXPECT_TRUE(old.isNull());
}

TEST_F(ExerciserTest, ClosingTheProgramStopsTheSlotsBeforeTheLibraryGoes) {
    CExerciserDlg* dialog = OpenExerciser();
    // The slot is left running behind a hidden dialog, so closing the main window has to stop it.
    // That must happen while the library still takes calls, because a slot cannot be stopped
    // through a library that is shut down.
    dialog->m_autoButton[3]->click();
    pressKey(dialog, Qt::Key_Escape);
    frame->close();
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_EQ(SlotsEnabled(), (std::array{false, false, false, false}));
}

// The device is pulled out while a box of the exerciser waits for the user: the removal runs
// in the box's own event loop, under the handler that showed the box.
struct PulledCase {
    // Becomes the end of the test's name, where GoogleTest allows letters, digits and underscores
    // and wants no duplicates.
    const char* name;
    // Brings up the box and returns only after the box has been answered.
    std::function<void(CExerciserDlg&)> act;
    QString box;
};

// Without this, GoogleTest would print the parameter as raw bytes.
void PrintTo(const PulledCase& c, std::ostream* out) {
    *out << c.name;
}

class ExerciserPulledTest : public ExerciserTest,
                            public ::testing::WithParamInterface<PulledCase> {};

TEST_P(ExerciserPulledTest, PullingTheDeviceOutWhileABoxIsUpEndsTheDialogSafely) {
    const PulledCase& c = GetParam();
    QPointer<CExerciserDlg> dialog(OpenExerciser());
    QStringList shown;
    bool hiddenAtOnce = false;
    bool aliveInTheBox = false;
    // Stands in for the box and runs while the dialog's own code is still on the stack. Waiting
    // for the removal in here brings up the disconnect message, which comes through this same
    // handler but fails the text comparison and is just recorded. The expected order is therefore
    // the case's box first, then the disconnect message.
    BoxHandler handler([&](const platform::MessageBoxRequest& box) {
        shown << box.text;
        if (box.text == c.box) {
            EXPECT_EQ(VeskSim_UnplugDevice(0), 0);
            EXPECT_TRUE(ProcessUntil([&] { return !frame->IsConnected(); }));
            hiddenAtOnce = dialog && !dialog->isVisible();
            // Delivers pending deletions at the worst moment. The dialog must survive this, since
            // the method that showed the box still has to return into it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveInTheBox = !dialog.isNull();
        }
        return platform::IDOK;
    });
    c.act(*dialog);
    EXPECT_EQ(shown, (QStringList{c.box, "Device is disconnected"}));
    EXPECT_TRUE(hiddenAtOnce);
    EXPECT_TRUE(aliveInTheBox) << "not deleted under its own handler";
    // The dialog's code has returned by now, so the deletion that was held back can go ahead.
    RunDeferredDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(frame->m_pExerciserDlg, nullptr);
}

// Three routes into a box: the check of a typed character, the Set button, and Close, which checks
// an interval that was edited but not yet passed.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ExerciserPulledTest,
    ::testing::Values(PulledCase{"HexWarning",
                                 [](CExerciserDlg& d) { Retype(d.m_dataEdit[0][1], "X"); },
                                 "Input Hex values only!"},
                      PulledCase{"RangePrompt",
                                 [](CExerciserDlg& d) {
                                     Retype(d.m_intervalEdit[0], "0");
                                     d.m_setButton->click();
                                 },
                                 "Enter an integer between 1 and 1000."},
                      PulledCase{"CloseWithABadInterval",
                                 [](CExerciserDlg& d) {
                                     Retype(d.m_intervalEdit[3], "2000");
                                     d.control<QPushButton>(1)->click();
                                 },
                                 "Enter an integer between 1 and 1000."}),
    [](const ::testing::TestParamInfo<PulledCase>& p) { return std::string(p.param.name); });

TEST_F(ExerciserTest, ATextChangedWhileAWarningIsUpIsWarnedAboutAfterIt) {
    CExerciserDlg* dialog = OpenExerciser();
    int depth = 0;
    int deepest = 0;
    QStringList shown;
    BoxHandler handler([&](const platform::MessageBoxRequest& box) {
        // Counted up on entry and down on exit, so a box opened from within another would raise
        // the maximum to 2.
        deepest = std::max(deepest, ++depth);
        shown << box.text;
        // Limited to the first box. Setting the text again in the second one would call for yet
        // another warning.
        if (shown.size() == 1) {
            dialog->m_dataEdit[2][4]->setText("Q1"); // another bad text meanwhile
        }
        --depth;
        return platform::IDOK;
    });
    Retype(dialog->m_dataEdit[1][0], "Z");
    EXPECT_EQ(deepest, 1) << "no box inside another";
    EXPECT_EQ(shown, (QStringList{"Input Hex values only!", "Input Hex values only!"}));
    EXPECT_EQ(dialog->m_dataEdit[1][0]->text(), "");
    // The text is cut at its first bad character, so the valid 1 after the Q goes as well.
    EXPECT_EQ(dialog->m_dataEdit[2][4]->text(), "");
}

TEST_F(ExerciserTest, AdvancedModeRevealsTheResponsePanel) {
    CExerciserDlg* dialog = OpenExerciser();
    auto* advanced = dialog->control<QPushButton>(1061);
    // Taken in normal mode and used for both checks: the panel keeps its place and the window's
    // edge moves past it.
    const QRect panel = dialog->m_responsePanel.geometry();
    advanced->click();
    EXPECT_EQ(dialog->m_advanced, 1);
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_EQ(dialog->size(), dialog->AdvancedSize());
    EXPECT_TRUE(dialog->rect().contains(panel)) << "the whole panel is seen";
    advanced->click();
    EXPECT_EQ(dialog->m_advanced, 0);
    EXPECT_FALSE(advanced->isChecked());
    EXPECT_EQ(dialog->size(), dialog->NormalSize());
    EXPECT_FALSE(dialog->rect().intersects(panel));

    // The panel always fits: the wheel and every scroll code leave it where it is.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&dialog->m_responsePanel, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    using Child = CExerciserChildDlg;
    for (Child::ScrollCode code : {Child::SB_LINEDOWN, Child::SB_PAGEDOWN, Child::SB_LINEUP,
                                   Child::SB_PAGEUP, Child::SB_THUMBTRACK}) {
        // A position of 50 comes with each code, so a thumb drag that took it over would show up
        // as a scroll.
        dialog->m_responsePanel.OnVScroll(code, 50);
        EXPECT_EQ(dialog->m_responsePanel.ScrollPosition(), 0) << code;
    }
    // With content exactly as high as the panel there is nothing to scroll, which is why the
    // position stays 0.
    EXPECT_EQ(dialog->m_responsePanel.m_contentHeight, dialog->m_responsePanel.height());
}

// Texts a control shows on one line that do not fit its width, by the control's own font.
QStringList ClippedTexts(const QWidget& window) {
    // The searches below are recursive, so controls inside a nested panel are measured together
    // with the window's own.
    QStringList clipped;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) {
            clipped << label->text();
        }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        // A caption may have several lines, so each is measured by itself. Measured as one text, a
        // caption that fits could be reported.
        for (const QString& line : button->text().split('\n')) {
            if (button->fontMetrics().horizontalAdvance(line) > button->width()) {
                clipped << line;
            }
        }
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        // The size hint is used because the box and its gap need room beside the text.
        if (box->sizeHint().width() > box->width()) {
            clipped << box->text();
        }
    }
    return clipped;
}

// A look at the dialog in both modes, saved into the test's temporary folder for a person to
// hold against the templates; what can be measured is checked here.
TEST_F(ExerciserTest, ScreenshotsOfNormalAndAdvancedMode) {
    CExerciserDlg* dialog = OpenExerciser();
    const QString folder = qEnvironmentVariable("VESK_TEST_TMP", QDir::tempPath());
    QDir().mkpath(folder);
    dialog->m_autoButton[1]->click(); // one running row among idle ones
    // Length 5 leaves the last three data edits of row 2 disabled, so the picture shows these too.
    Choose(dialog->m_dlcCombo[2], 5);
    EXPECT_TRUE(dialog->grab().save(folder + "/vesk-view-exerciser.png"));
    for (const QWidget* control : dialog->controls().all()) {
        // A geometry is relative to the control's parent, so the comparison with the dialog's
        // rectangle holds just for its direct children. Empty entries in the list are passed over
        // first.
        if (control != nullptr && control->parentWidget() == dialog) {
            EXPECT_TRUE(dialog->rect().contains(control->geometry()))
                << platform::WindowText::get(control).toStdString();
        }
    }

    dialog->control<QPushButton>(1061)->click();
    dialog->m_responsePanel.m_enableCheck->click();
    EXPECT_TRUE(dialog->grab().save(folder + "/vesk-view-exerciser-advanced.png"));
    const CExerciserChildDlg& panel = dialog->m_responsePanel;
    // Measured against the panel's own rectangle. Together with the check that the dialog contains
    // the panel, this shows that no control is cut off in advanced mode.
    for (const QWidget* control : panel.controls().all()) {
        EXPECT_TRUE(panel.rect().contains(control->geometry()))
            << platform::WindowText::get(control).toStdString();
    }
    EXPECT_TRUE(dialog->rect().contains(panel.geometry()));
    EXPECT_TRUE(ClippedTexts(*dialog).isEmpty()) << ClippedTexts(*dialog).join(", ").toStdString();
}

} // namespace
