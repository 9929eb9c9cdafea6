#include "analyser/views/GdiDrawing.h"

#include "platform/dialog/DialogFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

QFont MakeCellFont(const QString& face, int cellHeight) {
    // A positive GDI font height is the cell height; Qt's pixel size is the em size, so the size
    // is scaled by the font's own metrics.
    platform::DialogFont::installSubstitutions();
    QFont font(face);
    font.setWeight(QFont::Normal);
    font.setPixelSize(cellHeight);
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell > 0) {
        font.setPixelSize(static_cast<int>(std::lround(cellHeight * cellHeight / cell)));
    }
    return font;
}

namespace {

// Whether the pen draws one whole pixel wide and the brush fills plainly, with nothing between
// the painter's coordinates and the pixels that a stroke would treat otherwise than a fill.
bool DrawsByFills(const QPainter& dc) {
    const QPen& pen = dc.pen();
    const Qt::BrushStyle brush = dc.brush().style();
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1 &&
           pen.brush().style() == Qt::SolidPattern &&
           (brush == Qt::SolidPattern || brush == Qt::NoBrush) &&
           !dc.testRenderHint(QPainter::Antialiasing) && dc.combinedTransform().isIdentity();
}

} // namespace

void DrawWinRectangle(QPainter& dc, const WinRect& r) {
    if (r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    const QRect outline = r.ToQRect();
    if (outline.width() > 1 && outline.height() > 1 && DrawsByFills(dc)) {
        // The same pixels as the stroke below, by plain fills, which cost far less.
        if (dc.brush().style() == Qt::SolidPattern) {
            dc.fillRect(outline.adjusted(1, 1, -1, -1), dc.brush());
        }
        const QBrush edge = dc.pen().brush();
        dc.fillRect(QRect(outline.left(), outline.top(), outline.width(), 1), edge);
        dc.fillRect(QRect(outline.left(), outline.bottom(), outline.width(), 1), edge);
        dc.fillRect(QRect(outline.left(), outline.top(), 1, outline.height()), edge);
        dc.fillRect(QRect(outline.right(), outline.top(), 1, outline.height()), edge);
        return;
    }
    // A 1-pixel stroke in Qt covers rect.size() + 1, hence the 1 less.
    dc.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void DrawWinText(QPainter& dc, const WinRect& r, const QString& text, Qt::Alignment horizontal) {
    dc.drawText(r.ToQRect(), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
