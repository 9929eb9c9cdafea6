/*
 * Exercises the two mistakes that raise an error box: a frame whose data length exceeds eight, and
 * a page number past the last page. The length tests first drive a bare row through SetFrame and
 * UpdateFrame, then send the same kind of frame through the view, so the document stores it and
 * its rows report it. A box recorder stands in for the user and keeps text, caption, icon, buttons
 * and owner. The last test puts its own handler in place to deliver another frame while a box is
 * up.
 */
#include "CaptureFixture.h"

#include "platform/recorders/MessageBoxRecorder.h"

namespace {

// Every box these views show: stop icon, OK, caption "Vesk View".
void ExpectErrorBoxes(const platform::MessageBoxRecorder& boxes, const QStringList& texts,
                      const QWidget* owner) {
    // Comparing the whole list pins the number and order of the boxes. Without it, an empty
    // recorder would pass the loop below unchecked.
    EXPECT_EQ(boxes.texts(), texts);
    for (const platform::MessageBoxRequest& box : boxes.boxes()) {
        EXPECT_EQ(box.caption, QStringLiteral("Vesk View"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Stop);
        EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(box.owner.data(), owner);
    }
}

// A row on a plain parent widget, with no document or view, so a box can only come from the fill
// under test.
class LengthErrorTest : public ::testing::Test {
protected:
    LengthErrorTest() {
        parent.resize(1000, 100);
        parent.show();
        row = new CListSquare;
        row->Create(QRect(10, 30, 800, 40), &parent);
    }
    // The destructor body runs before the members are destroyed, so the row is deleted while its
    // parent still exists.
    ~LengthErrorTest() override { delete row; }
    const CSquare* Cell(CListSquare::Cell cell) const { return row->GetCell(cell); }
    // A first fill with a data length of 9 and what it leaves.
    void ExpectFirstFillOfLengthNine();

    platform::MessageBoxRecorder boxes;
    QWidget parent;
    CListSquare* row = nullptr;
};

TEST_F(LengthErrorTest, FirstFillReportsPacketErrorAndLeavesLengthDataAndTimeEmpty) {
    for (bool recycled : {false, true}) {
        SCOPED_TRACE(recycled ? "a row used again" : "a new row");
        // The second pass compares the complete list of texts again, so the box of the first pass
        // has to go.
        boxes.clear();
        if (recycled) {
            // A row of an earlier page, at the same place, filled anew as a row just made.
            delete row;
            row = new CListSquare;
            row->Create(QRect(10, 30, 800, 40), &parent);
            // This valid fill gives every checked cell content that differs from what is expected
            // later, such as number 3 against 4. Anything Recycle leaves behind then shows up as a
            // failure.
            row->SetFrame(3, FRAME_KIND_VALID | FRAME_KIND_TX, 0x7, 2, QStringLiteral("0A 0B"),
                          QStringLiteral("s"));
            row->Recycle();
        }
        ExpectFirstFillOfLengthNine();
    }
}

// Length 9 is the smallest one refused. Number, identifier and format are already written by then,
// while length, data and time stay empty, no cell has a caption and the row's kind remains 0.
void LengthErrorTest::ExpectFirstFillOfLengthNine() {
    row->SetFrame(4, FRAME_KIND_VALID, 0x321, 9, QStringLiteral("01 02"), QStringLiteral("t"));
    ExpectErrorBoxes(boxes, {QStringLiteral("Packet Error")}, row);
    EXPECT_EQ(Cell(CListSquare::SQ_NO)->GetValue(), QStringLiteral("4"));
    EXPECT_EQ(Cell(CListSquare::SQ_ID)->GetValue(), QStringLiteral("0321"));
    EXPECT_EQ(Cell(CListSquare::SQ_FORMAT)->GetValue(), QStringLiteral("STD DATA"));
    for (CListSquare::Cell c :
         {CListSquare::SQ_DLC, CListSquare::SQ_DATA, CListSquare::SQ_TIMESTAMP}) {
        EXPECT_TRUE(Cell(c)->GetValue().isEmpty()) << c;
    }
    for (int c = 0; c < CListSquare::CELL_COUNT; ++c) {
        const CSquare* cell = Cell(CListSquare::Cell(c));
        EXPECT_TRUE(cell->GetCaption().isEmpty()) << c;
        EXPECT_EQ(cell->GetBkColor(), c == CListSquare::SQ_IO ? 0xE682E6u : 0xFFFFFFu) << c;
    }
    EXPECT_EQ(row->GetKind(), 0);
}

// The refill counterpart: number and format follow the new frame, but length, data, time and kind
// stay those of the last good fill. The row then reads EXT DATA while GetKind still gives the
// standard kind. The spelling of the text matters, as it tells a failed refill from a failed first
// fill.
TEST_F(LengthErrorTest, RefillReportsPavketErrorAndKeepsTheFormerValues) {
    row->SetFrame(4, FRAME_KIND_VALID, 0x321, 2, QStringLiteral("01 02"), QStringLiteral("t"));
    ASSERT_TRUE(boxes.boxes().empty());
    row->UpdateFrame(5, FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0x321, 200, QStringLiteral("x"),
                     QStringLiteral("y"), 10);
    ExpectErrorBoxes(boxes, {QStringLiteral("Pavket Error")}, row);
    EXPECT_EQ(Cell(CListSquare::SQ_NO)->GetValue(), QStringLiteral("5"));
    EXPECT_EQ(Cell(CListSquare::SQ_FORMAT)->GetValue(), QStringLiteral("EXT DATA"));
    EXPECT_EQ(Cell(CListSquare::SQ_DLC)->GetValue(), QStringLiteral("2"));
    EXPECT_EQ(Cell(CListSquare::SQ_DATA)->GetValue(), QStringLiteral("01 02"));
    EXPECT_EQ(Cell(CListSquare::SQ_TIMESTAMP)->GetValue(), QStringLiteral("t"));
    EXPECT_EQ(Cell(CListSquare::SQ_DATA)->GetCaption(), QStringLiteral("DATA"));
    EXPECT_EQ(row->GetKind(), FRAME_KIND_VALID);
}

TEST_F(LengthErrorTest, AFailedRefillOfAnotherKindLaysTheCellsOutForTheNextFill) {
    row->SetFrame(4, FRAME_KIND_VALID, 0x321, 2, QStringLiteral("01 02"), QStringLiteral("t"));
    row->UpdateFrame(5, FRAME_KIND_VALID | FRAME_KIND_REMOTE, 0x321, 9, {}, QStringLiteral("u"),
                     10);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Pavket Error")});
    ASSERT_EQ(row->GetKind(), FRAME_KIND_VALID);
    // This fill has the same kind that the row still reports, so the kind alone does not reveal
    // that a remote frame came between. The positions and the visibility checked below show that
    // the cells are laid out for a data frame again.
    row->UpdateFrame(6, FRAME_KIND_VALID, 0x321, 2, QStringLiteral("03 04"), QStringLiteral("v"),
                     10);
    EXPECT_EQ(row->CellGeometry(CListSquare::SQ_DATA).x(), 10 + 430);
    EXPECT_TRUE(Cell(CListSquare::SQ_DATA)->IsShown());
    EXPECT_EQ(Cell(CListSquare::SQ_DATA)->GetValue(), QStringLiteral("03 04"));
    EXPECT_EQ(row->CellGeometry(CListSquare::SQ_TIMESTAMP).x(), 10 + 640);
    EXPECT_TRUE(Cell(CListSquare::SQ_TIMESTAMP)->IsShown());
}

using LengthErrorIntakeTest = CaptureTest;

TEST_F(LengthErrorIntakeTest, AFrameLongerThanEightBytesIsStoredAndItsRowsReportIt) {
    platform::MessageBoxRecorder boxes;
    Receive(24);
    // Frame 24 takes the 25th and last new row, hence the text of a first fill. Its length is 12
    // but the record carries eight bytes, and those are all the data text shows.
    view.OnFrameReceived(MakeRecord(FRAME_KIND_VALID, 0x9, {1, 2, 3, 4, 5, 6, 7, 8}, 12),
                         DISPLAY_HINT_SHOW);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Packet Error")});
    EXPECT_EQ(LastFrame().m_dataText, QStringLiteral("01 02 03 04 05 06 07 08"));
    // Refills move the frame up the page; each row that takes it reports it.
    boxes.clear();
    // With the page full, each new frame shifts the content up by one row: frame 24 goes from row
    // 24 to row 23, then to row 22. That makes one refill report per received frame.
    Receive(2);
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("Pavket Error"), QStringLiteral("Pavket Error")}));
    // A page that holds the frame still gets all its rows.
    boxes.clear();
    view.ChangePage(PageDirection::Previous);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Packet Error")});
    EXPECT_EQ(doc.GetRowCount(), 25);
}

