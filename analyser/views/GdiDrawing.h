#pragma once
// Drawing the way the analyser's views were laid out: rectangles whose right and bottom edges lie
// outside, cells outlined with the pen and filled with the brush, and fonts given by their cell
// height in pixels.

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// A rectangle with right and bottom edges outside it.
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
};

// A font of `face` whose cell (ascent + descent) is `cellHeight` pixels, weight normal. "Arial"
// resolves to the metric-compatible Liberation Sans.
QFont MakeCellFont(const QString& face, int cellHeight);

// Outline with the current pen on left..right-1 and top..bottom-1, inside filled with the current
// brush. An empty rectangle draws nothing.
void DrawWinRectangle(QPainter& dc, const WinRect& r);

// One line of text in `r`, vertically centred, horizontally as `horizontal` says, clipped to `r`.
void DrawWinText(QPainter& dc, const WinRect& r, const QString& text,
                 Qt::Alignment horizontal = Qt::AlignHCenter);
