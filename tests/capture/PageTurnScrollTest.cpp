// Page turns rebuild the rows under a short extent and then give the page its extent back: what
// callers read keeps every step, while the scroll bars repaint only where they end changed.
#include "analyser/views/CVeskView.h"
#include "support/CaptureHarness.h"
#include "support/FrameRecords.h"
#include "support/PaintRecorder.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

class PageTurnScrollTest : public ::testing::Test, protected vesk::test::CaptureHarness<CVeskView> {
protected:
    // Narrower and lower than a page, so that both scroll bars show.
    PageTurnScrollTest() : CaptureHarness(QSize(800, 600)) {}

    void SetUp() override {
        for (int k = 0; k < 80; ++k) {
            ASSERT_EQ(view.OnFrameReceived(vesk::test::RxFrame(), DISPLAY_HINT_SHOW), 0);
        }
        PaintPending();
        Horizontal()->setValue(kSideways);
        view.GoToPage(2); // its rows stand where those of the other pages will
        PaintPending();
        ASSERT_TRUE(Horizontal()->isVisible());
        ASSERT_TRUE(Vertical()->isVisible());
        paints.Watch(Horizontal());
        paints.Watch(Vertical());
    }

    static void PaintPending() {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
    }
    QScrollBar* Horizontal() const { return view.horizontalScrollBar(); }
    QScrollBar* Vertical() const { return view.verticalScrollBar(); }

    static constexpr int kSideways = 40;
    vesk::test::PaintRecorder paints;
};

TEST_F(PageTurnScrollTest, TurnsThatEndWhereTheBarsStoodRepaintNeither) {
    const int verticalRange = Vertical()->maximum();
    const struct {
        const char* name;
        PageDirection direction;
        unsigned goTo; // when not 0, "Go" to this page instead of a turn
    } turns[] = {{"previous", PageDirection::Previous, 0},
                 {"next", PageDirection::Next, 0},
                 {"go to 3", PageDirection::Next, 3},
                 {"go to 3 again", PageDirection::Next, 3}};
    for (const auto& [name, direction, goTo] : turns) {
        paints.Clear();
        if (goTo != 0) {
            view.GoToPage(goTo);
        } else {
            view.ChangePage(direction);
        }
        PaintPending();
        EXPECT_EQ(view.GetTotalSize(), QSize(900, 1300)) << name;
        EXPECT_EQ(view.GetScrollPosition(), QPoint(kSideways, 0)) << name;
        EXPECT_EQ(Vertical()->maximum(), verticalRange) << name;
        EXPECT_EQ(paints.Paints(Vertical()), 0) << name;
        EXPECT_EQ(paints.Paints(Horizontal()), 0) << name;
    }
}

TEST_F(PageTurnScrollTest, ATurnWhileScrolledDownGoesBackToTheTopAndRepaintsThatBarOnce) {
    Vertical()->setValue(300);
    PaintPending();
    paints.Clear();
    QSize extentAtTheTop;
    QObject::connect(Vertical(), &QScrollBar::valueChanged, &view, [&](int value) {
        if (value == 0) {
            extentAtTheTop = view.GetTotalSize();
        }
    });
    view.ChangePage(PageDirection::Previous);
    EXPECT_EQ(extentAtTheTop, QSize(900, 50)) << "the short extent took the view to the top";
    PaintPending();
    EXPECT_EQ(view.GetScrollPosition(), QPoint(kSideways, 0));
    EXPECT_EQ(view.GetTotalSize(), QSize(900, 1300));
    EXPECT_EQ(paints.Paints(Vertical()), 1);
    EXPECT_EQ(paints.Paints(Horizontal()), 0);
}

} // namespace
