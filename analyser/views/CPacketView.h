#pragma once
// One CAN frame drawn the way it travels on the bus: the header's field names, field values and
// bits, a data frame's bytes with their bits, and a legend that explains each header field. The
// detailed frame view hosts it and prepares every text; the view only lays them out.

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QPainter;

class CPacketView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFieldCount = 9;
    static constexpr int kBitCount = 39;
    static constexpr int kMaxDataBytes = 8;
    static constexpr int kByteBitCount = kMaxDataBytes * 8;

    // Kind 0 and every text "1": a new view draws nothing until SetFields.
    explicit CPacketView(QWidget* parent = nullptr);
    ~CPacketView() override;

    // Every text "1" and a data length of 8.
    void ResetFields();
    // Takes the field and bit texts as they are, each byte text as "0x" and its last two
    // characters, the byte bits (entry 8 i + j is byte i, bit j from the most significant), the
    // kind and the data length cut to 0 to 8, so that nothing beyond the eighth byte is drawn.
    // Asks for no repaint.
    void SetFields(uint8_t kind, int dlc, const std::array<QString, kFieldCount>& fields,
                   const std::array<QString, kBitCount>& bits,
                   const std::array<QString, kMaxDataBytes>& bytes,
                   const std::array<QString, kByteBitCount>& byteBits);

    // Draws the frame into `pDC` with fonts and brushes made for this drawing alone; the
    // painter's font, brush and background mode are as before afterwards.
    void OnDraw(QPainter* pDC) const;

    std::array<QString, kFieldCount> m_fields;                      // header field values
    std::array<QString, kBitCount> m_bits;                          // header bits, first first
    std::array<QString, kMaxDataBytes> m_bytes;                     // "0x" and two digits
    std::array<std::array<QString, 8>, kMaxDataBytes> m_byteBits{}; // per byte, MSB first
    int m_dlc = 0;                                                  // 0 to 8
    uint8_t m_kind = 0;                                             // frame-kind byte

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct PaintTools;
    struct HeaderLayout;

    static const HeaderLayout* LayoutFor(uint8_t kind);
    void DrawHeader(QPainter& dc, const PaintTools& tools, const HeaderLayout& layout) const;
    void DrawDataArea(QPainter& dc, const PaintTools& tools) const;
    void DrawLegend(QPainter& dc) const;
};
