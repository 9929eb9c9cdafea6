// The control bar: its start state and place, the one-shot hand-over to the document, the page
// field's bad input, Clear and the list modes, and its connection dialog's life cycle.
#include "AnalyserFixture.h"

#include "platform/dialog/DialogUnits.h"
#include "resources/analyser/AnalyserTemplates.h"
#include "support/KeyInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace vesk::test;

namespace {

class ControlBarTest : public AnalyserFixture {
protected:
    QString Text(int id) const { return bar->GetDlgItemText(id); }
    bool Enabled(int id) const { return bar->GetDlgItem(id)->isEnabled(); }
    // Goes through the edit and the Go button (1035) as a user would, so the bar's own reading of
    // the text is what gets tested.
    void ClickGo(const QString& page) {
        bar->m_edPage->setText(page);
        bar->control<QPushButton>(1035)->click();
    }
};

TEST_F(ControlBarTest, StartsWithEmptyCountersOnePageAndOnlyConnectEnabled) {
    EXPECT_EQ(Text(1017), "0");
    EXPECT_EQ(Text(1018), "0");
    EXPECT_EQ(Text(1013), "1");
    EXPECT_EQ(Text(1016), "/1");
    EXPECT_EQ(bar->m_edPage->maxLength(), 4);
    // The viewport keeps the edit's full size and is only moved down by 3 pixels.
    EXPECT_EQ(bar->m_edPageCount->viewport()->geometry(),
              bar->m_edPageCount->rect().translated(0, 3))
        << "the page count's text stands 3 pixels lower";
    EXPECT_TRUE(bar->control<QRadioButton>(1135)->isChecked());
    EXPECT_EQ(bar->m_listMode, 0);
    // Pairs of control id and expected enabled state before any connection. Clear (1034) and Go
    // (1035) are enabled as well as Connect.
    const std::pair<int, bool> states[] = {{1014, true},  {1015, false}, {314, false}, {315, false},
                                           {1036, false}, {1034, true},  {1035, true}};
    for (const auto& [id, enabled] : states) {
        EXPECT_EQ(Enabled(id), enabled) << id;
    }
    EXPECT_EQ(bar->m_btnConnect->m_iconId, 324u);
    EXPECT_EQ(bar->m_btnDisconnect->m_iconId, 325u);
    EXPECT_EQ(bar->m_btnConnect->m_iconSize, QSize(32, 32));
}

TEST_F(ControlBarTest, LiesAlongTheTopUnderTheMenuWithItsControlsInTheirPlaces) {
    frame->resize(1200, 800);
    // Lets pending layout events run, so the positions below belong to the new size.
    QCoreApplication::processEvents();
    const QPoint barTop = bar->mapTo(frame, QPoint(0, 0));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu on rows 0 to 21
    // puts the bar at 22.
    EXPECT_EQ(barTop, QPoint(0, frame->menuBar()->geometry().bottom() + 1));
    EXPECT_EQ(bar->width(), frame->width());
    // Dialog units depend on the font, so the expected pixels are worked out from the bar's own
    // font instead of being fixed numbers.
    const platform::DialogUnits units(bar->font());
    EXPECT_EQ(bar->height(), units.toPixelsY(29));
    EXPECT_EQ(view->mapTo(frame, QPoint(0, 0)).y(), barTop.y() + bar->height());
    for (const platform::ControlTemplate& control : resources::ControlBarTemplate().controls) {
        // IDC_STATIC does not identify one control, so such entries cannot be looked up by id.
        if (control.id != platform::IDC_STATIC) {
            EXPECT_EQ(bar->GetDlgItem(control.id)->geometry(), units.toPixels(control.rect))
                << control.id;
        }
    }
}

TEST_F(ControlBarTest, EveryPageCountUpToAFullStoreShowsWhole) {
    frame->show();
    // Every number is tried, not just the longest, because the text's width depends on its digits
    // as well as their count. The first failure ends the test and its message names the text.
    for (int pages = 1; pages <= 2000; ++pages) {
        const QString text = QStringLiteral("/%1").arg(pages);
        bar->SetPageCountText(text);
        ASSERT_TRUE(PageCountShowsWhole(text));
    }
}

TEST_F(ControlBarTest, HandsItselfToTheDocumentOnceAfterItsTimer) {
    EXPECT_EQ(doc->GetBarDlg(), nullptr) << "not before its timer has run";
    // Gives the document a count the bar does not show yet. The label staying at "0" and later
    // turning to "5" tells whether UpdateCounters reaches the bar.
    CVeskDocProbe(*doc).SetCounters(0, 5);
    doc->UpdateCounters();
    EXPECT_EQ(Text(1018), "0");
    WaitForBar();
    doc->UpdateCounters();
    EXPECT_EQ(Text(1018), "5");
    // Takes the bar away again. A repeating timer would hand it over once more within the 300 ms,
    // so here the wait has to run out.
    doc->SetBarDlg(nullptr);
    EXPECT_FALSE(
        ProcessUntil([&] { return doc->GetBarDlg() != nullptr; }, std::chrono::milliseconds(300)))
        << "the timer ran once";
}

TEST_F(ControlBarTest, GoChecksThePageAndReportsBadInput) {
    struct Case {
        uint32_t frames;
        const char* typed;
        uint32_t firstShown; // number of the first row after Go
        const char* box;     // the message shown, "" for none
    };
    // With 30 frames there are two pages, the first starting at row 0 and the second at row 5.
    // Empty text, letters and zero lead to page 1 without a box, while "0002" and " +2" both count
    // as 2. Values outside the range bring up a box, and its text differs when there is just one
    // page.
    const Case cases[] = {
        {30, "", 0, ""},
        {30, "abc", 0, ""},
        {30, "0", 0, ""},
        {30, "0002", 5, ""},
        {30, " +2", 5, ""},
        {30, "3", 5, "Please enter the value from 1 to 2 (the last page)."},
        {30, "-1", 5, "Please enter the value from 1 to 2 (the last page)."},
        {10, "2", 0, "There are only one page that can be displayed."},
    };
    WaitForBar();
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clear empties the store, so each case has exactly its own number of frames. The boxes
        // are cleared after the frames are in, which leaves only those that Go brings up.
        bar->control<QPushButton>(1034)->click();
        InjectFrames(c.frames);
        boxes.clear();
        ClickGo(c.typed);
        // Row(0) indexes the list directly, so an empty list has to stop the test first.
        ASSERT_FALSE(Probe().Rows().empty());
        EXPECT_EQ(Row(0)->GetNumber(), c.firstShown);
        EXPECT_EQ(boxes.texts(), c.box[0] != 0 ? QStringList{c.box} : QStringList{});
        if (c.box[0] != 0) {
            EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
            EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
            EXPECT_EQ(Text(1013), "1") << "the page field is reset";
        }
    }
}

