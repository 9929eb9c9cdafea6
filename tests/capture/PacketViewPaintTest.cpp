// The bit-field drawing checked by its pixels: the view rendered off screen into an image.
#include "analyser/capture/CAN_Packet.h"
#include "analyser/device/DeviceRecords.h"
#include "analyser/views/CPacketDlg.h"
#include "analyser/views/CPacketView.h"
#include "analyser/views/ColorRef.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The colours a pixel may have.
enum Paint { W, K, BLUE, RED, GREEN, YELLOW };

const char* Name(Paint p) {
    static const char* const names[] = {"white", "black", "blue", "red", "green", "yellow"};
    return names[p];
}

QRgb Rgb(Paint p) {
    switch (p) {
    case W:
        return qRgb(255, 255, 255);
    case K:
        return qRgb(0, 0, 0);
    case BLUE:
        return qRgb(150, 150, 255);
    case RED:
        return qRgb(255, 150, 150);
    case GREEN:
        return qRgb(200, 255, 200);
    case YELLOW:
        return qRgb(255, 255, 200);
    }
    return 0;
}

struct Probe {
    int x;
    int y;
    Paint expected;
    const char* what;
};

constexpr uint8_t STD = FRAME_KIND_VALID;
constexpr uint8_t EXT = FRAME_KIND_VALID | FRAME_KIND_EXTENDED;
constexpr uint8_t REMOTE = FRAME_KIND_REMOTE;

CAN_Packet Packet(uint8_t kind, uint8_t dlc) {
    return CAN_Packet(3, kind, 0x123, dlc, std::array<uint8_t, 8>{0xA5, 1, 2, 3, 4, 5, 6, 7}, 0,
                      QString(), QString());
}

