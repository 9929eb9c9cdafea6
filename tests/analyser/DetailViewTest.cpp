// The detailed frame view in the whole program: frames arrive from the simulated device's bus, a
// row is double-clicked, and the dialog steps through the display list and closes.
#include "AnalyserFixture.h"

#include "analyser/views/CPacketDlg.h"
#include "analyser/views/CPacketView.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>

#include <functional>

using namespace vesk::test;

namespace {

// What the open dialog shows: "No:", Previous enabled, Next enabled.
struct Shown {
    // Kept as the label's text rather than a number, so a value shown in another format would not
    // compare equal.
    QString number;
    bool previous;
    bool next;
    // Compares the three members, so one EXPECT_EQ checks the number and both buttons together.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this through the namespace of Shown and uses it in failure messages. A disabled
// button is left out: {"2", true, false} prints as "No: 2, Previous".
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "No: " << s.number.toStdString() << (s.previous ? ", Previous" : "")
        << (s.next ? ", Next" : "");
}

class DetailViewTest : public AnalyserFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the two steps after it work on what the fixture has
        // built. The tests below therefore start connected.
        AnalyserFixture::SetUp();
        WaitForBar();
        ConnectThroughDialog();
    }

    // A double-click on row `k` of the page; the dialog it leaves open.
    CPacketDlg* DoubleClickRow(size_t k) {
        CListSquare* row = Row(k);
        const QPoint inside(20, 20);
        // The local and the global position come from the same point, so the event is consistent
        // whichever one a handler reads.
        QMouseEvent click(QEvent::MouseButtonDblClick, inside, row->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the click synchronously: the handler has finished when it returns, so
        // the pointer below can be read without running an event loop.
        QApplication::sendEvent(row, &click);
        // With a dialog already open this is that same dialog, whatever row was clicked. Callers
        // must allow for null.
        return view->m_pPacketDlg;
    }

    Shown State(const CPacketDlg* dialog) const {
        return {dialog->m_stNumber->text(), dialog->m_btnPrev->isEnabled(),
                dialog->m_btnNext->isEnabled()};
    }
    // Qt ignores click() on a disabled button, so a step towards an end that is already marked
    // leaves the dialog as it is.
    static void Previous(CPacketDlg* dialog) { dialog->m_btnPrev->click(); }
    static void Next(CPacketDlg* dialog) { dialog->m_btnNext->click(); }

    // A dialog that closed is gone once control is back in the event loop.
    static bool Gone(const QPointer<CPacketDlg>& dialog) {
        // Processing events does not by itself run a deletion asked for outside an event loop, so
        // the deferred deletes are delivered by type on each round. The QPointer turns null when
        // the object is really destroyed.
        return ProcessUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        });
    }
};

TEST_F(DetailViewTest, DoubleClickOpensTheRowsFrameAndASecondOneChangesNothing) {
    // The frames get the identifiers 0x120, 0x121 and 0x122, so the identifier shown tells which
    // row was opened.
    InjectFrames(3, [](uint32_t n) { return 0x120 + n; });
    CPacketDlg* dialog = DoubleClickRow(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), frame) << "owned by the main window";
    EXPECT_EQ(dialog->windowTitle(), "Detailed Frame View");
    EXPECT_EQ(State(dialog), (Shown{"1", true, true}));
    EXPECT_EQ(dialog->m_pView->m_fields[1], "0x0121");
    EXPECT_EQ(dialog->m_pView->parentWidget(), dialog);
    EXPECT_EQ(dialog->m_pView->geometry(), QRect(10, 50, 1120, 500));
    EXPECT_TRUE(dialog->rect().contains(dialog->m_pView->geometry()))
        << "the client area holds the view whatever the dialog units make of the template";

    // A different row on purpose: if the second double-click reloaded the open dialog, its number
    // would change from 1 to 2.
    EXPECT_EQ(DoubleClickRow(2), dialog);
    EXPECT_EQ(State(dialog), (Shown{"1", true, true})) << "the open dialog keeps its frame";
    EXPECT_EQ(VeskSim_GetRxHold(), 0);
}

TEST_F(DetailViewTest, StepsStopAtBothEndsShowingTheSameFrameAgain) {
    InjectFrames(3);
    CPacketDlg* dialog = DoubleClickRow(2);
    // Opening does not look for the ends of the list, so Next is enabled even on the last entry.
    // It goes off when a step finds nothing further, or when a step lands on the last entry.
    EXPECT_EQ(State(dialog), (Shown{"2", true, true})) << "opened on the last entry";
    // Watches the first view without owning it. No events are processed between the click on Next
    // and the check for null, so the view must be destroyed within the step itself, not by a later
    // deletion.
    QPointer<CPacketView> first = dialog->m_pView;
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"2", true, false}));
    EXPECT_TRUE(first.isNull()) << "each step hosts a new view";
    EXPECT_EQ(dialog->m_pView->geometry(), QRect(10, 50, 1120, 500));
    Previous(dialog);
    EXPECT_EQ(State(dialog), (Shown{"1", true, true}));
    Previous(dialog);
    EXPECT_EQ(State(dialog), (Shown{"0", false, true}));
    Previous(dialog);
    EXPECT_EQ(State(dialog), (Shown{"0", false, true})) << "the first entry again";
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"1", true, true}));
    // The identifier is checked as well as the number, which shows that the drawing followed the
    // steps too.
    EXPECT_EQ(dialog->m_pView->m_fields[1], "0x0101");
}

