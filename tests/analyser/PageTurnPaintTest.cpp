// Page turns set the page buttons of the view and of the control bar more than once on their
// way; a button repaints only when it ends in another state than it started in.
#include "AnalyserFixture.h"

#include "support/PaintRecorder.h"

#include <array>

using namespace vesk::test;

namespace {

class PageTurnPaintTest : public AnalyserFixture {
protected:
    void SetUp() override {
        AnalyserFixture::SetUp();
        frame->resize(1100, 1700); // the whole page in sight, down to "Next Frames"
        WaitForBar();
        Connect();
        InjectFrames(60); // three pages, the last one shown
    }

    // Previous and Next of the view, then of the bar.
    std::array<QPushButton*, 4> Buttons() const {
        return {view->m_btnPrevPage.data(), view->m_btnNextPage.data(), bar->m_btnPrevPage,
                bar->m_btnNextPage};
    }
    std::array<bool, 4> Enabled() const {
        std::array<bool, 4> enabled{};
        for (size_t k = 0; k < enabled.size(); ++k) {
            enabled[k] = Buttons()[k]->isEnabled();
        }
        return enabled;
    }
    std::array<int, 4> Paints(const PaintRecorder& paints) const {
        std::array<int, 4> counts{};
        for (size_t k = 0; k < counts.size(); ++k) {
            counts[k] = paints.Paints(Buttons()[k]);
        }
        return counts;
    }
    static void PaintPending() {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(PageTurnPaintTest, PageButtonsRepaintOnlyWhenATurnLeavesThemChanged) {
    PaintRecorder paints;
    for (QPushButton* button : Buttons()) {
        paints.Watch(button);
    }
    PaintPending();
    ASSERT_FALSE(view->m_btnNextPage->visibleRegion().isEmpty());
    const struct {
        const char* name;
        PageDirection direction;
        std::array<bool, 4> enabled;
        std::array<int, 4> paints;
    } turns[] = {
        {"next on the last page", PageDirection::Next, {true, false, true, false}, {0, 0, 0, 0}},
        {"previous to the middle", PageDirection::Previous, {true, true, true, true}, {0, 1, 0, 1}},
        {"previous to the first",
         PageDirection::Previous,
         {false, true, false, true},
         {1, 0, 1, 0}},
        {"previous on the first",
         PageDirection::Previous,
         {false, true, false, true},
         {0, 0, 0, 0}},
        {"next to the middle", PageDirection::Next, {true, true, true, true}, {1, 0, 1, 0}},
        {"next to the last", PageDirection::Next, {true, false, true, false}, {0, 1, 0, 1}},
    };
    for (const auto& turn : turns) {
        paints.Clear();
        view->ChangePage(turn.direction);
        PaintPending();
        EXPECT_EQ(Enabled(), turn.enabled) << turn.name;
        EXPECT_EQ(Paints(paints), turn.paints) << turn.name;
    }
}

} // namespace
