// The document on its own: store, intake and paging against a view without a window, whose rows
// record what they are asked to show.
#include "analyser/capture/CVeskDoc.h"
#include "support/CVeskDocProbe.h"
#include "support/CaptureHarness.h"
#include "support/FakeView.h"
#include "support/FrameRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vesk::test::FakeRow;
using vesk::test::FakeView;
using vesk::test::Range;
using vesk::test::RxFrame;

class WindowlessDocumentTest : public ::testing::Test,
                               protected vesk::test::CaptureHarness<FakeView> {
protected:
    // Rows as intake places them: the row origin, 850 x 40.
    QRect IntakeRect() const { return QRect(doc.GetRowOrigin(), QSize(850, 40)); }
    void Store(int count) {
        for (int k = 0; k < count; ++k) {
            doc.AddFrame(QRect(), nullptr, RxFrame(0x100 + static_cast<uint32_t>(k)),
                         DISPLAY_HINT_STORE);
        }
    }
    // The page of the last entries, rebuilt as a list mode change rebuilds it.
    void ShowLastPage() {
        doc.ClearDisplayRows();
        doc.BuildDisplayList();
        doc.ShowPage(&view);
    }
    const FakeRow& Row(size_t k) const { return dynamic_cast<const FakeRow&>(*probe.Rows()[k]); }
    std::vector<uint32_t> RowNumbers() const {
        std::vector<uint32_t> numbers;
        for (size_t k = 0; k < probe.Rows().size(); ++k) {
            numbers.push_back(Row(k).number);
        }
        return numbers;
    }
    CVeskDocProbe probe{doc};
};

TEST_F(WindowlessDocumentTest, IndexIntakeAddsRowsUpToAPageThenRefillsThemWithTheNewest) {
    for (uint32_t n = 0; n < FRAMES_PER_PAGE; ++n) {
        const QRect rect = IntakeRect();
        doc.AddFrame(rect, &view, RxFrame(0x100 + n), DISPLAY_HINT_SHOW);
        EXPECT_EQ(Row(n).rect, rect);
        EXPECT_EQ(Row(n).fills, 1);
    }
    EXPECT_EQ(doc.GetRowOrigin(), QPoint(10, 30 + 25 * 50));

    doc.AddFrame(QRect(-7, 0, 850, 40), &view, RxFrame(0x7FF), DISPLAY_HINT_SCROLL);
    EXPECT_EQ(view.rowsMade, 25);
    EXPECT_EQ(doc.GetRowCount(), 25);
    EXPECT_EQ(RowNumbers(), Range(1, 26));
    for (size_t k = 0; k < 25; ++k) {
        EXPECT_EQ(Row(k).refills, 1) << k;
        EXPECT_EQ(Row(k).refillX, -7) << k;
    }
    EXPECT_EQ(Row(24).id, 0x7FFu);
    EXPECT_EQ(Row(24).dataText, QStringLiteral("11"));
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(1, 26));
    EXPECT_EQ(bar.pageCount, QStringLiteral("/2"));
    EXPECT_EQ(bar.rx, 26u);
}

TEST_F(WindowlessDocumentTest, ShownPageStandsAtTheScrolledPlaceAndSetsTheButtons) {
    const struct {
        int entries;
        std::vector<uint32_t> shown;
        std::vector<PageButtons> buttons;
    } cases[] = {
        {0, {}, {PageButtons::None}},
        {25, Range(0, 25), {PageButtons::None}},
        {60, Range(35, 60), {PageButtons::PreviousOnly}},
    };
    view.scrollPosition = QPoint(100, 40);
    for (const auto& c : cases) {
        doc.ClearAll();
        view.buttons.clear();
        Store(c.entries);
        ShowLastPage();
        EXPECT_EQ(RowNumbers(), c.shown) << c.entries;
        EXPECT_EQ(view.buttons, c.buttons) << c.entries;
        for (size_t k = 0; k < c.shown.size(); ++k) {
            EXPECT_EQ(Row(k).rect, QRect(10 - 100, 30 + 50 * static_cast<int>(k), 800, 40));
        }
    }
    // A page in the middle leaves the buttons to the caller.
    view.buttons.clear();
    EXPECT_EQ(doc.PrevPage(&view), 1);
    EXPECT_EQ(RowNumbers(), Range(10, 35));
    EXPECT_TRUE(view.buttons.empty());
    EXPECT_EQ(doc.PrevPage(&view), 0);
    EXPECT_EQ(view.buttons, std::vector<PageButtons>{PageButtons::NextOnly});
    EXPECT_EQ(view.rowsLive, 25) << "each turn replaces the rows";
}

