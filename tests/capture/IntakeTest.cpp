/*
 * Follows a received frame from the view into the document: the status bits and counters it moves,
 * the texts built from its data and time, and the rows and page range that result. The show hint
 * updates rows at once, while the store hint leaves a full page as it is. The index list has one
 * row per frame up to 25 and then refills them. The identifier list has one row per identifier,
 * and stored frames refresh it only after a gap. A full store and a view without a document answer
 * with their own return codes.
 */
#include "CaptureFixture.h"

#include <algorithm>

namespace {

using IntakeTest = CaptureTest;

// The bit is left out on the first frame of each group: received frames 1 and 5, transmitted
// frames 1 and 3.
TEST_F(IntakeTest, ActivityBitsSkipEveryFourthReceivedAndEverySecondTransmittedFrame) {
    const struct {
        uint8_t kind;
        uint8_t bit;
        std::vector<bool> pattern;
    } cases[] = {
        {FRAME_KIND_VALID, STATUS_RX_ACTIVITY, {false, true, true, true, false, true}},
        {FRAME_KIND_VALID | FRAME_KIND_TX, STATUS_TX_ACTIVITY, {false, true, false, true}},
    };
    for (const auto& c : cases) {
        doc.ResetCounters();
        for (size_t n = 0; n < c.pattern.size(); ++n) {
            // Cleared before each frame, or a bit set by the previous one would hide a skip.
            frame.flags = 0;
            view.OnFrameReceived(MakeRecord(c.kind, 0x10), DISPLAY_HINT_STORE);
            EXPECT_EQ(frame.flags, c.pattern[n] ? c.bit : 0) << "frame " << n + 1;
        }
    }
    // The six received frames of the first case are gone from the count, since the counters were
    // reset before the four transmitted ones.
    EXPECT_EQ(bar.tx, 4u);
    EXPECT_EQ(bar.rx, 0u);
}

TEST_F(IntakeTest, DataTextShowsAtMostEightBytesAndNoneOfARemoteFrame) {
    const struct {
        uint8_t kind;
        std::initializer_list<uint8_t> bytes;
        int dlc;
        const char* text;
    } cases[] = {
        {FRAME_KIND_VALID, {0x01, 0xA0, 0xFF}, 3, "01 A0 FF"},
        {FRAME_KIND_VALID, {0x01, 0xA0, 0xFF}, 0, ""},
        {FRAME_KIND_VALID | FRAME_KIND_REMOTE, {1, 2, 3, 4, 5, 6, 7, 8}, 8, ""},
        {FRAME_KIND_VALID | FRAME_KIND_EXTENDED,
         {0, 0x0F, 0xF0, 3, 4, 5, 6, 0x7E},
         8,
         "00 0F F0 03 04 05 06 7E"},
        {FRAME_KIND_VALID, {1, 2, 3, 4, 5, 6, 7, 8}, 15, "01 02 03 04 05 06 07 08"},
        {FRAME_KIND_VALID, {1, 2, 3, 4, 5, 6, 7, 8}, 255, "01 02 03 04 05 06 07 08"},
    };
    // The text covers the smaller of the length and eight bytes, so length 0 gives no text
    // although the record has bytes. The stored length is not cut: 15 and 255 are kept as they
    // came.
    for (const auto& c : cases) {
        CanFrameRecord record = MakeRecord(c.kind, 0x55, c.bytes, c.dlc);
        // Bytes behind the data field must never reach the frame.
        std::fill(std::begin(record.filler2), std::end(record.filler2), uint8_t{0xEE});
        doc.AddFrame(QRect(), nullptr, record, DISPLAY_HINT_STORE);
        const CAN_Packet& stored = *probe.Frames().back();
        EXPECT_EQ(stored.m_dataText, QString::fromLatin1(c.text)) << c.dlc;
        EXPECT_EQ(stored.m_dlc, c.dlc);
        // No record above uses 0xEE as data, so a single one in the frame would come from the
        // filler.
        EXPECT_EQ(std::count(stored.m_data.begin(), stored.m_data.end(), 0xEE), 0);
    }
}

// The upper 32 bits hold seconds and the lower 32 microseconds. 3725 seconds give 62:05, as
// minutes run on without hours. Seconds wrap at 65536: 65535 still shows 1092:15, 65536 shows
// 00:00, and 65536 + 61 shows 01:01.
TEST_F(IntakeTest, TimeTextCountsMinutesSecondsMillisecondsAndMicroseconds) {
    const auto stamp = [](uint64_t seconds, uint64_t micros) {
        return seconds << 32 | micros;
    };
    const struct {
        uint64_t timestamp;
        const char* text;
    } cases[] = {
        {0, "00:00  000.000"},
        {stamp(3725, 123456), "62:05  123.456"},
        {stamp(65536, 7000), "00:00  007.000"},
        {stamp(65536 + 61, 5), "01:01  000.005"},
        {stamp(65535, 999999), "1092:15  999.999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CVeskDoc::FormatTimestamp(c.timestamp), QString::fromLatin1(c.text));
    }
    doc.AddFrame(QRect(), nullptr, MakeRecord(FRAME_KIND_VALID, 1, {}, 0, stamp(3725, 123456)),
                 DISPLAY_HINT_STORE);
    EXPECT_EQ(LastFrame().m_timeText, QStringLiteral("62:05  123.456"));
}

TEST_F(IntakeTest, IndexListGrowsToTwentyFiveRowsThenRefillsThemWithTheNewest) {
    Receive(24);
    EXPECT_EQ(view.GetTotalSize(), QSize(900, 30 + 24 * 50 + 20));
    Receive(1);
    ASSERT_EQ(doc.GetRowCount(), 25);
    EXPECT_EQ(RowNumbers(), Range(0, 25));
    EXPECT_EQ(Row(24)->geometry(), QRect(10, 30 + 24 * 50, 850, 40));
    EXPECT_EQ(bar.pageCount, QStringLiteral("/1"));

    Receive(1);
    EXPECT_EQ(doc.GetRowCount(), 25);
    // The 26th frame adds no row. All 25 move on by one frame, and the page becomes entries 1 up
    // to, but not including, 26. Since that is the end of the list, only the way back is enabled.
    EXPECT_EQ(RowNumbers(), Range(1, 26));
    EXPECT_EQ(doc.GetPageFirst(), 1);
    EXPECT_EQ(doc.GetPageEnd(), 26);
    EXPECT_EQ(bar.pageCount, QStringLiteral("/2"));
    EXPECT_TRUE(view.m_btnPrevPage->isEnabled());
    EXPECT_FALSE(view.m_btnNextPage->isEnabled());
    EXPECT_TRUE(bar.enabled[ID_PREV_PAGE]);
    EXPECT_FALSE(bar.enabled[ID_NEXT_PAGE]);
}

TEST_F(IntakeTest, AFullPageOnlyStoresWhatTheLibraryAsksToStore) {
    Receive(25);
    Receive(10, DISPLAY_HINT_STORE);
    EXPECT_EQ(RowNumbers(), Range(0, 25));
    EXPECT_EQ(doc.GetFrameCount(), 35u);
    EXPECT_EQ(bar.rx, 35u);
    // The page range follows the store, 35 - 25 = 10, although the rows still show frames 0 to 24.
    EXPECT_EQ(doc.GetPageFirst(), 10);

    // A hint the library does not send drops the frame.
    EXPECT_EQ(view.OnFrameReceived(RxFrame(), 7), 0);
    EXPECT_EQ(doc.GetFrameCount(), 35u);
}

TEST_F(IntakeTest, AFullStoreRefusesTheFrameAndChangesNothing) {
    for (uint32_t n = 0; n < MAX_STORED_FRAMES; ++n) {
        // The store hint keeps row work out of the filling, which is why the row count is still 0
        // further down.
        doc.AddFrame(QRect(), nullptr, RxFrame(n % 300), DISPLAY_HINT_STORE);
    }
    ASSERT_EQ(frame.progress, 2500);
    // Flags and counter are zeroed after the filling, so any write by a refused frame would be
    // seen.
    frame.flags = 0;
    bar.rx = 0;
    EXPECT_EQ(view.OnFrameReceived(RxFrame(), DISPLAY_HINT_SHOW), 1);
    EXPECT_EQ(
        view.OnFrameReceived(MakeRecord(FRAME_KIND_VALID | FRAME_KIND_TX, 1), DISPLAY_HINT_STORE),
        1);
    EXPECT_EQ(doc.GetFrameCount(), MAX_STORED_FRAMES);
    EXPECT_EQ(probe.Frames().size(), MAX_STORED_FRAMES);
    EXPECT_EQ(doc.GetRxCount(), MAX_STORED_FRAMES);
    EXPECT_EQ(doc.GetTxCount(), 0u);
    EXPECT_EQ(doc.GetRowCount(), 0);
    EXPECT_EQ(frame.flags, 0);
    EXPECT_EQ(bar.rx, 0u);

    doc.ClearAll();
    EXPECT_EQ(view.OnFrameReceived(RxFrame(), DISPLAY_HINT_SHOW), 0);
    EXPECT_EQ(doc.GetFrameCount(), 1u);
}

// A plain TEST, because the CaptureTest fixture would give the view a document.
TEST(IntakeWithoutDocument, ReportsNoDocument) {
    CVeskView view;
    EXPECT_EQ(view.OnFrameReceived(RxFrame(), DISPLAY_HINT_SHOW), 255);
}

class IdListTest : public CaptureTest {
protected:
    // The mode is set before any frame arrives, so the rows are built per identifier from the
    // first one.
    IdListTest() { doc.SetListMode(LIST_MODE_ID); }
    std::vector<uint32_t> RowIds() const {
        std::vector<uint32_t> ids;
        for (const auto& row : probe.Rows()) {
            ids.push_back(row->GetId());
        }
        return ids;
    }
};

TEST_F(IdListTest, OneRowPerIdentifierShowingItsNewestFrame) {
    Receive(1, DISPLAY_HINT_SHOW, 0x100);
    Receive(1, DISPLAY_HINT_SHOW, 0x200);
    Receive(1, DISPLAY_HINT_SHOW, 0x100);
    ASSERT_EQ(RowIds(), (std::vector<uint32_t>{0x100, 0x200}));
    EXPECT_EQ(RowNumbers(), (std::vector<uint32_t>{2, 1}));
    EXPECT_EQ(probe.IdList()[0]->m_number, 2u);
    EXPECT_EQ(probe.Display()[0]->m_number, 2u);
    // The store keeps all three frames; only the two lists and the rows merge them by identifier.
    EXPECT_EQ(probe.Frames().size(), 3u);
    EXPECT_EQ(view.GetTotalSize(), QSize(900, 30 + 2 * 50 + 20));

    // An extended frame of the same value is the same identifier.
    view.OnFrameReceived(MakeRecord(FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0x200), 0);
    EXPECT_EQ(doc.GetRowCount(), 2);
    EXPECT_EQ(Row(1)->GetNumber(), 3u);
    EXPECT_EQ(Row(1)->GetCell(CListSquare::SQ_ID)->GetValue(), QStringLiteral("00000200"));
}

TEST_F(IdListTest, StoredFramesRefreshTheRowOnlyAfterMoreThanFiftyFrames) {
    // The gap is measured from frame 10, the 0xA shown: 60 - 10 = 50 is not enough, 61 - 10 = 51
    // is. The identifier list takes the newest frame either way.
    const struct {
        uint32_t number;
        uint32_t shown;
    } cases[] = {{60, 10}, {61, 61}};
    for (const auto& c : cases) {
        doc.ClearAll();
        // 0xB comes first and takes entry 0, so 0xA is entry 1 in the checks below.
        Receive(10, DISPLAY_HINT_SHOW, 0xB);
        Receive(1, DISPLAY_HINT_SHOW, 0xA); // frame 10
        while (doc.GetFrameCount() < c.number) {
            Receive(1, DISPLAY_HINT_STORE, 0xB);
        }
        Receive(1, DISPLAY_HINT_STORE, 0xA);
        EXPECT_EQ(Row(1)->GetNumber(), c.shown) << c.number;
        EXPECT_EQ(probe.Display()[1]->m_number, c.shown) << c.number;
        EXPECT_EQ(probe.IdList()[1]->m_number, c.number);
    }
}

TEST_F(IdListTest, AfterASortTheGapIsMeasuredAgainstTheEntryThatIsReplaced) {
    Receive(1, DISPLAY_HINT_SHOW, 0xA);   // frame 0
    // The first 0xB is frame 1, so its entry is replaced at frame 52, the first that is 51 newer.
    // Frame 60 is only 8 newer than that and changes nothing.
    Receive(60, DISPLAY_HINT_STORE, 0xB); // the entry of 0xB refreshed at frame 52
    ASSERT_EQ(probe.Display()[1]->m_number, 52u);
    probe.ReverseDisplay();
    doc.RefreshPage(&view);

    // The reversed list has 0xB first and 0xA second, while the identifier list keeps 0xA first.
    // Measured against the wrong entry, the gap would be 61 - 52 = 9 and the row would stay old.
    Receive(1, DISPLAY_HINT_STORE, 0xA); // frame 61: 61 newer than the 0xA shown
    EXPECT_EQ(probe.Display()[1]->m_number, 61u);
    EXPECT_EQ(Row(1)->GetNumber(), 61u);
    EXPECT_EQ(probe.Display()[0]->m_number, 52u);
}

TEST_F(IdListTest, RefreshFindsTheRowByIdentifierAndSkipsMissingRows) {
    Receive(1, DISPLAY_HINT_SHOW, 0xA);
    Receive(1, DISPLAY_HINT_SHOW, 0xB);
    // Rows rebuilt in another order, as after a sort.
    probe.ReverseDisplay();
    doc.RefreshPage(&view);
    ASSERT_EQ(RowIds(), (std::vector<uint32_t>{0xB, 0xA}));

    // A shown frame refreshes its row without the gap: frame 2 replaces frame 0 at once, in row 1
    // where 0xA now stands.
    Receive(1, DISPLAY_HINT_SHOW, 0xA);
    EXPECT_EQ(RowIds(), (std::vector<uint32_t>{0xB, 0xA}));
    EXPECT_EQ(RowNumbers(), (std::vector<uint32_t>{1, 2}));

    // No rows at all: the lists follow, no row is touched.
    doc.ClearDisplayRows();
    Receive(1, DISPLAY_HINT_SHOW, 0xB);
    EXPECT_EQ(probe.IdList()[1]->m_number, 3u);
    EXPECT_TRUE(probe.Rows().empty());
}

} // namespace
