// The error status dialog from end to end: opened by a double-click on the status bar's error
// pane, filled from what the simulated device reports, refreshed only while it is visible.
#include "AnalyserFixture.h"

#include "analyser/device/CErrorViewDlg.h"
#include "platform/statusbar/StatusBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

using namespace vesk::test;

namespace {

// Does not connect in a SetUp of its own, because some of the tests check the dialog without a
// device. Those that need one call ConnectThroughDialog themselves.
class ErrorStatusTest : public AnalyserFixture {
protected:
    void DoubleClickPane(int pane) {
        platform::StatusBar* statusBar = frame->m_wndStatusBar;
        // The pane is hit by its position on the status bar, so the bar's own mapping from a point
        // to a pane is tested as well.
        const QPointF at = statusBar->GetItemRect(pane).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, statusBar->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(statusBar, &click);
    }

    // What the dialog shows: the two counters, the last error code, the mode, the five counts.
    static QStringList Shown(const CErrorViewDlg& dialog) {
        // The order here is the order of the expected lists: two counters, last error code, mode,
        // then column 1 of the five rows.
        QStringList shown{dialog.m_stTec->text(), dialog.m_stRec->text(), dialog.m_stLec->text(),
                          dialog.m_stMode->text()};
        for (int row = 0; row < 5; ++row) {
            shown << dialog.m_list->topLevelItem(row)->text(1);
        }
        return shown;
    }

    static void DropDeletedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The nine texts shown while no status has been reported, in the order Shown gives them.
    const QStringList zero{"0", "0", "No Error", "Active", "0", "0", "0", "0", "0"};
};

TEST_F(ErrorStatusTest, ShowsTheStoredStatusAtOnceAndTheDevicesAnswerToItsRequest) {
    ConnectThroughDialog();
    // This changes just what the simulated device will answer. Nothing reaches the program until a
    // status is requested, and opening the dialog does that.
    ASSERT_EQ(VeskSim_SetErrorStatus(0, BusStatusRecord{127, 0, 3, 1, 5, 4, 3, 2, 65535}), 0);

    DoubleClickPane(4);
    CErrorViewDlg* dialog = frame->m_pErrorDlg;
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Error Status");
    EXPECT_EQ(dialog->parentWidget(), frame) << "no window outlives the main window";
    // No events have been processed since the double-click, so the answer to the request is not on
    // screen yet.
    EXPECT_EQ(Shown(*dialog), zero) << "the store's status right after connecting";
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 1u);

    // Code 3 reads as "ACK Error" and mode 1 as "Passive", while the counts pass through unchanged
    // up to 65535.
    const QStringList reported{"127", "0", "ACK Error", "Passive", "5", "4", "3", "2", "65535"};
    EXPECT_TRUE(ProcessUntil([&] { return Shown(*dialog) == reported; }))
        << Shown(*dialog).join(" ").toStdString();
    EXPECT_TRUE(frame->StatusFlags() & STATUS_BUS_ERROR);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(ErrorStatusTest, OpensFromTheErrorPaneOnlyAndOnceWhileVisible) {
    for (int pane = 0; pane < 4; ++pane) {
        DoubleClickPane(pane);
    }
    EXPECT_EQ(frame->m_pErrorDlg.data(), nullptr);
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 0u);

    DoubleClickPane(4);
    CErrorViewDlg* first = frame->m_pErrorDlg;
    ASSERT_NE(first, nullptr);
    DoubleClickPane(4);
    EXPECT_EQ(frame->m_pErrorDlg.data(), first) << "a visible one is left as it is";
    // Still one: the second double-click neither builds a dialog nor sends another request.
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 1u);
}

TEST_F(ErrorStatusTest, EachOpeningRequestsOnceAlsoWithoutADeviceAndReplacesTheClosedOne) {
    ASSERT_FALSE(frame->IsConnected());
    DoubleClickPane(4);
    QPointer<CErrorViewDlg> first = frame->m_pErrorDlg;
    ASSERT_TRUE(first);
    EXPECT_EQ(Shown(*first), zero);
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 1u);

    // Close hides the dialog without destroying it, so the QPointer stays valid. The next
    // double-click builds a second dialog and leaves the first to a deferred deletion, which has
    // to be run before the null check.
    first->control<QPushButton>(1)->click();
    EXPECT_FALSE(first->isVisible()) << "Close hides it";
    DoubleClickPane(4);
    ASSERT_TRUE(frame->m_pErrorDlg);
    EXPECT_NE(frame->m_pErrorDlg.data(), first.data());
    EXPECT_TRUE(frame->m_pErrorDlg->isVisible());
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 2u);
    DropDeletedWindows();
    EXPECT_FALSE(first) << "the replaced dialog is destroyed";
}

TEST_F(ErrorStatusTest, FollowsTheDeviceWhileVisibleAndNotOnceClosed) {
    ConnectThroughDialog();
    DoubleClickPane(4);
    CErrorViewDlg* dialog = frame->m_pErrorDlg;
    ASSERT_NE(dialog, nullptr);

    ASSERT_EQ(VeskSim_SetErrorStatus(0, BusStatusRecord{8, 9, 6, 4, 0, 0, 0, 0, 1}), 0);
    // The test asks for this status itself, since the dialog's own request went out when it was
    // opened.
    ASSERT_EQ(VeskDLL::RequestErrorStatus(), 0);
    const QStringList second{"8", "9", "CRC Error", "Bus Off", "0", "0", "0", "0", "1"};
    EXPECT_TRUE(ProcessUntil([&] { return Shown(*dialog) == second; }))
        << Shown(*dialog).join(" ").toStdString();

    dialog->reject();
    ASSERT_FALSE(dialog->isVisible());
    // Mode 9 differs from the 4 reported before, so waiting for it in the document proves that the
    // new status has arrived. Unchanged texts then mean that the closed dialog ignored it, not
    // that the answer is late.
    ASSERT_EQ(VeskSim_SetErrorStatus(0, BusStatusRecord{1, 2, 0, 9, 0, 0, 0, 0, 0}), 0);
    ASSERT_EQ(VeskDLL::RequestErrorStatus(), 0);
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetBusStatus().errorMode == 9; }));
    EXPECT_EQ(Shown(*dialog), second) << "a closed dialog is not updated";
}

} // namespace
