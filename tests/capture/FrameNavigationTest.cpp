// The document's look-ups for the detailed frame view: a frame by its number, and the display-list
// neighbour of a frame with the edge it reached.
#include "CaptureFixture.h"

namespace {

// The Store declared here hides the one of the base fixture. It goes through the view with the
// show hint, so rows are built as well.
class FrameNavigation : public CaptureTest {
protected:
    // `count` frames numbered 0 up, identifiers 0x100 up.
    void Store(int count) {
        for (int n = 0; n < count; ++n) {
            ASSERT_EQ(
                view.OnFrameReceived(RxFrame(0x100 + static_cast<uint32_t>(n)), DISPLAY_HINT_SHOW),
                0);
        }
    }
};

TEST_F(FrameNavigation, FindFrameCopiesTheEntryWithTheNumber) {
    Store(4);
    const CAN_Packet found = doc.FindFrame(2);
    EXPECT_EQ(found.m_number, 2u);
    EXPECT_EQ(found.m_id, 0x102u);
    EXPECT_EQ(found.m_dataText, "11");
    // A miss gives number 0, which is also the number of a real frame. Only the kind, 0 here,
    // tells the two apart.
    const CAN_Packet missing = doc.FindFrame(99);
    EXPECT_EQ(missing.m_kind, 0) << "a default frame";
    EXPECT_EQ(missing.m_number, 0u);
}

// The edge describes the frame that was reached, not the one the step began at: in a list of five,
// next from 3 gives 4 and already reports the last edge. At an end the step returns the same frame
// again. With a single entry, which is both first and last, the direction decides which edge is
// reported.
TEST_F(FrameNavigation, AdjacentFrameStepsAndStopsAtBothEnds) {
    const struct {
        int size;
        uint32_t from;
        FrameDirection direction;
        int expectedKind; // 0: a default frame
        uint32_t expected;
        FrameEdge edge;
    } cases[] = {
        {1, 0, FRAME_NEXT, FRAME_KIND_VALID, 0, FRAME_EDGE_LAST},
        {1, 0, FRAME_PREV, FRAME_KIND_VALID, 0, FRAME_EDGE_FIRST},
        {2, 0, FRAME_NEXT, FRAME_KIND_VALID, 1, FRAME_EDGE_LAST},
        {2, 1, FRAME_NEXT, FRAME_KIND_VALID, 1, FRAME_EDGE_LAST},
        {2, 1, FRAME_PREV, FRAME_KIND_VALID, 0, FRAME_EDGE_FIRST},
        {2, 0, FRAME_PREV, FRAME_KIND_VALID, 0, FRAME_EDGE_FIRST},
        {5, 2, FRAME_NEXT, FRAME_KIND_VALID, 3, FRAME_EDGE_NONE},
        {5, 2, FRAME_PREV, FRAME_KIND_VALID, 1, FRAME_EDGE_NONE},
        {5, 3, FRAME_NEXT, FRAME_KIND_VALID, 4, FRAME_EDGE_LAST},
        {5, 1, FRAME_PREV, FRAME_KIND_VALID, 0, FRAME_EDGE_FIRST},
        {5, 4, FRAME_NEXT, FRAME_KIND_VALID, 4, FRAME_EDGE_LAST},
        {5, 0, FRAME_PREV, FRAME_KIND_VALID, 0, FRAME_EDGE_FIRST},
        {5, 99, FRAME_NEXT, 0, 0, FRAME_EDGE_NONE},
        {5, 99, FRAME_PREV, 0, 0, FRAME_EDGE_NONE},
        {0, 0, FRAME_NEXT, 0, 0, FRAME_EDGE_NONE},
        {0, 0, FRAME_PREV, 0, 0, FRAME_EDGE_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " entries, from " << c.from << ", "
                                        << (c.direction == FRAME_NEXT ? "next" : "previous"));
        // Clearing restarts the numbering at 0, and the expected numbers of each case rely on
        // that.
        doc.ClearAll();
        Store(c.size);
        // Starts as a value no case expects, so the call must set the edge even when it finds no
        // frame.
        FrameEdge edge = FrameEdge(-1);
        const CAN_Packet frame = doc.GetAdjacentFrame(c.from, c.direction, edge);
        EXPECT_EQ(frame.m_kind, c.expectedKind);
        EXPECT_EQ(frame.m_number, c.expected);
        EXPECT_EQ(edge, c.edge);
    }
}

TEST_F(FrameNavigation, StepsFollowTheDisplayListsOrderNotTheNumbers) {
    // Identifiers A, B, A, C: the identifier list shows frames 2, 1 and 3, and frame 0 has left
    // the display list.
    for (uint32_t id : {0xAu, 0xBu, 0xAu, 0xCu}) {
        ASSERT_EQ(view.OnFrameReceived(RxFrame(id), DISPLAY_HINT_SHOW), 0);
    }
    // Changing the mode is followed by a rebuild, which fills the display list from the identifier
    // list. The second 0xA took over the first entry, so the order is 2, 1, 3.
    doc.SetListMode(LIST_MODE_ID);
    doc.BuildDisplayList();
    FrameEdge edge = FRAME_EDGE_NONE;
    EXPECT_EQ(doc.GetAdjacentFrame(2, FRAME_NEXT, edge).m_number, 1u);
    EXPECT_EQ(edge, FRAME_EDGE_NONE);
    EXPECT_EQ(doc.GetAdjacentFrame(1, FRAME_NEXT, edge).m_number, 3u);
    EXPECT_EQ(edge, FRAME_EDGE_LAST);
    EXPECT_EQ(doc.GetAdjacentFrame(1, FRAME_PREV, edge).m_number, 2u);
    EXPECT_EQ(edge, FRAME_EDGE_FIRST);
    EXPECT_EQ(doc.GetAdjacentFrame(0, FRAME_NEXT, edge).m_kind, 0) << "frame 0 is not listed";
    EXPECT_EQ(edge, FRAME_EDGE_NONE);
    // Frame 0 is still in the store, but the look-up searches the display list, so the result is a
    // default frame.
    EXPECT_EQ(doc.FindFrame(0).m_kind, 0);
}

} // namespace
