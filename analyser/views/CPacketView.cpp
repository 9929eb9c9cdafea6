/*
 * Draws one CAN frame as a table: field names, values and single bits on top, then the data bytes,
 * then a legend. SetFields stores the texts and the kind without asking for a repaint, which is
 * left to the caller; paintEvent later hands a painter to OnDraw. The kind selects one of two
 * field tables, whose bit widths fix both the columns and the indexes into the stored texts. The
 * drawing steps pass the painter's font and brush on to each other, so changing their order
 * changes the look.
 */
#include "analyser/views/CPacketView.h"

#include "analyser/views/ColorRef.h"
#include "analyser/views/FrameLayout.h"
#include "analyser/views/GdiDrawing.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <numeric>
#include <span>

namespace {

// A header field: its name, the bits it spans and the legend sentence that explains it.
struct FieldSpec {
    QStringView name;
    int bits;
    QStringView legend;
};

constexpr QStringView kSofLegend = u"  Denotes the start of frame transmission(Start Of Frame)";
constexpr QStringView kRtrLegend = u"  Remote Transmission Request";
constexpr QStringView kIdeLegend = u"  Identifier extension bit ";
constexpr QStringView kReservedLegend =
    u"  Reserved bit (it must be set to dominant (0), but accepted as either dominant or "
    u"recessive)";
constexpr QStringView kDlcLegend = u"  Number of bytes of data(Data Length Code) (0\u2013"
                                   u"8 bytes)  ";

// The widths add up to 19 bits, so at 50 pixels a bit the header ends at x = 960. The order has to
// match the field and bit texts given to SetFields, which are looked up by position.
constexpr FieldSpec kStandardFields[] = {
    {u"SOF", 1, kSofLegend},
    {u"Identifier", 11,
     u"  A (unique) identifier for the data which also represents the message priority"},
    {u"RTR", 1, kRtrLegend},
    {u"IDE", 1, kIdeLegend},
    {u"r0", 1, kReservedLegend},
    {u"DLC", 4, kDlcLegend},
};

// These widths add up to 39 bits; at 28 pixels a bit the header ends at x = 1102, within the 1120
// pixels the dialog gives the view. The standard 50 pixels would need 1960.
constexpr FieldSpec kExtendedFields[] = {
    {u"SOF", 1, kSofLegend},
    {u"ID_A", 11,
     u"  First part of the (unique) identifier for the data which also represents the message "
     u"priority"},
    {u"SRR", 1, u"  Substitute Remote Request "},
    {u"IDE", 1, kIdeLegend},
    {u"ID_B", 18,
     u"  Second part of the (unique) identifier for the data which also represents the message "
     u"priority"},
    {u"RTR", 1, kRtrLegend},
    {u"r0", 1, kReservedLegend},
    {u"r1", 1, kReservedLegend},
    {u"DLC", 4, kDlcLegend},
};

// Colours, 0x00BBGGRR.
constexpr COLORREF kLightBlue = 0xFF9696;
constexpr COLORREF kLightRed = 0x9696FF;
constexpr COLORREF kLightGreen = 0xC8FFC8;
constexpr COLORREF kLightYellow = 0xC8FFFF;

constexpr int kLeft = 10;
constexpr int kStandardBitWidth = 50;
constexpr int kExtendedBitWidth = 28;
// Header rows.
constexpr int kNameTop = 10;
constexpr int kValueTop = 40;
constexpr int kBitTop = 70;
constexpr int kHeaderBottom = 100;
// Data area.
constexpr int kByteWidth = 136;
// Eight of these make one kByteWidth (8 * 17 = 136), which keeps the bits under their byte; change
// the two together.
constexpr int kDataBitWidth = 17;
constexpr int kDataBoxTop = 129;
constexpr int kDataBoxBottom = 221;
constexpr int kDataLabelTop = 130;
constexpr int kByteTop = 160;
constexpr int kDataBitTop = 190;
constexpr int kDataBitBottom = 220;
// Legend.
constexpr int kLegendTopAfterData = 250;
constexpr int kLegendTopAfterHeader = 120;
constexpr int kLegendPitch = 25;
// Taller than the pitch, so each row overlaps the one above by 5 pixels. Nine extended rows
// starting at 250 end at 480.
constexpr int kLegendRowHeight = 30;
constexpr int kLegendNameRight = 100;
constexpr int kLegendRight = 1100;

// Frame-kind tests of the drawing.
constexpr uint8_t kDataFrameMask = FRAME_KIND_VALID | FRAME_KIND_REMOTE;
constexpr uint8_t kLegendMask = 0x0F; // the direction bit lies outside

constexpr int kCellFont = 16;
constexpr int kValueFont = 19;

// A cell: outline and fill, then its text centred.
void DrawCell(QPainter& dc, const WinRect& r, const QString& text) {
    DrawWinRectangle(dc, r);
    DrawWinText(dc, r, text);
}

} // namespace