using PageNumberTest = CaptureTest;

TEST_F(PageNumberTest, APageBeyondTheLastIsReportedAndNothingChanges) {
    const struct {
        int entries;
        unsigned page;
        const char* text;
    } cases[] = {
        {30, 3, "Please enter the value from 1 to 2 (the last page)."},
        {60, 4, "Please enter the value from 1 to 3 (the last page)."},
        {10, 2, "There are only one page that can be displayed."},
        {0, 2, "There are only one page that can be displayed."},
    };
    // At 25 frames a page, 30 entries make 2 pages and 60 make 3. An empty list counts as one
    // page, just like 10 entries.
    for (const auto& c : cases) {
        platform::MessageBoxRecorder boxes;
        doc.ClearAll();
        for (int k = 0; k < c.entries; ++k) {
            doc.AddFrame(QRect(), nullptr, RxFrame(), DISPLAY_HINT_STORE);
        }
        doc.ClearDisplayRows();
        doc.BuildDisplayList();
        doc.ShowPage(&view);
        const std::pair<int, int> before{doc.GetPageFirst(), doc.GetPageEnd()};
        const std::vector<uint32_t> rows = RowNumbers();
        // A value that no case expects, so the "1" checked below must have been written by
        // GoToPage.
        bar.pageNumber = QStringLiteral("9");
        view.GoToPage(c.page);
        ExpectErrorBoxes(boxes, {QLatin1String(c.text)}, &view);
        EXPECT_EQ(bar.pageNumber, QStringLiteral("1"));
        EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), before);
        EXPECT_EQ(RowNumbers(), rows);
    }
}

} // namespace