TEST_F(DetailViewTest, ListsOfOneAndTwoEntriesAlsoWhileTheCaptureRuns) {
    InjectFrames(1);
    CPacketDlg* dialog = DoubleClickRow(0);
    // The only entry is both first and last. Next finds nothing and disables itself; Previous then
    // does the same at the other end and enables Next again, with the number staying at 0.
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"0", true, false}));
    Previous(dialog);
    EXPECT_EQ(State(dialog), (Shown{"0", false, true}));

    // A second frame arrives while the dialog is open; each step searches the list afresh.
    InjectFrames(1);
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"1", true, false}));
    // The list now holds the frames 0 to 3. From 0, Next passes 1 and 2 with both buttons enabled
    // and goes off on reaching 3.
    InjectFrames(2);
    Previous(dialog);
    EXPECT_EQ(State(dialog), (Shown{"0", false, true}));
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"1", true, true}));
    Next(dialog);
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"3", true, false}));
}

TEST_F(DetailViewTest, FramesOfEachKindAsTheBusCarriesThem) {
    CanFrameRecord remote =
        Frame(0x1ABCDEFF, FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE, 0);
    // Two frames are received from the bus and the third is sent by the program, so its row exists
    // only once the device's echo has come back. The wait for three frames below covers that
    // delay.
    ASSERT_EQ(VeskSim_InjectFrame(0, remote), 0);
    InjectFrames(1, [](uint32_t) { return 0x123u; });
    ASSERT_EQ(VeskDLL::SendFrame(Frame(0x7FF)), 0);
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetFrameCount() == 3; }));

    CPacketDlg* dialog = DoubleClickRow(0);
    // Good only until the first step, which replaces the view. The checks after Next read m_pView
    // again for that reason.
    const CPacketView* shown = dialog->m_pView;
    EXPECT_EQ(shown->m_kind, FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE);
    EXPECT_EQ(shown->m_fields[1], "0x1ABCDEFF");
    EXPECT_EQ(shown->m_fields[4], "0x1ABCDEFF");
    Next(dialog);
    // A standard identifier is padded to four digits, an extended one to eight.
    EXPECT_EQ(dialog->m_pView->m_fields[1], "0x0123");
    EXPECT_EQ(dialog->m_pView->m_bytes[1], "0x02");
    Next(dialog);
    EXPECT_EQ(dialog->m_pView->m_kind, FRAME_KIND_VALID | FRAME_KIND_TX) << "the device's echo";
    EXPECT_EQ(dialog->m_pView->m_fields[1], "0x07FF");
    EXPECT_EQ(State(dialog), (Shown{"2", true, false}));
}

TEST_F(DetailViewTest, AFrameThatLeftTheDisplayListShowsAnEmptyDrawing) {
    // Identifiers A, A, B: the identifier list shows frames 1 and 2, not frame 0.
    InjectFrames(3, [](uint32_t n) { return n < 2 ? 0x10u : 0x20u; });
    CPacketDlg* dialog = DoubleClickRow(0);
    ASSERT_EQ(State(dialog), (Shown{"0", true, true}));
    // The identifier list keeps the newest frame of each identifier: 1 for 0x10 and 2 for 0x20.
    // Frame 0, still open in the dialog, is no longer in it.
    bar->control<QRadioButton>(1136)->click();
    ASSERT_EQ(doc->GetDisplayCount(), 2);
    ASSERT_EQ(view->m_pPacketDlg, dialog) << "a change of list keeps the dialog";

    // A step starts from the open frame's place in the list. Frame 0 has none, so the number and
    // both buttons stay, the drawing is emptied and no message box appears.
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"0", true, true}));
    EXPECT_EQ(dialog->m_pView->m_kind, 0) << "an empty drawing";
    EXPECT_EQ(dialog->m_frameNumber, 0u);
    EXPECT_TRUE(boxes.boxes().empty());

    // The list changed under an open dialog: the steps follow its new order.
    bar->control<QRadioButton>(1135)->click();
    // Moves the open dialog to frame 1 while the full list is back, since frame 1 is in both
    // lists. In the identifier list it is the first entry, so going back ends at 1 and not at 0.
    dialog->SetPacket(doc->FindFrame(1), 1, FRAME_EDGE_NONE);
    bar->control<QRadioButton>(1136)->click();
    Next(dialog);
    EXPECT_EQ(State(dialog), (Shown{"2", true, false}));
    Previous(dialog);
    EXPECT_EQ(State(dialog), (Shown{"1", false, true}));
}