// Fonts and brushes of one drawing, made at its start and gone at its end.
struct CPacketView::PaintTools {
    QFont font16 = MakeCellFont(QStringLiteral("Arial"), kCellFont);
    QFont font19 = MakeCellFont(QStringLiteral("Arial"), kValueFont);
    QBrush lightBlue{ColorFromRef(kLightBlue)};
    QBrush lightRed{ColorFromRef(kLightRed)};
    QBrush lightGreen{ColorFromRef(kLightGreen)};
    QBrush lightYellow{ColorFromRef(kLightYellow)};
};

// A field table with its pixels per bit. The span only refers to the table, so the table must have
// static lifetime.
struct CPacketView::HeaderLayout {
    std::span<const FieldSpec> fields;
    int bitWidth;

    int BitCount() const {
        return std::accumulate(fields.begin(), fields.end(), 0,
                               [](int sum, const FieldSpec& f) { return sum + f.bits; });
    }
};

CPacketView::CPacketView(QWidget* parent) : QWidget(parent) {
    // The view's background is erased white before each drawing.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    ResetFields();
}

CPacketView::~CPacketView() = default;

// Fills in placeholder texts and a full data length, but leaves m_kind, which decides what gets
// drawn, alone.
void CPacketView::ResetFields() {
    const QString one = QStringLiteral("1");
    m_fields.fill(one);
    m_bits.fill(one);
    m_bytes.fill(one);
    for (auto& byte : m_byteBits) {
        byte.fill(one);
    }
    m_dlc = kMaxDataBytes;
}

void CPacketView::SetFields(uint8_t kind, int dlc, const std::array<QString, kFieldCount>& fields,
                            const std::array<QString, kBitCount>& bits,
                            const std::array<QString, kMaxDataBytes>& bytes,
                            const std::array<QString, kByteBitCount>& byteBits) {
    m_fields = fields;
    m_bits = bits;
    for (int i = 0; i < kMaxDataBytes; ++i) {
        // Only the last two characters are kept, so "0x0A" stays "0x0A". An empty text becomes a
        // bare "0x", which stays undrawn as long as its index is not below m_dlc.
        m_bytes[i] = QStringLiteral("0x") + bytes[i].right(2);
        for (int j = 0; j < 8; ++j) {
            // The incoming bits are one flat run, eight to a byte: bit 3 of byte 2 comes from
            // entry 19.
            m_byteBits[i][j] = byteBits[8 * i + j];
        }
    }
    // The drawing loops index eight-entry arrays by this length, so 12 is cut to 8 and a negative
    // value becomes 0.
    m_dlc = std::clamp(dlc, 0, kMaxDataBytes);
    m_kind = kind;
}

// Returns null for a kind without a layout, in which case OnDraw skips the header. The layouts are
// static, so the pointer stays valid after the call.
const CPacketView::HeaderLayout* CPacketView::LayoutFor(uint8_t kind) {
    static const HeaderLayout standard{kStandardFields, kStandardBitWidth};
    static const HeaderLayout extended{kExtendedFields, kExtendedBitWidth};
    switch (LayoutOfKind(kind)) {
    case FrameLayout::Standard:
        return &standard;
    case FrameLayout::Extended:
        return &extended;
    case FrameLayout::None:
        break;
    }
    return nullptr;
}

void CPacketView::OnDraw(QPainter* pDC) const {
    QPainter& dc = *pDC;
    const PaintTools tools;
    const QFont oldFont = dc.font();
    const QBrush oldBrush = dc.brush();
    const Qt::BGMode oldMode = dc.backgroundMode();
    dc.setFont(tools.font16);
    dc.setBrush(tools.lightBlue);
    dc.setBackgroundMode(Qt::TransparentMode);

    if (const HeaderLayout* layout = LayoutFor(m_kind)) {
        DrawHeader(dc, tools, *layout);
    }
    // Tests both bits at once: the valid bit must be set and the remote bit clear, so a remote
    // frame gets no data area even if its length is not zero.
    if ((m_kind & kDataFrameMask) == FRAME_KIND_VALID) {
        DrawDataArea(dc, tools);
    }
    // The last bit cell drawn, in the header or the data area, leaves the 19 font and light yellow
    // for the legend. A data frame of length 0 leaves light red instead.
    DrawLegend(dc);

    dc.setFont(oldFont);
    dc.setBrush(oldBrush);
    dc.setBackgroundMode(oldMode);
}

