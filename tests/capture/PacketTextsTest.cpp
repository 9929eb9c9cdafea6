// What the detailed frame view hands its drawing for one frame: the field, bit and byte texts of
// both layouts, taken from the hosted view as it was filled.
#include "analyser/capture/CAN_Packet.h"
#include "analyser/device/DeviceRecords.h"
#include "analyser/views/CPacketDlg.h"
#include "analyser/views/CPacketView.h"
#include "analyser/views/ToBitString.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The time stamp and both texts are left empty, since the tests here compare none of them.
CAN_Packet Packet(uint8_t kind, uint32_t id, uint8_t dlc, std::array<uint8_t, 8> data = {},
                  uint32_t number = 7) {
    return CAN_Packet(number, kind, id, dlc, data, 0, QString(), QString());
}

// The separator keeps empty entries visible: a field that is blank still leaves its bar, so a text
// in the wrong position changes the result.
template <size_t N> QString Joined(const std::array<QString, N>& texts) {
    return QStringList(texts.begin(), texts.end()).join(QLatin1Char('|'));
}

// Bits as one string: every bit text is one character or empty.
template <size_t N> QString Concatenated(const std::array<QString, N>& texts) {
    // Empty entries vanish here, so the result alone does not show which position a bit came from
    // or whether one entry held two characters. The layout test checks the sizes separately.
    QString all;
    for (const QString& text : texts) {
        all += text;
    }
    return all;
}

QString ByteBits(const CPacketView& view, int byte) {
    return Concatenated(view.m_byteBits[static_cast<size_t>(byte)]);
}

class PacketTexts : public ::testing::Test {
protected:
    // The dialog is created before each test body, ahead of the first SetPacket and the first look
    // at its hosted view.
    PacketTexts() { dialog.Create(); }
    // The result refers to the dialog's own view and is no copy, so it has to be read before the
    // next call fills the view again.
    const CPacketView& Show(const CAN_Packet& frame) {
        dialog.SetPacket(frame, frame.m_number, FRAME_EDGE_NONE);
        return *dialog.m_pView;
    }
    CPacketDlg dialog;
};

