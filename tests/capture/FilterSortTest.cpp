// The document's receive filter and sort: which frames the display list keeps, in which order,
// and what intake shows afterwards.
#include "CaptureFixture.h"

#include <algorithm>

namespace {

// Adds a capture that mixes kinds and identifiers. DisplayIds gives the identifiers in display
// order, for checks where several frames share one identifier and their order among themselves is
// left open.
class FilterSortTest : public CaptureTest {
protected:
    std::vector<uint32_t> DisplayIds() const {
        std::vector<uint32_t> ids;
        for (const CAN_Packet* frame : probe.Display()) {
            ids.push_back(frame->m_id);
        }
        return ids;
    }
    // 0 STD DATA 0x123, 1 STD DATA 0x123 transmitted, 2 STD REMOTE 0x123, 3 EXT DATA 0x123,
    // 4 STD DATA 0x100, 5 STD DATA 0x1FF, 6 STD DATA 0x200, 7 EXT REMOTE 0x1FFFFFFF, 8 STD DATA
    // 0x0FF.
    void StoreMixedCapture() {
        // The order of these calls sets the frame numbers that the expected lists below are
        // written in. A frame inserted in the middle would shift all later ones.
        Store(STD_DATA, 0x123);
        Store(STD_DATA | FRAME_KIND_TX, 0x123);
        Store(STD_REMOTE, 0x123);
        Store(EXT_DATA, 0x123);
        Store(STD_DATA, 0x100);
        Store(STD_DATA, 0x1FF);
        Store(STD_DATA, 0x200);
        Store(EXT_REMOTE, 0x1FFFFFFF);
        Store(STD_DATA, 0x0FF);
    }
};

TEST_F(FilterSortTest, SelectionHidesTheExcludedPairReceivedAndTransmittedAlike) {
    StoreMixedCapture();
    doc.AddFilterID(4, 0x123);
    doc.ApplySelectionFilter();
    EXPECT_EQ(Display(), (std::vector<uint32_t>{2, 3, 4, 5, 6, 7, 8}))
        << "the remote and the extended frame of 0x123 stay";
    // Hidden frames remain in the store with m_visible at 0, which is why a later apply can bring
    // them back.
    EXPECT_EQ(probe.Frames()[0]->m_visible, 0);
    EXPECT_EQ(probe.Frames()[1]->m_visible, 0);
    EXPECT_EQ(probe.Frames()[2]->m_visible, 1);

    doc.ClearFilterIDs();
    EXPECT_EQ(doc.GetFilterIDCount(), 0);
    doc.ApplySelectionFilter();
    EXPECT_EQ(Display(), Range(0, 9)) << "with nothing excluded every frame shows";
    EXPECT_EQ(probe.Frames()[0]->m_visible, 1);
}

TEST_F(FilterSortTest, SelectionInTheIdListChoosesFromTheIdList) {
    StoreMixedCapture();
    doc.SetListMode(LIST_MODE_ID);
    doc.BuildDisplayList();
    doc.AddFilterID(7, 0x1FFFFFFF);
    doc.AddFilterID(4, 0x100);
    // The identifier list holds frames 3 to 8, and the two exclusions remove 7 and 4. Frames 0 to
    // 2 are missing for another reason: frame 3 replaced them as the newest of 0x123.
    doc.ApplySelectionFilter();
    // One entry per identifier value, the newest: 0x123 is the extended data frame 3.
    EXPECT_EQ(Display(), (std::vector<uint32_t>{3, 5, 6, 8}));
}

// In the first case frames 4 and 5 sit exactly on the bounds 0x100 and 0x1FF, while 0x200 and
// 0x0FF fall just outside. A range counts only if its type bit is set, so the wide extended range
// there admits nothing. A reversed range, 0x1FF to 0x100, matches no frame, and type 0 hides
// everything.
TEST_F(FilterSortTest, RangesAreInclusiveAndPerType) {
    StoreMixedCapture();
    const struct {
        uint8_t type;
        uint32_t stdFrom, stdTo, extFrom, extTo;
        std::vector<uint32_t> shown;
    } rows[] = {
        {RANGE_FILTER_STANDARD, 0x100, 0x1FF, 0, 0x1FFFFFFF, {0, 1, 2, 4, 5}},
        {RANGE_FILTER_EXTENDED, 0, 0x7FF, 0x124, 0x1FFFFFFF, {7}},
        {RANGE_FILTER_STANDARD | RANGE_FILTER_EXTENDED, 0x200, 0x200, 0, 0x123, {3, 6}},
        {RANGE_FILTER_STANDARD | RANGE_FILTER_EXTENDED, 0x1FF, 0x100, 0, 0x1FFFFFFF, {3, 7}},
        {0, 0, 0x7FF, 0, 0x1FFFFFFF, {}},
    };
    for (const auto& row : rows) {
        // Nothing is reset between the cases. The second leaves only frame 7 visible, yet the
        // third shows 3 and 6, so each call judges the whole store and not the previous result.
        doc.ApplyRangeFilter(row.type, row.stdFrom, row.stdTo, row.extFrom, row.extTo);
        EXPECT_EQ(Display(), row.shown) << "type " << int{row.type};
        for (const auto& frame : probe.Frames()) {
            const bool shown = std::count(row.shown.begin(), row.shown.end(), frame->m_number) != 0;
            EXPECT_EQ(frame->m_visible, shown ? 1 : 0);
        }
    }
    // The range filter takes the whole store, even in the ID list.
    doc.SetListMode(LIST_MODE_ID);
    doc.ApplyRangeFilter(RANGE_FILTER_STANDARD, 0x123, 0x123, 0, 0);
    EXPECT_EQ(Display(), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(FilterSortTest, FiltersSelectTheLastPageAndLeaveAnEmptyStoreAlone) {
    for (uint32_t n = 0; n < 60; ++n) {
        Store(STD_DATA, 0x100 + n % 2);
    }
    doc.AddFilterID(4, 0x101);
    doc.ApplySelectionFilter();
    // Half of the 60 frames remain, and the last 25 of those 30 entries run from 5 up to, but not
    // including, 30.
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(5, 30));

    doc.ClearAll();
    // An arbitrary range that neither filter would compute; it survives only if both leave the
    // page alone when the store is empty.
    doc.SetPageRange(3, 7);
    doc.ApplySelectionFilter();
    doc.ApplyRangeFilter(0, 0, 0, 0, 0);
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(3, 7));
}

TEST_F(FilterSortTest, SortReordersOnlyTheDisplayList) {
    StoreMixedCapture();
    doc.SortFrames(SORT_NUMBER_DESC);
    EXPECT_EQ(Display(), (std::vector<uint32_t>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    doc.SortFrames(SORT_NUMBER_ASC);
    EXPECT_EQ(Display(), Range(0, 9));
    doc.SortFrames(SORT_ID_ASC);
    // Four frames share 0x123, so the identifiers are compared here and not the frame numbers.
    EXPECT_EQ(DisplayIds(), (std::vector<uint32_t>{0x0FF, 0x100, 0x123, 0x123, 0x123, 0x123, 0x1FF,
                                                   0x200, 0x1FFFFFFF}));
    doc.SortFrames(SORT_ID_DESC);
    EXPECT_EQ(DisplayIds().front(), 0x1FFFFFFFu);
    EXPECT_EQ(DisplayIds().back(), 0x0FFu);
    const std::vector<uint32_t> sorted = Display();
    doc.SortFrames(0);
    doc.SortFrames(5);
    EXPECT_EQ(Display(), sorted) << "other codes change nothing";
    for (uint32_t n = 0; n < 9; ++n) {
        EXPECT_EQ(probe.Frames()[n]->m_number, n) << "the store keeps its arrival order";
    }

    // Sorting a filtered list keeps the filter.
    doc.ApplyRangeFilter(RANGE_FILTER_EXTENDED, 0, 0, 0, 0x1FFFFFFF);
    // Nine frames are stored but two are listed. The sort works on the display list as it stands
    // and does not build it again from the store.
    doc.SortFrames(SORT_NUMBER_DESC);
    EXPECT_EQ(Display(), (std::vector<uint32_t>{7, 3}));
}

TEST_F(FilterSortTest, AFrameReceivedAfterAFilterNeverShowsTheFramesItHid) {
    for (uint32_t n = 0; n < 60; ++n) {
        Store(STD_DATA, 0x100 + n % 2);
    }
    doc.AddFilterID(4, 0x101);
    doc.ApplySelectionFilter();
    // The old rows go first, then the range is set, then the page is built from it. The result is
    // 25 filled rows, so the next frame has to refill rows instead of adding one.
    doc.ClearDisplayRows();
    doc.SetPageRange(0, FRAMES_PER_PAGE);
    doc.ShowPage(&view);
    ASSERT_EQ(probe.Rows().size(), 25u);

    // Intake adds the new frame as it comes, but the rows refill from the display list.
    ASSERT_EQ(view.OnFrameReceived(RxFrame(0x101), DISPLAY_HINT_SHOW), 0);
    std::vector<uint32_t> numbers = RowNumbers();
    EXPECT_EQ(numbers.back(), 60u);
    numbers.pop_back();
    for (const uint32_t n : numbers) {
        EXPECT_EQ(n % 2, 0u) << "frame " << n << " is one the filter hid";
    }
    // The list holds the 30 even numbers 0 to 58 and then frame 60. Its last 25 of 31 entries
    // start at index 6, which is frame 12.
    EXPECT_EQ(numbers.front(), 12u);
}

} // namespace