void CPacketView::DrawHeader(QPainter& dc, const PaintTools& tools,
                             const HeaderLayout& layout) const {
    const int w = layout.bitWidth;
    const int bitCount = layout.BitCount();
    DrawWinRectangle(dc, {kLeft - 1, kNameTop - 1, kLeft + w * bitCount + 1, kHeaderBottom + 1});

    // Each field column lies exactly over its bits.
    auto drawFieldRow = [&](int top, int bottom, auto textOf) {
        // Running sum of the widths to the left: in the standard layout RTR starts after 1 + 11
        // bits, at x = 10 + 50 * 12 = 610.
        int firstBit = 0;
        for (size_t f = 0; f < layout.fields.size(); ++f) {
            const int bits = layout.fields[f].bits;
            DrawCell(dc, {kLeft + w * firstBit, top, kLeft + w * (firstBit + bits), bottom},
                     textOf(f));
            firstBit += bits;
        }
    };
    drawFieldRow(kNameTop, kValueTop, [&](size_t f) { return layout.fields[f].name.toString(); });
    dc.setFont(tools.font19);
    dc.setBrush(tools.lightRed);
    drawFieldRow(kValueTop, kBitTop, [&](size_t f) { return m_fields[f]; });
    // Both layouts end on an even index, 18 or 38, so light yellow is the brush that remains
    // current after the header.
    for (int k = 0; k < bitCount; ++k) {
        dc.setBrush(k % 2 == 0 ? tools.lightYellow : tools.lightGreen);
        DrawCell(dc, {kLeft + w * k, kBitTop, kLeft + w * (k + 1), kHeaderBottom}, m_bits[k]);
    }
}

void CPacketView::DrawDataArea(QPainter& dc, const PaintTools& tools) const {
    const int n = m_dlc;
    // The box takes the brush the bit row left current.
    DrawWinRectangle(dc, {kLeft - 1, kDataBoxTop, kByteWidth * n + kLeft + 1, kDataBoxBottom});
    dc.setFont(tools.font16);
    dc.setBrush(tools.lightBlue);
    DrawCell(dc, {kLeft, kDataLabelTop, kByteWidth * n + kLeft, kByteTop}, QStringLiteral("DATA"));
    dc.setFont(tools.font19);
    dc.setBrush(tools.lightRed);
    for (int i = 0; i < n; ++i) {
        const int left = kLeft + kByteWidth * i;
        DrawCell(dc, {left, kByteTop, left + kByteWidth, kDataBitTop}, m_bytes[i]);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 8; ++j) {
            // The brush persists between cells, so it is set only where a nibble starts: 0xA5
            // shows 1010 in green, then 0101 in yellow.
            if (j == 0) {
                dc.setBrush(tools.lightGreen);
            } else if (j == 4) {
                dc.setBrush(tools.lightYellow);
            }
            // Position of the bit across the whole data area: bit 3 of byte 1 is k = 11, so its
            // cell runs from x = 197 to 214.
            const int k = 8 * i + j;
            const int left = kLeft + kDataBitWidth * k;
            // Cells within a nibble share their border line; between nibbles and bytes the
            // lines stand double.
            const int shared = j % 4 == 3 ? 0 : 1;
            DrawCell(dc, {left, kDataBitTop, left + kDataBitWidth + shared, kDataBitBottom},
                     m_byteBits[i][j]);
        }
    }
}

void CPacketView::DrawLegend(QPainter& dc) const {
    // Kinds 4 to 7 only: standard or extended, data or remote. The legend takes the font and
    // brush that the drawing left current.
    const uint8_t legend = m_kind & kLegendMask;
    // With the extended and remote bits removed, exactly the valid bit must remain; any other low
    // bit suppresses the legend. LayoutFor has to know every kind that passes, because its result
    // is used below without a null test.
    if ((legend & ~(FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE)) != FRAME_KIND_VALID) {
        return;
    }
    const HeaderLayout* layout = LayoutFor(legend);
    const bool remote = (legend & FRAME_KIND_REMOTE) != 0;
    // A remote frame has no data area, so its legend moves up to just below the header.
    const int first = remote ? kLegendTopAfterHeader : kLegendTopAfterData;
    for (size_t r = 0; r < layout->fields.size(); ++r) {
        const int t = first + kLegendPitch * static_cast<int>(r);
        const int b = t + kLegendRowHeight;
        DrawCell(dc, {kLeft, t, kLegendNameRight, b}, layout->fields[r].name.toString());
        const WinRect sentence{kLegendNameRight, t, kLegendRight, b};
        // Outline and text are drawn separately here because DrawCell would centre the sentence.
        // The spaces that open each legend text set it off from the left border.
        DrawWinRectangle(dc, sentence);
        DrawWinText(dc, sentence, layout->fields[r].legend.toString(), Qt::AlignLeft);
    }
}

void CPacketView::paintEvent(QPaintEvent* /*event*/) {
    QPainter dc(this);
    OnDraw(&dc);
}
