#include "CaptureFixture.h"

#include <memory>

namespace {

using StoreTest = CaptureTest;

TEST_F(StoreTest, NewDocumentReservesAFullStoreAndZeroesTheBusStatus) {
    doc.m_busStatus.rec = 9;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_GE(doc.m_frames.capacity(), MAX_STORED_FRAMES);
    EXPECT_GE(doc.m_display.capacity(), MAX_STORED_FRAMES);
    EXPECT_EQ(doc.GetRowOrigin(), QPoint(10, 30));
    EXPECT_EQ(doc.m_busStatus.rec, 0);
    EXPECT_EQ(doc.m_pageCount, 1);
    EXPECT_EQ(doc.GetListMode(), LIST_MODE_INDEX);
}

TEST_F(StoreTest, ClearAllEmptiesTheStoreButKeepsCountersFilterAndMode) {
    Receive(30);
    doc.m_filterIds.push_back(std::make_unique<CAN_Packet_ID>(4, 0x200));
    doc.SetListMode(LIST_MODE_ID);
    doc.m_busStatus.tec = 3;

    doc.ClearAll();

    EXPECT_TRUE(doc.m_frames.empty());
    EXPECT_TRUE(doc.m_display.empty());
    EXPECT_TRUE(doc.m_idList.empty());
    EXPECT_TRUE(doc.m_rows.empty());
    EXPECT_EQ(doc.m_frameCount, 0u);
    EXPECT_EQ(doc.GetRowCount(), 0);
    EXPECT_EQ(doc.GetRowOrigin(), QPoint(10, 30));
    EXPECT_EQ(doc.m_pageFirst, 0);
    EXPECT_EQ(doc.m_pageEnd, 0);
    EXPECT_EQ(doc.m_rxCount, 30u);
    EXPECT_EQ(doc.GetFilterIDCount(), 1);
    EXPECT_EQ(doc.GetListMode(), LIST_MODE_ID);
    EXPECT_EQ(doc.m_pageCount, 2);
    EXPECT_EQ(doc.m_busStatus.tec, 3);
    // The rows are gone from the view, cells included.
    EXPECT_TRUE(view.viewport()->findChildren<CSquare*>().isEmpty());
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
        doc.m_frameCount = c.frames;
        doc.m_txCount = 5;
        doc.m_rxCount = 6;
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
        EXPECT_EQ(doc.m_busStatus.lec, c.lec);
        EXPECT_EQ(doc.m_busStatus.crcErrors, 77);
    }
}

TEST_F(StoreTest, WithoutBarAndMainFrameNothingIsWrittenAnywhere) {
    CVeskDoc lone;
    lone.OnNewDocument();
    lone.AddFrame(QRect(), nullptr, RxFrame(), DISPLAY_HINT_STORE);
    lone.SetErrorStatus(BusStatusRecord{1, 1, 0, 0, 0, 0, 0, 0, 0});
    lone.ResetPageNumber(0);
    EXPECT_EQ(lone.m_frameCount, 1u);
    EXPECT_EQ(lone.m_busStatus.tec, 1);
}

TEST(StoreLifetime, RowsOfAViewDestroyedFirstAreNotTouchedAgain) {
    CVeskDoc doc;
    doc.OnNewDocument();
    auto view = std::make_unique<CVeskView>();
    doc.SetView(view.get());
    view->SetDocument(&doc);
    view->OnInitialUpdate();
    for (int k = 0; k < 3; ++k) {
        view->OnFrameReceived(RxFrame(), DISPLAY_HINT_SHOW);
    }
    ASSERT_EQ(doc.m_rows.size(), 3u);
    doc.SetView(nullptr);
    view.reset();
    doc.ClearAll();
    EXPECT_TRUE(doc.m_rows.empty());
}

} // namespace
