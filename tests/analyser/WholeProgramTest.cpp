// Vesk View from end to end: started as main() starts it, connected through the bar and the
// connection dialog to a simulated device, fed by the device's bus, driven by the bar's controls.
#include "AnalyserFixture.h"

#include "platform/statusbar/StatusBar.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

using namespace vesk::test;

namespace {

// Reads the expected state through the widgets a user sees, so a test passes only when the change
// has reached the screen as well as the document. The button helpers return whole arrays, letting
// one comparison check a full set of enabled states.
class WholeProgramTest : public AnalyserFixture {
protected:
    QString Pane(int i) const { return frame->m_wndStatusBar->PaneText(i); }
    // Control 1018 carries the received count and 1017 the transmitted count; both come back as
    // text, so tests compare with strings such as "60".
    QString Counter(int id) const { return bar->GetDlgItemText(id); }
    QString PageCount() const { return bar->m_edPageCount->toPlainText(); }
    // Needs at least one row in the list. Frame numbers start at 0, so the value is also the
    // zero-based position of the page's top frame in the capture.
    uint32_t FirstRowNumber() const { return Row(0)->GetNumber(); }
    // Enabled states of Previous and Next, in the bar and in the view.
    std::array<bool, 4> PageButtons() const {
        return {bar->m_btnPrevPage->isEnabled(), bar->m_btnNextPage->isEnabled(),
                view->m_btnPrevPage->isEnabled(), view->m_btnNextPage->isEnabled()};
    }
    std::array<bool, 3> ConnectionButtons() const {
        return {bar->m_btnConnect->isEnabled(), bar->m_btnDisconnect->isEnabled(),
                bar->m_btnSetup->isEnabled()};
    }
    // Builds the expected device text from the library's own getters, so no name or serial is
    // fixed in the tests. The index must belong to a device that is plugged in at the time of the
    // call.
    static QString DeviceLine(int index) {
        char name[50] = {};
        char serial[20] = {};
        char instance[100] = {};
        VeskDLL::GetDeviceName(index, name, sizeof name);
        VeskDLL::GetDeviceSerial(index, serial, sizeof serial);
        VeskDLL::GetDeviceInstanceId(index, instance, sizeof instance);
        return QString("%1(%2): %3").arg(name, serial, instance);
    }
};

TEST_F(WholeProgramTest, CaptureFromConnectToDisconnect) {
    WaitForBar();
    EXPECT_EQ(ConnectionButtons(), (std::array{true, false, false}));

    ConnectThroughDialog();
    EXPECT_FALSE(bar->m_pConnectDlg->isVisible()) << "OK hides the dialog";
    EXPECT_EQ(Pane(0), "Connected");
    EXPECT_EQ(Pane(1), DeviceLine(0));
    EXPECT_EQ(Pane(2), "500Kbps");
    EXPECT_EQ(ConnectionButtons(), (std::array{false, true, true}));
    EXPECT_EQ(doc->GetDeviceIndex(), 0);
    EXPECT_EQ(VeskSim_GetOpenIndex(), 0);

    // 60 frames of 7 identifiers: three pages, the last one shown with the newest at the bottom.
    InjectFrames(60, [](uint32_t n) { return 0x200 + n % 7; });
    EXPECT_EQ(Counter(1018), "60");
    EXPECT_EQ(Counter(1017), "0");
    // A page holds 25 rows, so 60 frames need 60 / 25 rounded up, which is 3 pages.
    EXPECT_EQ(PageCount(), "/3");
    ASSERT_EQ(RowListSize(), 25u);
    // The last page is filled up backwards instead of starting at 50: with 60 frames it shows
    // numbers 35 to 59, so the list keeps 25 rows.
    EXPECT_EQ(FirstRowNumber(), 35u);
    EXPECT_EQ(PageButtons(), (std::array{true, false, true, false}));
    EXPECT_EQ(frame->m_wndProgress->value(), 3);

    // Pages turn by the bar's buttons, the view's buttons and "Go"; both pairs follow together.
    bar->m_btnPrevPage->click();
    // Turning back moves by a whole page from the row shown, not to a fixed page border: 35 - 25 =
    // 10.
    EXPECT_EQ(FirstRowNumber(), 10u);
    EXPECT_EQ(PageButtons(), (std::array{true, true, true, true}));
    view->m_btnPrevPage->click();
    // Another step back would reach 10 - 25 = -15, so the position stops at 0 and Previous is
    // disabled.
    EXPECT_EQ(FirstRowNumber(), 0u);
    EXPECT_EQ(PageButtons(), (std::array{false, true, false, true}));
    bar->m_btnNextPage->click();
    // From 0 a full page forward gives 25; the rows 25 to 49 are a complete page, so nothing is
    // pulled back here.
    EXPECT_EQ(FirstRowNumber(), 25u);
    bar->m_edPage->setText("3");
    bar->control<QPushButton>(1035)->click();
    // Page 3 would start at 2 * 25 = 50, yet the jump lands on 35, the same last full page that
    // was shown after the capture.
    EXPECT_EQ(FirstRowNumber(), 35u);
    EXPECT_EQ(PageButtons(), (std::array{true, false, true, false}));
    EXPECT_TRUE(boxes.boxes().empty());

    // "ID List" shows one row per identifier; "Index List" rebuilds the whole list again.
    bar->control<QRadioButton>(1136)->click();
    EXPECT_EQ(bar->m_listMode, 1);
    EXPECT_EQ(doc->GetListMode(), LIST_MODE_ID);
    // The identifiers run from 0x200 to 0x206, so the 60 frames fall into 7 rows, which fit on one
    // page.
    EXPECT_EQ(RowListSize(), 7u);
    EXPECT_EQ(PageCount(), "/1");
    bar->control<QRadioButton>(1135)->click();
    EXPECT_EQ(doc->GetListMode(), LIST_MODE_INDEX);
    EXPECT_EQ(RowListSize(), 25u);
    // The 60 frames survive the stay in the other mode: the rebuilt list stands on its last page
    // again.
    EXPECT_EQ(FirstRowNumber(), 35u);
    EXPECT_EQ(PageCount(), "/3");

    // Clear empties the capture and resets the counters, keeping the connection.
    bar->control<QPushButton>(1034)->click();
    EXPECT_EQ(doc->GetFrameCount(), 0u);
    EXPECT_TRUE(Probe().Rows().empty());
    EXPECT_EQ(Counter(1018), "0");
    // An empty capture still reports one page, so the count does not drop to "/0".
    EXPECT_EQ(PageCount(), "/1");
    EXPECT_EQ(PageButtons(), (std::array{false, false, false, false}));
    EXPECT_TRUE(frame->IsConnected());
    InjectFrames(1);
    // Counting starts afresh after the clear: the next frame gives 1, not 61. Its arrival also
    // proves that the device stayed open.
    EXPECT_EQ(Counter(1018), "1");

    bar->m_btnDisconnect->click();
    EXPECT_FALSE(frame->IsConnected());
    // The simulator reports -1 when no device is open, so this checks the release at the device
    // and not only the frame's own flag.
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_EQ(Pane(0), "Disconnected");
    EXPECT_EQ(Pane(1), "-");
    EXPECT_EQ(Pane(2), "-");
    EXPECT_EQ(ConnectionButtons(), (std::array{true, false, false}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(WholeProgramTest, PageCountShowsWholeFromAThousandPagesToAFullStore) {
    WaitForBar();
    ConnectThroughDialog();
    const auto idOf = [](uint32_t n) {
        return 0x100 + n % 64;
    };
    // 24976 is the smallest count that needs 1000 pages: 999 * 25 = 24975 frames fill 999 pages,
    // and one more opens the next.
    InjectFrames(24976, idOf);
    EXPECT_TRUE(PageCountShowsWhole("/1000"));
    // Only the remainder is injected, which brings the store exactly to its limit without going
    // past it.
    InjectFrames(MAX_STORED_FRAMES - 24976, idOf);
    EXPECT_TRUE(PageCountShowsWhole("/2000"));
}

TEST_F(WholeProgramTest, TransmittedFramesCountInTheBarsTxCounter) {
    WaitForBar();
    ConnectThroughDialog();
    CanFrameRecord sent = Frame(0x7FF);
    ASSERT_EQ(VeskDLL::SendFrame(sent), 0);
    // The transmitted frame comes back through event processing, so the count must be waited for;
    // reading the counters right after sending could still find the old values.
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetTxCount() == 1; }));
    EXPECT_EQ(Counter(1017), "1");
    EXPECT_EQ(Counter(1018), "0");
}

TEST_F(WholeProgramTest, ReconnectingShowsTheBitRateOfTheTimingReadThen) {
    WaitForBar();
    ConnectThroughDialog();
    BitTimingRecord timing{};
    ASSERT_EQ(VeskDLL::CalcBusTiming(250000, &timing), 0);
    ASSERT_EQ(VeskDLL::WriteBusTiming(timing, BusTimingExtra{}, 0), 0);
    BusStatusRecord counting{};
    counting.rec = 9;
    // A nonzero error count is planted first. Without it the zero expected after reconnecting
    // could simply be the value that was there all along.
    doc->SetErrorStatus(counting);
    bar->OnDisconnect();
    ConnectThroughDialog();
    EXPECT_EQ(Pane(2), "250Kbps") << "the device applies its settings when it is opened";
    EXPECT_EQ(doc->GetBusStatus().rec, 0) << "zeroed by each connection";
}

TEST_F(WholeProgramTest, PluggingInWhileDisconnectedOpensOrRefreshesTheDialog) {
    WaitForBar();
    ASSERT_GE(VeskSim_PlugDevice(), 0);
    // The dialog may not exist until the plug event is handled, so the pointer is tested before
    // its visibility on every pass.
    ASSERT_TRUE(
        ProcessUntil([&] { return bar->m_pConnectDlg && bar->m_pConnectDlg->isVisible(); }));
    CConnectDlg* dialog = bar->m_pConnectDlg;
    EXPECT_EQ(dialog->m_deviceCombo->count(), 2);
    EXPECT_EQ(dialog->m_deviceCombo->itemText(1), DeviceLine(1));

    ASSERT_GE(VeskSim_PlugDevice(), 0);
    ASSERT_TRUE(ProcessUntil([&] { return dialog->m_deviceCombo->count() == 3; }));
    EXPECT_EQ(bar->m_pConnectDlg, dialog) << "a visible dialog is refreshed, not replaced";
    EXPECT_EQ(dialog->m_deviceCombo->currentIndex(), 0);

    dialog->m_deviceCombo->setCurrentIndex(2);
    // Control 1 is the dialog's accepting button. Index 2 is chosen so that connecting must follow
    // the selection; the preselected device 0 would not show that.
    dialog->control<QPushButton>(1)->click();
    ASSERT_TRUE(frame->IsConnected());
    EXPECT_EQ(Pane(1), DeviceLine(2));

    // While connected a new device changes nothing.
    ASSERT_GE(VeskSim_PlugDevice(), 0);
    QCoreApplication::processEvents();
    // Here running into the timeout is the passing result, so this line takes the full 300 ms. The
    // dialog was hidden by connecting, and a reaction to the new device would show it again.
    ASSERT_FALSE(ProcessUntil([&] { return dialog->isVisible(); }, std::chrono::milliseconds(300)));

    // Pulling out the connected device ends the connection and says so.
    ASSERT_EQ(VeskSim_UnplugDevice(2), 0);
    ASSERT_TRUE(ProcessUntil([&] { return !boxes.boxes().empty(); }));
    EXPECT_EQ(boxes.texts(), QStringList{"Device is disconnected"});
    EXPECT_FALSE(frame->IsConnected());
    EXPECT_EQ(ConnectionButtons(), (std::array{true, false, false}));
}

TEST_F(WholeProgramTest, ClosingTheProgramWhileConnectedRunsTheBarsDisconnect) {
    WaitForBar();
    ConnectThroughDialog();
    // The bar and the frame are read after this call, so closing must leave these objects alive.
    frame->close();
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_EQ(ConnectionButtons(), (std::array{true, false, false}));
    EXPECT_EQ(Pane(0), "Disconnected");
}

// What a screen reader reads, asked of Qt's accessibility interfaces as a reader asks them.
TEST_F(WholeProgramTest, PaintedControlsGiveTheirTextsToAssistiveTechnology) {
    // A missing interface yields "(none)", which makes the comparison fail with a readable text
    // instead of dereferencing null.
    const auto name = [](QAccessibleInterface* iface) {
        return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    WaitForBar();
    ConnectThroughDialog();
    InjectFrames(1, [](uint32_t) { return 0x7FFu; });

    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(frame->m_wndStatusBar);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    ASSERT_GE(status->childCount(), 5);
    const QStringList panes{"Connected", DeviceLine(0), "500Kbps", "-", "Error Detection"};
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* pane = status->child(i);
        EXPECT_EQ(name(pane), panes[i]) << i;
        EXPECT_EQ(status->indexOfChild(pane), i);
        EXPECT_EQ(pane->parent(), status);
        // Only sizes are compared, because accessible rectangles are in screen coordinates and
        // their position depends on where the window stands.
        EXPECT_EQ(pane->rect().size(), frame->m_wndStatusBar->GetItemRect(i).size());
    }
    bar->OnDisconnect();
    EXPECT_EQ(name(status->child(0)), "Disconnected") << "kept current";

    // The captured row must outlast the disconnect just made, since the remaining checks read it.
    ASSERT_EQ(RowListSize(), 1u);
    const CListSquare* row = Row(0);
    // These five cells have values fixed by the injected frame. The I/O cell is checked on its own
    // below, and the timestamp varies from run to run, so its text is taken from the cell itself.
    const std::pair<CListSquare::Cell, QString> cells[] = {{CListSquare::SQ_NO, "0"},
                                                           {CListSquare::SQ_FORMAT, "STD DATA"},
                                                           {CListSquare::SQ_ID, "07FF"},
                                                           {CListSquare::SQ_DLC, "2"},
                                                           {CListSquare::SQ_DATA, "01 02"}};
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(Row(0));
    ASSERT_EQ(line->childCount(), 7) << "the shown cells";
    for (int k = 0; k < 5; ++k) {
        const auto& [cell, value] = cells[k];
        // The I/O cell stands second, between No. and FORMAT.
        QAccessibleInterface* part = line->child(k == 0 ? 0 : k + 1);
        EXPECT_EQ(name(part), value);
        EXPECT_EQ(part->text(QAccessible::Description), row->GetCell(cell)->GetCaption());
        EXPECT_EQ(part->rect().size(), row->CellGeometry(cell).size());
    }
    EXPECT_EQ(name(line->child(1)), QStringLiteral("<=="));
    EXPECT_EQ(line->role(), QAccessible::ListItem);
    EXPECT_EQ(name(line), QStringLiteral("No. 0, I/O <==, FORMAT STD DATA, ID 07FF, DLC 2, DATA 01 "
                                         "02, TIMESTAMP %1")
                              .arg(row->GetCell(CListSquare::SQ_TIMESTAMP)->GetValue()));

    EXPECT_EQ(name(QAccessible::queryAccessibleInterface(bar->m_btnConnect)), "Connect");
    EXPECT_EQ(name(QAccessible::queryAccessibleInterface(bar->m_btnDisconnect)), "Disconnect");
}

// A look at the program under load: the main window while the demo traffic runs, saved into
// the test's temporary folder for a person to check against the templates.
TEST_F(WholeProgramTest, ScreenshotWhileTheDemoTrafficRuns) {
    WaitForBar();
    VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_DEMO);
    frame->resize(1280, 900);
    const QString folder = qEnvironmentVariable("VESK_TEST_TMP", QDir::tempPath());
    // Saving an image does not create missing folders, so the path has to exist first.
    QDir().mkpath(folder);
    // The dialog is opened without being accepted, because it must still be visible for its
    // picture; accepting it hides it.
    CConnectDlg* dialog = ClickConnect();
    EXPECT_TRUE(dialog->grab().save(folder + "/vesk-view-connection-dialog.png"));
    dialog->control<QPushButton>(1)->click();
    ASSERT_TRUE(frame->IsConnected());
    for (uint32_t n = 0; n < 40; ++n) {
        // Every third frame is extended: n = 0 sends 0x1ABCDE0 with both flags, n = 1 sends 0x124
        // as a standard frame. The length n % 9 runs through 0 to 8, so empty and full data fields
        // both appear.
        const bool extended = n % 3 == 0;
        VeskSim_InjectFrame(0, Frame(extended ? 0x1ABCDE0 + n : 0x123 + n,
                                     FRAME_KIND_VALID | (extended ? FRAME_KIND_EXTENDED : 0),
                                     static_cast<uint8_t>(n % 9)));
    }
    // Only 40 frames are injected by hand, so reaching 60 requires at least 20 from the demo
    // traffic.
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetFrameCount() >= 60; }, std::chrono::seconds(20)));
    const QImage shot = frame->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(folder + "/vesk-view-connected.png"));
}

} // namespace