// The view as the dialog fills it, rendered into an image of its size.
QImage Render(const CAN_Packet& frame) {
    CPacketDlg dialog;
    dialog.Create();
    dialog.SetPacket(frame, frame.m_number, FRAME_EDGE_NONE);
    QImage image(CPacketDlg::kViewRect.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    dialog.m_pView->render(&image);
    return image;
}

// Probes every standard header shares: the frame box 9, 9 to 961, 101 around cells from x 10.
const std::vector<Probe> kStandardHeader = {
    {8, 50, W, "left of the frame box"},
    {9, 50, K, "frame box, left"},
    {10, 50, K, "SOF value cell, left"},
    {12, 12, BLUE, "name row"},
    {12, 42, RED, "value row"},
    {59, 12, K, "SOF name cell, right"},
    {60, 12, K, "Identifier name cell, left"},
    {62, 12, BLUE, "Identifier name cell"},
    {608, 42, RED, "Identifier value cell"},
    {12, 72, YELLOW, "bit 0 (SOF)"},
    {62, 72, GREEN, "bit 1"},
    {112, 72, YELLOW, "bit 2"},
    {912, 72, YELLOW, "bit 18, the last"},
    {862, 72, GREEN, "bit 17"},
    {959, 50, K, "DLC cell, right"},
    {960, 50, K, "frame box, right"},
    {961, 50, W, "right of the frame box"},
    {30, 99, K, "bit row, bottom"},
    {30, 100, K, "frame box, bottom"},
    {30, 101, W, "below the frame box"},
};

std::vector<Probe> With(std::vector<Probe> probes, std::initializer_list<Probe> more) {
    probes.insert(probes.end(), more);
    return probes;
}

TEST(PacketViewPixels, CellBordersAndFillsOfEachLayout) {
    const struct {
        const char* name;
        CAN_Packet frame;
        std::vector<Probe> probes;
    } cases[] = {
        {"standard data, length 8", Packet(STD, 8),
         With(kStandardHeader,
              {
                  {30, 128, W, "above the data box"},
                  {30, 129, K, "data box, top"},
                  {9, 150, K, "data box, left"},
                  {12, 132, BLUE, "DATA label"},
                  {1097, 132, K, "DATA label, right"},
                  {1098, 132, K, "data box, right"},
                  {1099, 132, W, "right of the data box"},
                  {12, 162, RED, "byte 0"},
                  {145, 162, K, "byte 0, right"},
                  {146, 162, K, "byte 1, left"},
                  {964, 162, RED, "byte 7"},
                  {12, 192, GREEN, "byte 0 bit 0: high nibble"},
                  {26, 192, GREEN, "bit 0 reaches to its shared line"},
                  {27, 192, K, "line shared by bits 0 and 1"},
                  {28, 192, GREEN, "bit 1"},
                  {76, 192, GREEN, "bit 3"},
                  {77, 192, K, "bit 3, right: double line between the nibbles"},
                  {78, 192, K, "bit 4, left"},
                  {79, 192, YELLOW, "bit 4: low nibble"},
                  {144, 192, YELLOW, "bit 7"},
                  {145, 192, K, "bit 7, right: double line between the bytes"},
                  {146, 192, K, "byte 1 bit 0, left"},
                  {147, 192, GREEN, "byte 1 bit 0"},
                  {1096, 192, YELLOW, "byte 7 bit 7"},
                  {1097, 192, K, "byte 7 bit 7, right"},
                  {30, 219, K, "bit cells, bottom"},
                  {30, 220, K, "data box, bottom"},
                  {30, 221, W, "below the data box"},
                  {30, 249, W, "above the legend"},
                  {30, 250, K, "legend row 0, top"},
                  {12, 252, YELLOW, "legend in the bit row's last brush"},
                  {99, 252, K, "legend name cell, right"},
                  {100, 252, K, "legend sentence cell, left"},
                  {1098, 252, YELLOW, "legend sentence cell"},
                  {1099, 252, K, "legend sentence cell, right"},
                  {1100, 252, W, "right of the legend"},
                  {30, 275, K, "row 1 covers the lowest 5 pixels of row 0"},
                  {30, 279, YELLOW, "row 0's bottom line is covered"},
                  {30, 404, K, "legend row 5, bottom"},
                  {30, 405, W, "below the legend"},
              })},
        {"standard data, length 1", Packet(STD, 1),
         With(kStandardHeader,
              {
                  {12, 162, RED, "the one byte"},
                  {145, 170, K, "byte cell, right"},
                  {146, 170, K, "data box, right"},
                  {147, 170, W, "right of the data box"},
                  {12, 192, GREEN, "bit 0"},
                  {26, 192, GREEN, "bit 0, inside"},
                  {27, 192, K, "bit 1 starts at x 27"},
                  {44, 192, K, "bit 2 starts at x 44"},
                  {128, 192, YELLOW, "bit 6"},
                  {129, 192, K, "bit 7 starts at x 129"},
                  {130, 192, YELLOW, "bit 7"},
                  {148, 162, W, "no second byte"},
                  {30, 250, K, "legend from y 250"},
              })},
        {"standard remote", Packet(STD | REMOTE, 0),
         With(kStandardHeader,
              {
                  {30, 119, W, "no data area"},
                  {30, 120, K, "legend from y 120, right below the header"},
                  {12, 122, YELLOW, "legend in the bit row's last brush"},
                  {30, 274, K, "legend row 5, bottom"},
                  {30, 275, W, "below the legend"},
              })},
        {"standard data, length 0", Packet(STD, 0),
         With(kStandardHeader,
              {
                  {9, 150, K, "data box, left"},
                  {10, 150, K, "data box, right: the box shrinks to 9 to 11"},
                  {11, 150, W, "no label, byte or bit cells"},
                  {30, 170, W, "no byte cells"},
                  {30, 200, W, "no bit cells"},
                  {12, 252, RED, "legend in the byte row's brush"},
              })},
        {"extended data, length 2",
         Packet(EXT, 2),
         {
             {9, 50, K, "frame box, left"},
             {12, 72, YELLOW, "bit 0"},
             {37, 72, K, "bit 0, right"},
             {38, 72, K, "bit 1, left: 28 pixels a bit"},
             {40, 72, GREEN, "bit 1"},
             {404, 12, BLUE, "ID_B name cell"},
             {905, 12, K, "ID_B, right"},
             {906, 12, K, "RTR, left"},
             {1076, 72, YELLOW, "bit 38, the last"},
             {1048, 72, GREEN, "bit 37"},
             {1101, 50, K, "DLC cell, right"},
             {1102, 50, K, "frame box, right"},
             {1103, 50, W, "right of the frame box"},
             {281, 132, K, "DATA label, right (2 bytes)"},
             {282, 132, K, "data box, right"},
             {283, 132, W, "right of the data box"},
             {30, 250, K, "legend from y 250"},
             {30, 450, K, "legend row 8, top"},
             {30, 479, K, "legend row 8, bottom"},
             {30, 480, W, "below the legend"},
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Render(c.frame);
        ASSERT_EQ(image.size(), QSize(1120, 500));
        for (const Probe& p : c.probes) {
            EXPECT_EQ(image.pixel(p.x, p.y), Rgb(p.expected))
                << p.what << " at " << p.x << ", " << p.y << " should be " << Name(p.expected);
        }
    }
}

TEST(PacketViewPixels, TextsStandCentredInTheirCells) {
    // "DATA" centred in the label of a length-1 frame (10 to 146), "0xA5" in byte 0.
    const QImage image = Render(Packet(STD, 1));
    auto darkSpan = [&](int left, int right, int top, int bottom) {
        int first = right, last = left - 1;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair(first, last);
    };
    const auto [labelFirst, labelLast] = darkSpan(12, 144, 132, 158);
    ASSERT_LT(labelFirst, labelLast);
    EXPECT_NEAR((labelFirst + labelLast) / 2.0, 77.5, 2);
    const auto [byteFirst, byteLast] = darkSpan(12, 144, 162, 188);
    ASSERT_LT(byteFirst, byteLast);
    EXPECT_NEAR((byteFirst + byteLast) / 2.0, 77.5, 2);
    // A legend sentence starts at the left of its cell, behind its two blanks.
    const auto [sentenceFirst, sentenceLast] = darkSpan(102, 1098, 252, 274);
    EXPECT_GT(sentenceFirst, 102);
    EXPECT_LT(sentenceFirst, 125);
    EXPECT_LT(sentenceLast, 1098) << "the sentence fits its cell";
}

TEST(PacketViewPixels, TransmittedFrameDrawsAsReceived) {
    for (uint8_t kind : {STD, uint8_t(STD | REMOTE), EXT, uint8_t(EXT | REMOTE)}) {
        EXPECT_EQ(Render(Packet(kind | FRAME_KIND_TX, 3)), Render(Packet(kind, 3))) << int(kind);
    }
}

TEST(PacketViewPixels, NewViewAndFrameWithoutValidBitStayBlank) {
    QImage blank(CPacketDlg::kViewRect.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    CPacketView fresh;
    fresh.resize(CPacketDlg::kViewRect.size());
    QImage image(blank.size(), QImage::Format_RGB32);
    fresh.render(&image);
    EXPECT_EQ(image, blank) << "a new view draws nothing until it is filled";
    EXPECT_EQ(Render(CAN_Packet()), blank) << "the default frame";
    EXPECT_EQ(Render(Packet(FRAME_KIND_EXTENDED | REMOTE, 8)), blank);
}

TEST(PacketViewPixels, DrawingLeavesThePaintersFontBrushAndModeAsTheyWere) {
    CPacketView view;
    view.SetFields(STD, 2, {}, {}, {}, {});
    QImage image(CPacketDlg::kViewRect.size(), QImage::Format_RGB32);
    QPainter dc(&image);
    const QFont font(QStringLiteral("Liberation Serif"), 30);
    const QBrush brush(Qt::darkCyan);
    dc.setFont(font);
    dc.setBrush(brush);
    dc.setBackgroundMode(Qt::OpaqueMode);
    view.OnDraw(&dc);
    EXPECT_EQ(dc.font(), font);
    EXPECT_EQ(dc.brush(), brush);
    EXPECT_EQ(dc.backgroundMode(), Qt::OpaqueMode);
}

} // namespace