TEST_F(ControlBarTest, EnterInThePageFieldGoesToThePage) {
    WaitForBar();
    Connect();
    InjectFrames(30);
    bar->m_edPage->setText("1");
    bar->m_edPage->setFocus();
    vesk::test::pressKey(bar->m_edPage, Qt::Key_Return);
    // Page 2 of 30 frames starts at row 5, as in the table above, so row 0 means that Enter led to
    // page 1.
    EXPECT_EQ(Row(0)->GetNumber(), 0u) << "Go is the bar's default button";
}

TEST_F(ControlBarTest, ClearKeepsTheListModeAndSwitchingListsRebuildsFromTheStore) {
    WaitForBar();
    Connect();
    // n % 3 gives the 30 frames just three ids, 0x300 to 0x302, so the list by id has three rows.
    InjectFrames(30, [](uint32_t n) { return 0x300 + n % 3; });
    bar->control<QRadioButton>(1136)->click();
    ASSERT_EQ(RowListSize(), 3u);
    EXPECT_EQ(Probe().Display().size(), 3u);

    bar->control<QPushButton>(1034)->click();
    EXPECT_EQ(doc->GetListMode(), LIST_MODE_ID);
    EXPECT_TRUE(bar->control<QRadioButton>(1136)->isChecked());
    EXPECT_EQ(Text(1017), "0");
    EXPECT_EQ(Text(1018), "0");
    EXPECT_EQ(view->GetTotalSize(), QSize(900, 50));

    // Two new ids arrive while the list by id is selected. The other list must then hold these two
    // and none of the 30 frames cleared before.
    InjectFrames(2, [](uint32_t n) { return 0x400 + n; });
    bar->control<QRadioButton>(1135)->click();
    EXPECT_EQ(Probe().Display().size(), 2u) << "rebuilt from the two frames stored since";
    EXPECT_EQ(view->GetTotalSize(), QSize(900, 1300));
}

TEST_F(ControlBarTest, ConnectRefreshesAVisibleDialogAndOpensAHiddenOneAsNew) {
    AttachDevices(2);
    CConnectDlg* first = ClickConnect();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // The dialog opens 200 right of and 100 below the view's top left corner, in screen
    // coordinates.
    const QPoint place = view->mapToGlobal(QPoint(0, 0)) + QPoint(200, 100);
    EXPECT_EQ(first->pos(), place);
    EXPECT_EQ(first->windowTitle(), "Connection Setting");

    // Emptied by hand, so that the two lines found afterwards can only come from a new listing.
    first->m_deviceCombo->clear();
    EXPECT_EQ(ClickConnect(), first) << "visible: focused and listed again";
    EXPECT_EQ(first->m_deviceCombo->count(), 2);

    // Changes the selected line and the position, so the checks after reopening show that both are
    // set anew instead of being kept.
    first->m_deviceCombo->setCurrentIndex(1);
    first->move(place + QPoint(30, 40));
    first->control<QPushButton>(2)->click();
    EXPECT_FALSE(first->isVisible()) << "Cancel hides it";
    EXPECT_EQ(first->result(), platform::IDCANCEL);

    // The hidden one may be inside a box of its own, so it is kept and opened as a new one.
    EXPECT_EQ(ClickConnect(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), place);
    EXPECT_EQ(first->m_deviceCombo->count(), 2);
    EXPECT_EQ(first->m_deviceCombo->currentIndex(), 0);
    // The IDCANCEL left by the Cancel above has been reset as well.
    EXPECT_EQ(first->result(), 0);
    EXPECT_FALSE(frame->IsConnected());
}

} // namespace
