// The sort through its dialog, as a user drives it.
#include "ToolsFixture.h"

#include "analyser/tools/CSortDlg.h"

#include <QComboBox>

#include <algorithm>

namespace {

using platform::IDCANCEL;
using platform::IDOK;

class SortDlgTest : public ToolsTest {
protected:
    // 60 frames: identifiers 0x200 down to 0x1C5, every third one extended.
    SortDlgTest() {
        for (uint32_t n = 0; n < 60; ++n) {
            Store(n % 3 == 0 ? EXT_DATA : STD_DATA, 0x200 - n);
        }
        ShowLastPage();
    }

    void Sort(int key, int order, int button = IDOK) {
        CSortDlg dlg(doc, view);
        dlg.Create();
        dlg.m_keyCombo->setCurrentIndex(key);
        dlg.m_orderCombo->setCurrentIndex(order);
        Click(dlg, button);
        EXPECT_EQ(dlg.result(), button);
    }
};

TEST_F(SortDlgTest, OpensWithNumberAndAscending) {
    CSortDlg dlg(doc, view);
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "Sorting Setup");
    EXPECT_EQ(dlg.m_keyCombo->currentText(), "No.");
    EXPECT_EQ(dlg.m_orderCombo->currentText(), "Ascending");
    EXPECT_EQ(dlg.m_keyCombo->itemText(1), "ID");
    EXPECT_EQ(dlg.m_orderCombo->itemText(1), "Descending");
    EXPECT_EQ(dlg.m_keyCombo->count(), 2);
    EXPECT_EQ(dlg.m_orderCombo->count(), 2);
}

TEST_F(SortDlgTest, NumberDescendingPutsTheNewestFirstAndAscendingRestoresArrival) {
    ASSERT_EQ(RowNumbers(), Range(35, 60));
    Sort(0, 1);
    EXPECT_EQ(Display().front(), 59u);
    // The same page positions of the reordered list: entries 35 to 59.
    std::vector<uint32_t> newestLast = Range(0, 25);
    std::reverse(newestLast.begin(), newestLast.end());
    EXPECT_EQ(RowNumbers(), newestLast);
    Sort(0, 0);
    EXPECT_EQ(Display(), Range(0, 60));
    EXPECT_EQ(RowNumbers(), Range(35, 60));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(SortDlgTest, IdAscendingOrdersByValueWhateverTheFormat) {
    Store(STD_DATA, 0x1D0); // the same value as extended frame 48
    Sort(1, 0);
    for (size_t k = 1; k < probe.Display().size(); ++k) {
        EXPECT_LE(probe.Display()[k - 1]->m_id, probe.Display()[k]->m_id);
    }
    EXPECT_EQ(probe.Display().front()->m_id, 0x1C5u);
    Sort(1, 1);
    EXPECT_EQ(probe.Display().front()->m_id, 0x200u);
    for (uint32_t n = 0; n < 60; ++n) {
        EXPECT_EQ(probe.Frames()[n]->m_number, n) << "the store keeps its order";
    }
}

TEST_F(SortDlgTest, SortingAFilteredListKeepsTheFilter) {
    doc.ApplyRangeFilter(RANGE_FILTER_EXTENDED, 0, 0, 0, 0x1FFFFFFF);
    Sort(0, 1);
    EXPECT_EQ(doc.GetDisplayCount(), 20);
    EXPECT_EQ(Display().front(), 57u);
    EXPECT_EQ(Display().back(), 0u);
}

TEST_F(SortDlgTest, CancelLeavesTheListAndTheViewAlone) {
    Sort(1, 1, IDCANCEL);
    EXPECT_EQ(Display(), Range(0, 60));
    EXPECT_EQ(RowNumbers(), Range(35, 60));
}

TEST_F(SortDlgTest, AnEmptyListRedrawsAnEmptyPage) {
    doc.ClearAll();
    Sort(1, 0);
    EXPECT_TRUE(probe.Display().empty());
    EXPECT_TRUE(probe.Rows().empty());
    EXPECT_FALSE(view.m_btnNextPage->isEnabled());
}

} // namespace
