#include "CaptureFixture.h"

#include "analyser/views/CMemoryDC.h"
#include "analyser/views/GdiDrawing.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

QRgb Rgb(COLORREF color) {
    return ColorFromRef(color).rgb();
}
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QImage Render(COLORREF color, const QString& value, QSize size = QSize(40, 32)) {
    CSquare cell;
    cell.SetRect(QRect(QPoint(3, 2), size));
    cell.SetShown(true);
    cell.SetBkColor(color);
    cell.SetValue(value);
    // Painted where its row puts it: the row's (0, 0) 3 left of and 2 above the image's.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter dc(&image);
    cell.Paint(dc, QPoint(-3, -2), QRegion(image.rect()));
    dc.end();
    return image;
}

// The outlined rectangle is drawn by fills where a plain stroke would do: the same pixels as the
// stroke, which a translated painter still draws.
TEST(GdiRectangle, FillsCoverThePixelsOfTheStroke) {
    const WinRect rects[] = {
        {2, 3, 30, 20}, {0, 0, 1, 1}, {5, 5, 7, 7}, {4, 1, 5, 18}, {1, 6, 25, 7}};
    const QBrush brushes[] = {QBrush(QColor(100, 255, 100)), QBrush(Qt::NoBrush)};
    const QPen pens[] = {QPen(Qt::black, 1), QPen(QColor(200, 0, 0), 0)};
    for (const WinRect& r : rects) {
        for (const QBrush& brush : brushes) {
            for (const QPen& pen : pens) {
                const auto render = [&](bool stroked) {
                    QImage image(32, 24, QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter dc(&image);
                    dc.setPen(pen);
                    dc.setBrush(brush);
                    if (stroked) {
                        dc.translate(1, 1);
                        DrawWinRectangle(dc, {r.left - 1, r.top - 1, r.right - 1, r.bottom - 1});
                    } else {
                        DrawWinRectangle(dc, r);
                    }
                    return image;
                };
                EXPECT_EQ(render(false), render(true))
                    << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            }
        }
    }
}

TEST(CellPainting, HalvesOutlineAndArrowsFallOnTheirPixels) {
    const struct {
        const char* value;
        int tip;    // x of the triangle's point on the line y 23
        int beyond; // the next pixel past the point
    } arrows[] = {{"==>", 35, 36}, {"<==", 5, 4}};
    for (const auto& a : arrows) {
        const QImage image = Render(0xE682E6, QLatin1String(a.value));
        ASSERT_EQ(image.size(), QSize(40, 32));
        // Upper half 0..15 in the cell's colour inside a black outline; the halves share y 15.
        EXPECT_EQ(image.pixel(3, 3), Rgb(0xE682E6));
        EXPECT_EQ(image.pixel(0, 3), kBlack);
        EXPECT_EQ(image.pixel(39, 3), kBlack);
        EXPECT_EQ(image.pixel(3, 0), kBlack);
        EXPECT_EQ(image.pixel(3, 15), kBlack);
        EXPECT_EQ(image.pixel(3, 16), kWhite);
        EXPECT_EQ(image.pixel(3, 31), kBlack);
        // The arrow: line at y 23, triangle base at x 20 from y 18 to 29.
        EXPECT_EQ(image.pixel(a.tip, 23), kBlack) << a.value;
        EXPECT_EQ(image.pixel(a.beyond, 23), kWhite) << a.value;
        EXPECT_EQ(image.pixel(20, 18), kBlack) << a.value;
        EXPECT_EQ(image.pixel(20, 29), kBlack) << a.value;
        EXPECT_EQ(image.pixel(20, 17), kWhite) << a.value;
        EXPECT_EQ(image.pixel(20, 30), kWhite) << a.value;
        EXPECT_EQ(image.pixel(6, 23), kBlack) << a.value; // the line
        EXPECT_EQ(image.pixel(6, 21), kWhite) << a.value;
        EXPECT_EQ(image.pixel(6, 25), kWhite) << a.value;
    }
}

TEST(CellPainting, AnyOtherValueIsTextCentredInTheLowerHalf) {
    const QImage image = Render(0x64FF64, QStringLiteral("07FF"), QSize(100, 32));
    int darkLeft = 100, darkRight = -1;
    for (int y = 17; y < 31; ++y) {
        for (int x = 1; x < 99; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                darkLeft = std::min(darkLeft, x);
                darkRight = std::max(darkRight, x);
            }
        }
    }
    ASSERT_LT(darkLeft, darkRight);
    EXPECT_NEAR((darkLeft + darkRight) / 2.0, 50, 3);
    EXPECT_EQ(image.pixel(50, 23 - 12), Rgb(0x64FF64)); // the upper half has no caption here
}

