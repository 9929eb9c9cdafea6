#include "CaptureFixture.h"

#include <memory>

namespace {

using StoreTest = CaptureTest;

TEST_F(StoreTest, NewDocumentReservesAFullStoreAndZeroesTheBusStatus) {
    BusStatusRecord counting{};
    counting.rec = 9;
    doc.SetErrorStatus(counting);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_GE(probe.Frames().capacity(), MAX_STORED_FRAMES);
    EXPECT_GE(probe.Display().capacity(), MAX_STORED_FRAMES);
    EXPECT_EQ(doc.GetRowOrigin(), QPoint(10, 30));
    EXPECT_EQ(doc.GetBusStatus().rec, 0);
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(doc.GetListMode(), LIST_MODE_INDEX);
}

TEST_F(StoreTest, ClearAllEmptiesTheStoreButKeepsCountersFilterAndMode) {
    Receive(30);
    probe.AddFilterID(4, 0x200);
    doc.SetListMode(LIST_MODE_ID);
    BusStatusRecord counting{};
    counting.tec = 3;
    doc.SetErrorStatus(counting);

    doc.ClearAll();

    EXPECT_TRUE(probe.Frames().empty());
    EXPECT_TRUE(probe.Display().empty());
    EXPECT_TRUE(probe.IdList().empty());
    EXPECT_TRUE(probe.Rows().empty());
    EXPECT_EQ(doc.GetFrameCount(), 0u);
    EXPECT_EQ(doc.GetRowCount(), 0);
    EXPECT_EQ(doc.GetRowOrigin(), QPoint(10, 30));
    EXPECT_EQ(doc.GetPageFirst(), 0);
    EXPECT_EQ(doc.GetPageEnd(), 0);
    EXPECT_EQ(doc.GetRxCount(), 30u);
    EXPECT_EQ(doc.GetFilterIDCount(), 1);
    EXPECT_EQ(doc.GetListMode(), LIST_MODE_ID);
    EXPECT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.GetBusStatus().tec, 3);
    // The rows are gone from the view, and with them the cells they paint.
    EXPECT_TRUE(view.viewport()->findChildren<CListSquare*>().isEmpty());
}

TEST_F(StoreTest, StandardAndExtendedFramesOfOneValueShareAnIdListEntry) {
    doc.AddFrame(QRect(), nullptr, RxFrame(0x7), DISPLAY_HINT_STORE);
    doc.AddFrame(QRect(), nullptr, MakeRecord(FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0x123),
                 DISPLAY_HINT_STORE);
    EXPECT_EQ(doc.FindIDListEntry(0x123), 1);
    doc.AddFrame(QRect(), nullptr, RxFrame(0x123), DISPLAY_HINT_STORE);
    EXPECT_EQ(doc.FindIDListEntry(0x123), 1);
    EXPECT_EQ(doc.GetIDListCount(), 2);
    EXPECT_EQ(doc.GetIDListFrame(1).m_number, 2u);
    EXPECT_EQ(doc.FindIDListEntry(0x124), -1);
}

TEST_F(StoreTest, ProgressShowsTheFillLevelInTwentieths) {
    const struct {
        uint32_t frames;
        int position;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {49999, 2499}, {50000, 2500}};
    for (const auto& c : cases) {
        probe.SetFrameCount(c.frames);
        probe.SetCounters(5, 6);
        doc.UpdateCounters();
        EXPECT_EQ(frame.progress, c.position) << c.frames;
        EXPECT_EQ(bar.tx, 5u);
        EXPECT_EQ(bar.rx, 6u);
    }
}

TEST_F(StoreTest, BusErrorBitFollowsTheErrorCounters) {
    const struct {
        uint8_t tec, rec, lec;
        bool error;
    } cases[] = {{0, 0, 3, false}, {0, 1, 0, true}, {128, 0, 0, true}, {0, 0, 0, false}};
    for (const auto& c : cases) {
        BusStatusRecord status{};
        status.tec = c.tec;
        status.rec = c.rec;
        status.lec = c.lec;
        status.crcErrors = 77;
        frame.flags = STATUS_CONNECTED | (c.error ? 0 : STATUS_BUS_ERROR);
        const int refreshes = frame.errorViewRefreshes;
        doc.SetErrorStatus(status);
        EXPECT_EQ((frame.flags & STATUS_BUS_ERROR) != 0, c.error)
            << int(c.tec) << "/" << int(c.rec);
        EXPECT_TRUE(frame.flags & STATUS_CONNECTED);
        EXPECT_EQ(frame.errorViewRefreshes, refreshes + 1);
        EXPECT_EQ(doc.GetBusStatus().lec, c.lec);
        EXPECT_EQ(doc.GetBusStatus().crcErrors, 77);
    }
}

TEST_F(StoreTest, WithoutBarAndMainFrameNothingIsWrittenAnywhere) {
    CVeskDoc lone;
    lone.OnNewDocument();
    lone.AddFrame(QRect(), nullptr, RxFrame(), DISPLAY_HINT_STORE);
    lone.SetErrorStatus(BusStatusRecord{1, 1, 0, 0, 0, 0, 0, 0, 0});
    lone.ResetPageNumber(0);
    EXPECT_EQ(lone.GetFrameCount(), 1u);
    EXPECT_EQ(lone.GetBusStatus().tec, 1);
}

TEST(StoreLifetime, RowsOfAViewDestroyedFirstAreNotTouchedAgain) {
    CVeskDoc doc;
    const CVeskDocProbe probe(doc);
    doc.OnNewDocument();
    auto view = std::make_unique<CVeskView>();
    doc.SetView(view.get());
    view->SetDocument(&doc);
    view->OnInitialUpdate();
    for (int k = 0; k < 3; ++k) {
        view->OnFrameReceived(RxFrame(), DISPLAY_HINT_SHOW);
    }
    ASSERT_EQ(probe.Rows().size(), 3u);
    doc.SetView(nullptr);
    view.reset();
    doc.ClearAll();
    EXPECT_TRUE(probe.Rows().empty());
}

} // namespace