TEST_F(DetailViewTest, EveryWayOfClosingDestroysItAndADoubleClickOpensANewOne) {
    InjectFrames(2);
    const struct {
        const char* way;
        // std::function rather than a plain function pointer, because the last entry captures the
        // fixture.
        std::function<void(CPacketDlg*)> close;
    } ways[] = {
        {"Close",
         [](CPacketDlg* d) {
             d->control<QPushButton>(CPacketDlg::IDC_CLOSE)->click();
         }},
        {"Enter",
         [](CPacketDlg* d) {
             d->setFocus(); // no button has the focus
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(d, &enter);
         }},
        {"Escape",
         [](CPacketDlg* d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &escape);
         }},
        {"title bar's close button",
         [](CPacketDlg* d) {
             d->close();
         }},
        {"the bar's Clear",
         [this](CPacketDlg*) {
             bar->control<QPushButton>(1034)->click();
             // New frames after Clear, so that the double-click that follows the loop finds a row
             // again.
             InjectFrames(2);
         }},
    };
    QPointer<CPacketDlg> previous;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        QPointer<CPacketDlg> dialog = DoubleClickRow(1);
        ASSERT_TRUE(dialog);
        EXPECT_NE(dialog, previous) << "a new dialog";
        // Taken before closing, because the dialog may no longer exist when its view is checked.
        QPointer<CPacketView> hosted = dialog->m_pView;
        w.close(dialog);
        EXPECT_EQ(view->m_pPacketDlg, nullptr) << "the owner's pointer is cleared at once";
        // Either outcome is accepted here: already destroyed, or hidden and waiting for its
        // deletion. The null test must come first, as it guards the call after it.
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        EXPECT_TRUE(Gone(dialog));
        EXPECT_TRUE(hosted.isNull()) << "its view goes with it";
        previous = dialog;
    }
    EXPECT_TRUE(frame->IsConnected()) << "Clear keeps the connection";
    EXPECT_NE(DoubleClickRow(0), nullptr);
}

TEST_F(DetailViewTest, ClosingTheMainWindowWithTheDialogOpenEndsTheProgram) {
    InjectFrames(2);
    QPointer<CPacketDlg> dialog = DoubleClickRow(0);
    ASSERT_TRUE(dialog);
    QPointer<CPacketView> hosted = dialog->m_pView;
    // The program's own loop, ended by its last window; the watchdog only keeps a failing test
    // from hanging.
    bool watchdogFired = false;
    // Declared after the flag its handler writes to, so the timer is destroyed before the flag.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QCoreApplication::quit();
    });
    watchdog.start(std::chrono::seconds(10));
    // Queued so that the close happens inside exec(). A quit asked for before the loop runs has no
    // effect, and exec() would then last until the watchdog.
    QTimer::singleShot(0, frame, [this] { frame->close(); });
    QApplication::exec();
    watchdog.stop();
    EXPECT_FALSE(watchdogFired) << "the dialog kept the program running";
    // Deletions still pending when exec() returned are delivered here.
    EXPECT_TRUE(Gone(dialog));
    EXPECT_TRUE(hosted.isNull());
    EXPECT_EQ(view->m_pPacketDlg, nullptr);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
}

// A look at it: the dialog for a standard data frame and an extended remote frame, saved into the
// test's temporary folder for a person to hold against the template.
TEST_F(DetailViewTest, Screenshots) {
    CanFrameRecord standard = Frame(0x123, FRAME_KIND_VALID, 2);
    // Set by hand so the picture shows a known first data byte.
    standard.data[0] = 0xA5;
    ASSERT_EQ(VeskSim_InjectFrame(0, standard), 0);
    ASSERT_EQ(
        VeskSim_InjectFrame(
            0, Frame(0x1ABCDEFF, FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE, 0)),
        0);
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetFrameCount() == 2; }));
    const QString folder = qEnvironmentVariable("VESK_TEST_TMP", QDir::tempPath());
    // Saving an image does not create missing folders; it would just return false and fail the
    // test.
    QDir().mkpath(folder);
    CPacketDlg* dialog = DoubleClickRow(0);
    EXPECT_TRUE(dialog->grab().save(folder + "/vesk-view-detail-standard.png"));
    Next(dialog);
    EXPECT_TRUE(dialog->grab().save(folder + "/vesk-view-detail-extended-remote.png"));
}

} // namespace