// A new value repaints the lower half, a new colour the upper one: each paint touches only the
// half asked for, the line the halves share included.
TEST(CellPainting, EachHalfIsPaintedOnlyWhenItsAreaIsAsked) {
    const QRgb kGray = qRgb(128, 128, 128);
    const QRect upper(0, 0, 40, 16);
    const QRect lower(0, 15, 40, 17);
    for (const QRect& asked : {upper, lower}) {
        CSquare cell;
        cell.SetRect(QRect(0, 0, 40, 32));
        cell.SetShown(true);
        cell.SetBkColor(0x64FF64);
        QImage image(40, 32, QImage::Format_RGB32);
        image.fill(kGray);
        QPainter dc(&image);
        cell.Paint(dc, QPoint(), QRegion(asked));
        dc.end();
        const bool upperAsked = asked == upper;
        EXPECT_EQ(image.pixel(3, 3), upperAsked ? Rgb(0x64FF64) : kGray);
        EXPECT_EQ(image.pixel(3, 20), upperAsked ? kGray : kWhite);
        EXPECT_EQ(image.pixel(3, 15), kBlack) << "the shared line";
    }
}

TEST(MemoryDC, FillsTheAreaWithTheBackgroundAndCopiesItAtOnce) {
    QImage target(60, 40, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter dc(&target);
        dc.setBackground(QColor(10, 20, 30));
        const QRect area(10, 5, 30, 20);
        CMemoryDC memDC(&dc, &area);
        memDC->fillRect(QRect(15, 10, 5, 5), Qt::red);
        EXPECT_EQ(target.pixel(12, 7), kBlack); // nothing reaches the target before the copy
    }
    EXPECT_EQ(target.pixel(12, 7), qRgb(10, 20, 30));
    EXPECT_EQ(target.pixel(16, 11), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(5, 5), kBlack);
    EXPECT_EQ(target.pixel(45, 30), kBlack);
}

using ViewPainting = CaptureTest;

TEST_F(ViewPainting, AFullPageShowsTwentyFiveColouredRowsOnWhite) {
    for (int k = 0; k < 25; ++k) {
        const uint8_t kind = k % 3 == 0   ? FRAME_KIND_VALID | FRAME_KIND_TX
                             : k % 3 == 1 ? FRAME_KIND_VALID | FRAME_KIND_REMOTE
                                          : FRAME_KIND_VALID | FRAME_KIND_EXTENDED;
        view.OnFrameReceived(
            MakeRecord(kind, 0x100 + k, {0xDE, 0xAD, 0xBE, 0xEF}, -1, uint64_t(k) << 32 | 1000 * k),
            DISPLAY_HINT_SHOW);
    }
    view.resize(1000, 1400);
    view.UpdateScrollSizes(ScrollCode::PageFromTop);
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const char* folder = std::getenv("VESK_TEST_TMP");
    QDir().mkpath(folder != nullptr ? QString::fromLocal8Bit(folder) : QDir::tempPath());
    image.save(QDir(folder != nullptr ? QString::fromLocal8Bit(folder) : QDir::tempPath())
                   .filePath(QStringLiteral("frame_list_page.png")));

    for (int k : {0, 1, 2, 24}) {
        const int top = 30 + 50 * k + 4;
        EXPECT_EQ(image.pixel(10 + 140 + 3, top + 3), Rgb(0x6464FF)) << k; // FORMAT
        EXPECT_EQ(image.pixel(10 + 250 + 3, top + 3), Rgb(0x64FF64)) << k; // ID
        EXPECT_EQ(image.pixel(10 + 360 + 3, top + 3), Rgb(0x64FFFF)) << k; // DLC
        const COLORREF place6 = k % 3 == 1 ? 0xFFFF64 : 0xFF6464; // remote: time stamp there
        EXPECT_EQ(image.pixel(10 + 430 + 3, top + 3), Rgb(place6)) << k;
        EXPECT_EQ(image.pixel(10 + 140 + 3, top + 20), kWhite) << k; // lower half
        EXPECT_EQ(image.pixel(5, top + 3), kWhite) << k;             // background
        EXPECT_EQ(image.pixel(10 + 3, top - 2), kWhite) << k;        // between rows
    }
    // Direction arrows: row 0 transmitted points right, row 1 received points left.
    const int io = 10 + 90;
    EXPECT_EQ(image.pixel(io + 3, 34 + 3), Rgb(0xE6AAE6));
    EXPECT_EQ(image.pixel(io + 35, 34 + 23), kBlack);
    EXPECT_EQ(image.pixel(io + 3, 84 + 3), Rgb(0xE682E6));
    EXPECT_EQ(image.pixel(io + 5, 84 + 23), kBlack);
    EXPECT_EQ(image.pixel(io + 35, 84 + 23), kWhite);
    // A transmitted frame shows no time stamp at place 7, a received extended one does.
    EXPECT_EQ(image.pixel(10 + 640 + 3, 34 + 3), kWhite);
    EXPECT_EQ(image.pixel(10 + 640 + 3, 134 + 3), Rgb(0xFFFF64));
}

} // namespace