namespace {

// A box runs an event loop; the library's next frame may be handled inside it.
TEST_F(LengthErrorIntakeTest, AFrameHandledWhileTheBoxIsUpFindsTheStoreComplete) {
    int nested = 0;
    platform::MessageBoxHandler previous =
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest&) {
            // Only the first box delivers a frame. If that frame raised a box too, the handler
            // would not go on feeding itself.
            if (nested++ == 0) {
                EXPECT_EQ(view.OnFrameReceived(RxFrame(0x77), DISPLAY_HINT_SHOW), 0);
            }
            return platform::DefaultAnswer(platform::MsgButtons::Ok);
        });
    Receive(3);
    view.OnFrameReceived(MakeRecord(FRAME_KIND_VALID, 0x9, {}, 9), DISPLAY_HINT_SHOW);
    // Put back before the assertions: a failing ASSERT leaves the test at once, and the handler
    // refers to local variables.
    platform::SetMessageBoxHandler(previous);

    ASSERT_EQ(nested, 1);
    ASSERT_EQ(probe.Frames().size(), 5u);
    // The long frame is number 3 and the nested one number 4, so the long frame was stored and
    // numbered before its row raised the box.
    for (uint32_t n = 0; n < 5; ++n) {
        EXPECT_EQ(probe.Frames()[n]->m_number, n);
    }
    EXPECT_EQ(RowNumbers(), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    for (size_t k = 0; k < RowListSize(); ++k) {
        // Each row has its own slot 50 below the one before, so the nested row was not laid over
        // the row still being filled.
        EXPECT_EQ(Row(k)->y(), 30 + 50 * static_cast<int>(k));
    }
}

} // namespace
