/*
 * Checks that the two capture value types start out zeroed and keep what they are given through
 * construction, copying and assignment. Each test builds its own objects and reads their public
 * fields directly, so no window, device or event loop is involved.
 */
#include "analyser/capture/CAN_Packet.h"
#include "analyser/capture/CAN_Packet_ID.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The bytes are all different and nonzero, so a lost or swapped byte shows up in a comparison.
const std::array<uint8_t, 8> kBytes = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(CanPacket, DefaultIsVisibleEmptyAndZero) {
    const CAN_Packet frame;
    EXPECT_EQ(frame.m_visible, 1);
    EXPECT_TRUE(frame.m_dataText.isEmpty());
    EXPECT_TRUE(frame.m_timeText.isEmpty());
    EXPECT_EQ(frame.m_data, (std::array<uint8_t, 8>{}));
    EXPECT_EQ(frame.m_number, 0u);
    EXPECT_EQ(frame.m_timestamp, 0u);
}

TEST(CanPacket, ValueConstructorKeepsAllEightBytesWhateverTheLength) {
    const CAN_Packet frame(7, 0x06, 0x1234567, 2, kBytes, 0x0000000500000009ull,
                           QStringLiteral("01 02"), QStringLiteral("00:05  000.009"));
    EXPECT_EQ(frame.m_data, kBytes);
    EXPECT_EQ(frame.m_dlc, 2);
    EXPECT_EQ(frame.m_number, 7u);
    EXPECT_EQ(frame.m_kind, 0x06);
    EXPECT_EQ(frame.m_id, 0x1234567u);
    EXPECT_EQ(frame.m_timestamp, 0x0000000500000009ull);
    EXPECT_EQ(frame.m_visible, 1);
    EXPECT_EQ(frame.m_dataText, QStringLiteral("01 02"));
}

TEST(CanPacket, CopiesKeepTheFilterStateAndTexts) {
    CAN_Packet source(3, 0x04, 0x100, 8, kBytes, 42, QStringLiteral("d"), QStringLiteral("t"));
    // Differs from the default of 1, so a copy that reset the field would be noticed.
    source.m_visible = 0;
    const CAN_Packet copied(source);
    CAN_Packet assigned;
    assigned = source;
    // The cast gives both pointers one type, which the braced list needs.
    for (const CAN_Packet* copy : {&copied, static_cast<const CAN_Packet*>(&assigned)}) {
        EXPECT_EQ(copy->m_visible, 0);
        EXPECT_EQ(copy->m_number, 3u);
        EXPECT_EQ(copy->m_data, kBytes);
        EXPECT_EQ(copy->m_timeText, QStringLiteral("t"));
    }
    // Assigning an object to itself must not empty its texts.
    CAN_Packet& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.m_dataText, QStringLiteral("d"));
    EXPECT_EQ(assigned.m_visible, 0);
}

TEST(CanPacketId, HoldsFormatAndIdentifier) {
    const CAN_Packet_ID none;
    EXPECT_EQ(none.m_kind, 0);
    EXPECT_EQ(none.m_id, 0u);
    // 0x1FFFFFFF is the largest 29-bit identifier, so a narrower field would cut it.
    const CAN_Packet_ID pair(7, 0x1FFFFFFF);
    CAN_Packet_ID copy;
    copy = pair;
    EXPECT_EQ(copy.m_kind, 7);
    EXPECT_EQ(copy.m_id, 0x1FFFFFFFu);
}

} // namespace