TEST_F(WindowlessDocumentTest, APageTurnFillsTheRowsAtTheSamePlacesAnewInsteadOfMakingNewOnes) {
    Store(60);
    ShowLastPage();
    ASSERT_EQ(view.rowsMade, 25);
    EXPECT_EQ(doc.PrevPage(&view), 1);
    EXPECT_EQ(RowNumbers(), Range(10, 35));
    EXPECT_EQ(view.rowsMade, 25) << "no new row";
    for (size_t k = 0; k < 25; ++k) {
        EXPECT_EQ(Row(k).recycles, 1) << k;
        EXPECT_EQ(Row(k).fills, 2) << k;
    }
    // Scrolled sideways the rows stand elsewhere: the turn makes new ones.
    view.scrollPosition = QPoint(30, 0);
    EXPECT_EQ(doc.NextPage(&view), 0);
    EXPECT_EQ(RowNumbers(), Range(35, 60));
    EXPECT_EQ(view.rowsMade, 50);
    EXPECT_EQ(view.rowsLive, 25);
}

TEST_F(WindowlessDocumentTest, ClearingKeepsCountersModeAndPageCountButDestroysEveryRow) {
    Store(30);
    ShowLastPage();
    ASSERT_EQ(view.rowsLive, 25);

    doc.ClearDisplayRows();
    EXPECT_EQ(view.rowsLive, 0);
    EXPECT_EQ(doc.GetDisplayCount(), 30) << "the lists stay";
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(5, 30));
    doc.SetListMode(LIST_MODE_ID);
    ShowLastPage();
    ASSERT_EQ(view.rowsLive, 25);

    doc.ClearAll();
    EXPECT_EQ(view.rowsLive, 0);
    EXPECT_EQ(doc.GetFrameCount(), 0u);
    EXPECT_EQ(doc.GetDisplayCount(), 0);
    EXPECT_EQ(doc.GetRxCount(), 30u);
    EXPECT_EQ(doc.GetListMode(), LIST_MODE_ID);
    EXPECT_EQ(doc.GetPageCount(), 2);
}

// A row's fill may show a box, whose event loop runs other work before the fill returns.
TEST_F(WindowlessDocumentTest, WorkDuringARowsFillLeavesAConsistentPageAndTouchesNoRowGone) {
    enum class During { Intake, ClearRows, ClearAll };
    const struct {
        During during;
        std::vector<uint32_t> shown;
        int fills;
    } cases[] = {
        // Intake moves the range: the page is built again for the newest entries.
        {During::Intake, Range(36, 61), 1 + 25},
        // The rows go and the range stays: the rest of the page is left unfilled.
        {During::ClearRows, {}, 1},
        // The store goes: nothing is left to show.
        {During::ClearAll, {}, 1},
    };
    for (const auto& c : cases) {
        doc.ClearAll();
        Store(60);
        doc.BuildDisplayList();
        doc.SetPageRange(0, 25);
        int fills = 0;
        view.onShow = [&](const FakeRow&) {
            if (++fills > 1) {
                return;
            }
            switch (c.during) {
            case During::Intake:
                doc.AddFrame(QRect(), &view, RxFrame(0x700), DISPLAY_HINT_STORE);
                break;
            case During::ClearRows:
                doc.ClearDisplayRows();
                break;
            case During::ClearAll:
                doc.ClearAll();
                break;
            }
        };
        doc.RefreshPage(&view);
        view.onShow = nullptr;
        EXPECT_EQ(RowNumbers(), c.shown) << static_cast<int>(c.during);
        EXPECT_EQ(fills, c.fills) << static_cast<int>(c.during);
        EXPECT_EQ(view.rowsLive, static_cast<int>(c.shown.size()));
    }
}

TEST_F(WindowlessDocumentTest, IdListRefreshFindsTheRowShowingTheIdentifierAfterAReorder) {
    doc.SetListMode(LIST_MODE_ID);
    for (uint32_t id : {0xAu, 0xBu, 0xCu}) {
        doc.AddFrame(IntakeRect(), &view, RxFrame(id), DISPLAY_HINT_SHOW);
    }
    probe.ReverseDisplay(); // as a sort leaves it
    doc.RefreshPage(&view);
    ASSERT_EQ(Row(0).id, 0xCu);

    doc.AddFrame(IntakeRect(), &view, RxFrame(0xA), DISPLAY_HINT_SHOW);
    EXPECT_EQ(RowNumbers(), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_EQ(Row(2).refills, 1);
    EXPECT_EQ(Row(0).refills + Row(1).refills, 0);
    EXPECT_EQ(view.rowsMade, 3 + 3) << "a known identifier gets no row of its own";
}

TEST_F(WindowlessDocumentTest, RowsAskedOfNoViewAreCountedAndNeverTouched) {
    for (int k = 0; k < FRAMES_PER_PAGE; ++k) {
        doc.AddFrame(IntakeRect(), nullptr, RxFrame(), DISPLAY_HINT_SHOW);
    }
    EXPECT_EQ(doc.GetRowCount(), 25);
    EXPECT_EQ(doc.GetRowOrigin(), QPoint(10, 30 + 25 * 50));
    doc.AddFrame(IntakeRect(), nullptr, RxFrame(), DISPLAY_HINT_SCROLL);
    doc.SetListMode(LIST_MODE_ID);
    doc.BuildDisplayList();
    doc.AddFrame(IntakeRect(), nullptr, RxFrame(), DISPLAY_HINT_SHOW);
    EXPECT_EQ(doc.GetFrameCount(), 27u);
    EXPECT_EQ(view.rowsMade, 0);
}

} // namespace
