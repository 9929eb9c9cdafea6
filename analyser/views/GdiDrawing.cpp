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

void DrawWinRectangle(QPainter& dc, const WinRect& r) {
    if (r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    // A 1-pixel stroke in Qt covers rect.size() + 1, hence the 1 less.
    dc.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void DrawWinText(QPainter& dc, const WinRect& r, const QString& text, Qt::Alignment horizontal) {
    dc.drawText(r.ToQRect(), horizontal | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
