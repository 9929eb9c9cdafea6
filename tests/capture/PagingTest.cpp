#include "CaptureFixture.h"

#include "platform/dialog/MessageBox.h"

#include <QScrollBar>

namespace {

// Page buttons of view and bar: (previous, next). The bar's must always match the view's.
struct Buttons {
    bool previous;
    bool next;
    bool operator==(const Buttons&) const = default;
};

class PagingTest : public CaptureTest {
protected:
    // `count` frames in the store and the page rebuilt as a list mode change rebuilds it.
    void Fill(int count) {
        for (int k = 0; k < count; ++k) {
            doc.AddFrame(QRect(), nullptr, RxFrame(static_cast<uint32_t>(k)), DISPLAY_HINT_STORE);
        }
        view.UpdateScrollSizes(ScrollCode::RebuildFromTop);
        doc.ClearDisplayRows();
        doc.BuildDisplayList();
        doc.ShowPage(&view);
        view.UpdateScrollSizes(ScrollCode::PageFromTop);
    }
    Buttons ViewButtons() {
        const Buttons shown{view.m_btnPrevPage->isEnabled(), view.m_btnNextPage->isEnabled()};
        EXPECT_EQ(bar.enabled[ID_PREV_PAGE], shown.previous);
        EXPECT_EQ(bar.enabled[ID_NEXT_PAGE], shown.next);
        return shown;
    }
    std::pair<int, int> PageRange() const { return {doc.GetPageFirst(), doc.GetPageEnd()}; }
};

TEST_F(PagingTest, TheLastPageIsShownAfterARebuild) {
    const struct {
        int entries;
        std::pair<int, int> range;
        int pages;
        Buttons buttons;
    } cases[] = {
        {0, {0, 0}, 1, {false, false}},   {25, {0, 25}, 1, {false, false}},
        {26, {1, 26}, 2, {true, false}},  {51, {26, 51}, 3, {true, false}},
        {60, {35, 60}, 3, {true, false}},
    };
    for (const auto& c : cases) {
        doc.ClearAll();
        bar.enabled.clear();
        view.EnablePageButtons(PageButtons::Both);
        Fill(c.entries);
        EXPECT_EQ(PageRange(), c.range) << c.entries;
        EXPECT_EQ(doc.GetPageCount(), c.pages) << c.entries;
        EXPECT_EQ(bar.pageCount, QStringLiteral("/%1").arg(c.pages));
        EXPECT_EQ(ViewButtons(), c.buttons) << c.entries;
        EXPECT_EQ(RowNumbers(), Range(static_cast<uint32_t>(c.range.first),
                                      static_cast<uint32_t>(c.range.second)));
    }
}

TEST_F(PagingTest, RowsOfAPageStandFromTheTopAtFiftyPixelSteps) {
    Fill(30);
    ASSERT_EQ(RowListSize(), 25u);
    for (int k : {0, 1, 24}) {
        EXPECT_EQ(Row(static_cast<size_t>(k))->RowRect(), QRect(10, 30 + 50 * k, 800, 40));
    }
    // Cells lie over the row and reach 40 pixels beyond its 800.
    EXPECT_EQ(Row(24)->CellGeometry(CListSquare::SQ_TIMESTAMP),
              QRect(10 + 640, 30 + 50 * 24 + 4, 200, 32));
    EXPECT_EQ(Row(24)->parentWidget(), view.viewport());
    EXPECT_EQ(view.GetTotalSize(), QSize(900, 1300));
    EXPECT_EQ(view.m_btnNextPage->geometry().topLeft(), QPoint(0, 1280));
    EXPECT_EQ(view.m_btnPrevPage->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(PagingTest, PreviousAndNextWalkThePagesAndStopAtTheEnds) {
    constexpr PageDirection kPrevious = PageDirection::Previous;
    constexpr PageDirection kNext = PageDirection::Next;
    const struct {
        int entries;
        PageDirection direction;
        std::pair<int, int> range;
        Buttons buttons;
    } steps[] = {
        {26, kPrevious, {0, 25}, {false, true}}, {26, kPrevious, {0, 25}, {false, true}},
        {26, kNext, {1, 26}, {true, false}},     {26, kNext, {1, 26}, {true, false}},
        {60, kPrevious, {10, 35}, {true, true}}, {60, kPrevious, {0, 25}, {false, true}},
        {60, kNext, {25, 50}, {true, true}},     {60, kNext, {35, 60}, {true, false}},
    };
    int filled = -1;
    for (const auto& s : steps) {
        if (s.entries != filled) {
            doc.ClearAll();
            Fill(s.entries);
            filled = s.entries;
        }
        view.ChangePage(s.direction);
        EXPECT_EQ(PageRange(), s.range) << s.entries << " dir " << static_cast<int>(s.direction);
        EXPECT_EQ(ViewButtons(), s.buttons)
            << s.entries << " dir " << static_cast<int>(s.direction);
        EXPECT_EQ(RowNumbers(), Range(static_cast<uint32_t>(s.range.first),
                                      static_cast<uint32_t>(s.range.second)));
        EXPECT_EQ(view.GetTotalSize(), QSize(900, 1300));
    }
}

TEST_F(PagingTest, PageTurnsReportWhetherAFurtherPageExists) {
    Fill(60);
    EXPECT_EQ(doc.NextPage(&view), 0);
    EXPECT_EQ(PageRange(), std::make_pair(35, 60));
    EXPECT_EQ(doc.PrevPage(&view), 1);
    EXPECT_EQ(doc.PrevPage(&view), 0);
    EXPECT_EQ(doc.PrevPage(&view), 0);
    EXPECT_EQ(PageRange(), std::make_pair(0, 25));
    EXPECT_EQ(doc.NextPage(&view), 1);
}

TEST_F(PagingTest, GoToPageCountsFromOneAndKeepsTheLastPageFull) {
    const struct {
        int entries;
        unsigned page;
        std::pair<int, int> range;
        Buttons buttons;
    } cases[] = {
        {51, 3, {26, 51}, {true, false}}, {51, 2, {25, 50}, {true, true}},
        {51, 1, {0, 25}, {false, true}},  {30, 2, {5, 30}, {true, false}},
        {30, 0, {0, 25}, {false, true}},
    };
    for (const auto& c : cases) {
        doc.ClearAll();
        Fill(c.entries);
        bar.pageNumber = QStringLiteral("7");
        view.GoToPage(c.page);
        EXPECT_EQ(PageRange(), c.range) << c.entries << " page " << c.page;
        EXPECT_EQ(ViewButtons(), c.buttons) << c.entries << " page " << c.page;
        EXPECT_EQ(RowNumbers(), Range(static_cast<uint32_t>(c.range.first),
                                      static_cast<uint32_t>(c.range.second)));
        EXPECT_EQ(bar.pageNumber, QLatin1String(c.page == 0 ? "1" : "7"));
    }
}

TEST_F(PagingTest, AFrameArrivingDuringARowsBoxLeavesOneFullConsistentPage) {
    for (uint32_t k = 0; k < 60; ++k) {
        doc.AddFrame(QRect(), nullptr, MakeRecord(FRAME_KIND_VALID, k, {1}, k == 3 ? 9 : 1),
                     DISPLAY_HINT_STORE);
    }
    int boxes = 0;
    const platform::MessageBoxHandler previous =
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest&) {
            // The box's event loop hands a frame to intake.
            if (++boxes == 1) {
                EXPECT_EQ(view.OnFrameReceived(RxFrame(0x700), DISPLAY_HINT_SHOW), 0);
            }
            return platform::IDOK;
        });
    view.GoToPage(1);
    platform::SetMessageBoxHandler(previous);

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(RowListSize(), 25u);
    EXPECT_EQ(doc.GetRowCount(), 25);
    EXPECT_EQ(PageRange(), std::make_pair(36, 61)) << "intake moved to the newest frames";
    EXPECT_EQ(RowNumbers(), Range(36, 61));
}

TEST_F(PagingTest, ClickingTheViewsButtonsTurnsThePage) {
    Fill(60);
    view.m_btnPrevPage->click();
    EXPECT_EQ(PageRange(), std::make_pair(10, 35));
    view.m_btnNextPage->click();
    EXPECT_EQ(PageRange(), std::make_pair(35, 60));
}

TEST_F(PagingTest, IdListModeShowsTheFrameEachIdentifierNames) {
    for (uint32_t id : {0xA, 0xB, 0xA, 0xC, 0xB}) {
        doc.AddFrame(QRect(), nullptr, RxFrame(id), DISPLAY_HINT_STORE);
    }
    doc.SetListMode(LIST_MODE_ID);
    doc.BuildDisplayList();
    ASSERT_EQ(doc.GetDisplayCount(), 3);
    EXPECT_EQ(probe.Display()[0]->m_number, 2u);
    EXPECT_EQ(probe.Display()[1]->m_number, 4u);
    EXPECT_EQ(probe.Display()[2]->m_number, 3u);
    EXPECT_EQ(PageRange(), std::make_pair(0, 3));
}

TEST_F(PagingTest, ScrollCodesSetTheExtentAndResetOrKeepThePosition) {
    view.resize(500, 400);
    const struct {
        ScrollCode code;
        QSize extent;
        bool keepsPosition;
    } cases[] = {{ScrollCode::PageFromTop, {900, 1300}, false},
                 {ScrollCode::RebuildFromTop, {900, 50}, false},
                 {ScrollCode::Page, {900, 1300}, true},
                 {ScrollCode::Rebuild, {900, 50}, true}};
    for (const auto& c : cases) {
        view.UpdateScrollSizes(ScrollCode::Page);
        view.horizontalScrollBar()->setValue(100);
        view.verticalScrollBar()->setValue(200);
        view.UpdateScrollSizes(c.code);
        EXPECT_EQ(view.GetTotalSize(), c.extent) << static_cast<int>(c.code);
        EXPECT_EQ(view.GetScrollPosition().x(), c.keepsPosition ? 100 : 0)
            << static_cast<int>(c.code);
    }
    // A shorter extent than the client leaves nothing to scroll vertically.
    EXPECT_EQ(view.GetScrollPosition().y(), 0);
    view.UpdateScrollSizes(static_cast<ScrollCode>(9));
    EXPECT_EQ(view.GetTotalSize(), QSize(900, 50));
}

TEST_F(PagingTest, RowsOfAPageBuiltWhileScrolledSidewaysStandAtTheScrolledPlace) {
    view.resize(500, 400);
    Fill(30);
    view.horizontalScrollBar()->setValue(100);
    EXPECT_EQ(Row(0)->geometry().topLeft(), QPoint(-90, 30));
    view.ChangePage(PageDirection::Previous);
    EXPECT_EQ(Row(0)->geometry().topLeft(), QPoint(-90, 30));
    view.horizontalScrollBar()->setValue(0);
    EXPECT_EQ(Row(0)->geometry().topLeft(), QPoint(10, 30));
}

TEST_F(PagingTest, PageButtonsTakeTheClientWidthButNoLessThan900) {
    const struct {
        int client;
        int width;
    } cases[] = {{700, 900}, {889, 900}, {890, 890}, {895, 895}, {1200, 1200}};
    for (const auto& c : cases) {
        view.OnSize(0, c.client, 400);
        EXPECT_EQ(view.m_btnPrevPage->width(), c.width) << c.client;
        EXPECT_EQ(view.m_btnNextPage->width(), c.width) << c.client;
        EXPECT_EQ(view.m_btnNextPage->height(), 20);
        EXPECT_EQ(view.m_btnNextPage->y(), 1280);
    }
    view.resize(1300, 600);
    EXPECT_EQ(view.m_btnNextPage->width(), view.viewport()->width());
}

TEST(PagingWithoutDocument, ViewOperationsDoNothing) {
    CVeskView view;
    view.OnInitialUpdate();
    view.m_btnNextPage->setEnabled(true);
    view.EnablePageButtons(PageButtons::None);
    view.ChangePage(PageDirection::Next);
    view.GoToPage(3);
    EXPECT_TRUE(view.m_btnNextPage->isEnabled());
}

} // namespace