TEST_F(PacketTexts, FieldsBitsAndBytesOfEachLayout) {
    constexpr uint8_t STD = FRAME_KIND_VALID;
    constexpr uint8_t EXT = FRAME_KIND_VALID | FRAME_KIND_EXTENDED;
    // There are nine fields; a standard frame fills six and leaves three blank. Its third field is
    // the remote bit, while an extended frame has 1 there for data and remote alike and its remote
    // bit in the sixth. An extended identifier is shown whole in both identifier fields but split
    // in the bits: 0x00040001 gives 1 in the upper 11 and 1 in the lower 18. Length 200 is 0xC8,
    // and its four bits show the low half, 1000.
    const struct {
        const char* name;
        CAN_Packet frame;
        const char* fields;
        const char* bits; // field by field, blanks between the fields
        const char* bytes;
    } cases[] = {
        {"standard data 0x123, length 2", Packet(STD, 0x123, 2, {0x11, 0x22}),
         "0|0x0123|0|0|0|2|||", "0 00100100011 0 0 0 0010", "0x11|0x22|0x|0x|0x|0x|0x|0x"},
        {"extended remote 0x1ABCDEFF", Packet(EXT | FRAME_KIND_REMOTE, 0x1ABCDEFF, 0),
         "0|0x1ABCDEFF|1|1|0x1ABCDEFF|1|0|0|0", "0 11010101111 1 1 001101111011111111 1 0 0 0000",
         "0x|0x|0x|0x|0x|0x|0x|0x"},
        {"transmitted standard data laid out as received",
         Packet(STD | FRAME_KIND_TX, 0x123, 2, {0x11, 0x22}), "0|0x0123|0|0|0|2|||",
         "0 00100100011 0 0 0 0010", "0x11|0x22|0x|0x|0x|0x|0x|0x"},
        {"standard remote 0x7FF", Packet(STD | FRAME_KIND_REMOTE, 0x7FF, 0), "0|0x07FF|1|0|0|0|||",
         "0 11111111111 1 0 0 0000", "0x|0x|0x|0x|0x|0x|0x|0x"},
        {"extended data, length 8", Packet(EXT, 0x00040001, 8, {1, 2, 3, 4, 5, 6, 7, 0xFF}),
         "0|0x00040001|1|1|0x00040001|0|0|0|8", "0 00000000001 1 1 000000000000000001 0 0 0 1000",
         "0x01|0x02|0x03|0x04|0x05|0x06|0x07|0xFF"},
        {"a default frame: start of frame only", CAN_Packet(), "0||||||||", "0",
         "0x|0x|0x|0x|0x|0x|0x|0x"},
        // A loaded log can carry a length above 8: its field and bits show it as it is, the
        // bytes stop at the eighth.
        {"length 9", Packet(STD, 0x1, 9, {1, 2, 3, 4, 5, 6, 7, 8}), "0|0x0001|0|0|0|9|||",
         "0 00000000001 0 0 0 1001", "0x01|0x02|0x03|0x04|0x05|0x06|0x07|0x08"},
        {"length 200", Packet(STD, 0x1, 200, {1, 2, 3, 4, 5, 6, 7, 8}), "0|0x0001|0|0|0|200|||",
         "0 00000000001 0 0 0 1000", "0x01|0x02|0x03|0x04|0x05|0x06|0x07|0x08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CPacketView& view = Show(c.frame);
        EXPECT_EQ(Joined(view.m_fields), QLatin1String(c.fields));
        // The blanks in the expected bits only help the reader of the table and are removed before
        // comparing.
        EXPECT_EQ(Concatenated(view.m_bits), QString(QLatin1String(c.bits)).remove(' '));
        EXPECT_EQ(Joined(view.m_bytes), QLatin1String(c.bytes));
        EXPECT_EQ(view.m_kind, c.frame.m_kind);
        // The view limits its length to 8 although the length field shows the frame's own value,
        // so 200 appears as text while 8 is kept here.
        EXPECT_EQ(view.m_dlc, std::min<int>(c.frame.m_dlc, 8));
        for (const QString& bit : view.m_bits) {
            EXPECT_LE(bit.size(), 1);
        }
    }
}

TEST_F(PacketTexts, EachDataByteShowsItsBitsMostSignificantFirst) {
    // 0xA5 reads the same in both directions, so it is 0x01 and 0x80 that prove the bit order. The
    // fourth byte is not zero, which shows that its blank bits come from the length 3 and not from
    // its value.
    const CPacketView& view = Show(Packet(FRAME_KIND_VALID, 0x10, 3, {0xA5, 0x01, 0x80, 0x55}));
    EXPECT_EQ(view.m_bytes[0], "0xA5");
    EXPECT_EQ(ByteBits(view, 0), "10100101");
    EXPECT_EQ(ByteBits(view, 1), "00000001");
    EXPECT_EQ(ByteBits(view, 2), "10000000");
    EXPECT_EQ(ByteBits(view, 3), "") << "beyond the data length";
}

TEST_F(PacketTexts, NumberShownIsTheFramesOwnAndEdgesSetTheButtons) {
    const struct {
        FrameEdge edge;
        bool previous;
        bool next;
    } edges[] = {{FRAME_EDGE_NONE, true, true},
                 {FRAME_EDGE_FIRST, false, true},
                 {FRAME_EDGE_LAST, true, false}};
    for (const auto& e : edges) {
        // The two numbers differ on purpose: the label shows the frame's own 41, while the dialog
        // remembers the 12 it was passed.
        dialog.SetPacket(Packet(FRAME_KIND_VALID, 0x10, 0, {}, 41), 12, e.edge);
        EXPECT_EQ(dialog.m_stNumber->text(), "41");
        EXPECT_EQ(dialog.m_frameNumber, 12u);
        EXPECT_EQ(dialog.m_btnPrev->isEnabled(), e.previous) << e.edge;
        EXPECT_EQ(dialog.m_btnNext->isEnabled(), e.next) << e.edge;
    }
}

TEST(PacketView, ByteTextsKeepTheirLastTwoCharactersBehind0x) {
    std::array<QString, CPacketView::kMaxDataBytes> bytes{"0xA5",  "A5", "5", "",
                                                          "12345", "x",  "",  ""};
    CPacketView view;
    view.SetFields(FRAME_KIND_VALID, 8, {}, {}, bytes, {});
    // An existing 0x is not doubled, because only the last two characters are kept: 12345 gives
    // 0x45. Shorter texts are not padded, so 5 gives 0x5 and an empty one just 0x.
    EXPECT_EQ(Joined(view.m_bytes), "0xA5|0xA5|0x5|0x|0x45|0xx|0x|0x");
}

TEST(BitString, ThirtyTwoDigitsMostSignificantFirstEachCallItsOwn) {
    // Both results are held at the same time before either is checked. If the calls shared one
    // buffer, the second would overwrite the first.
    const QString a = ToBitString(0x80000001u);
    const QString b = ToBitString(0x123u);
    EXPECT_EQ(a, "10000000000000000000000000000001");
    EXPECT_EQ(b, "00000000000000000000000100100011");
    EXPECT_EQ(ToBitString(0), QString(32, '0'));
    EXPECT_EQ(ToBitString(0xFFFFFFFFu), QString(32, '1'));
    EXPECT_EQ(a.right(1), "1") << "an earlier result stays as it was";
}

} // namespace
