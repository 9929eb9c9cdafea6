#include "analyser/views/CSquare.h"

#include "analyser/views/GdiDrawing.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QRawFont>

#include <cmath>

namespace {

constexpr int kCellFontHeight = 16;

// One font for every cell; "Arial" resolves to the metric-compatible Liberation Sans.
const QFont& CellFont() {
    static const QFont font = MakeCellFont(QStringLiteral("Arial"), kCellFontHeight);
    return font;
}

// A cell's texts are short runs of digits, letters and blanks: their glyphs are taken straight
// from the font with its kerning, without a text layout at every new value.
struct CellText {
    QGlyphRun glyphs;
    qreal width = 0;
};

CellText LayOutText(const QString& text) {
    static const QRawFont raw = QRawFont::fromFont(CellFont());
    CellText laidOut;
    const QList<quint32> indexes = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(indexes.size());
    for (const QPointF& advance : advances) {
        positions.append(QPointF(laidOut.width, 0));
        laidOut.width += advance.x();
    }
    laidOut.glyphs.setRawFont(raw);
    laidOut.glyphs.setGlyphIndexes(indexes);
    laidOut.glyphs.setPositions(positions);
    return laidOut;
}

// The few captions every row repeats, laid out once for all cells.
const CellText& CaptionText(const QString& caption) {
    static QHash<QString, CellText> captions;
    auto it = captions.find(caption);
    if (it == captions.end()) {
        it = captions.insert(caption, LayOutText(caption));
    }
    return *it;
}

// The cell's halves are GDI rectangles: a black outline around `fill`.
void DrawHalf(QPainter& dc, const QRect& r, const QColor& fill) {
    dc.setBrush(fill);
    DrawWinRectangle(dc, WinRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

// DrawText with DT_CENTER, DT_VCENTER and DT_SINGLELINE.
void DrawCentredText(QPainter& dc, const QRect& r, const QGlyphRun& glyphs, qreal width) {
    static const QFontMetricsF metrics(CellFont());
    const qreal height = metrics.ascent() + metrics.descent();
    const qreal left = std::round(r.left() + (r.width() - width) / 2);
    const qreal top = std::round(r.top() + (r.height() - height) / 2);
    dc.drawGlyphRun(QPointF(left, top + metrics.ascent()), glyphs);
}

} // namespace

CSquare::CSquare() = default;

CSquare::~CSquare() = default;

void CSquare::SetBkColor(COLORREF color) {
    m_bkColor = color;
}

void CSquare::SetCaption(const QString& caption) {
    m_caption = caption;
}

void CSquare::SetValue(const QString& value) {
    if (value != m_value) {
        m_value = value;
        m_valueTextStale = true;
    }
}

QRect CSquare::TakeChangedArea() {
    // The halves share a line, so both together are the whole cell. Only what changed is
    // copied: a page refill asks every cell of 25 rows.
    QRect changed;
    if (m_bkColor != m_asked.bkColor || m_caption != m_asked.caption) {
        m_asked.bkColor = m_bkColor;
        m_asked.caption = m_caption;
        changed |= UpperRect();
    }
    if (m_value != m_asked.value) {
        m_asked.value = m_value;
        changed |= LowerRect();
    }
    return m_shown ? changed : QRect();
}

// The halves share one line: c - 1.
QRect CSquare::UpperRect() const {
    return QRect(m_rect.left(), m_rect.top(), m_rect.width(), m_rect.height() / 2);
}

QRect CSquare::LowerRect() const {
    const int c = m_rect.height() / 2;
    return QRect(m_rect.left(), m_rect.top() + c - 1, m_rect.width(), m_rect.height() - c + 1);
}

void CSquare::Paint(QPainter& dc, QPoint origin, const QRegion& area) {
    if (m_rect.width() <= 0 || m_rect.height() <= 0) {
        return;
    }
    const QRect upper = UpperRect().translated(origin);
    const QRect lower = LowerRect().translated(origin);
    // The default pen of a window's paint context: solid black, one pixel wide.
    dc.setPen(QPen(Qt::black, 1));
    // Where the paint's region has many rectangles, each half clips to itself: within one
    // rectangle the raster engine fills and blends whole spans, within many it clips every
    // span. The line the halves share is drawn black by either, so it alone does not call for
    // the other half.
    const bool clip = area.rectCount() > 1;
    if (area.intersects(upper.adjusted(0, 0, 0, -1))) {
        if (clip) {
            dc.setClipRect(upper);
        }
        DrawHalf(dc, upper, ColorFromRef(m_bkColor));
        const CellText& caption = CaptionText(m_caption);
        DrawCentredText(dc, upper, caption.glyphs, caption.width);
    }
    if (area.intersects(lower.adjusted(0, 1, 0, 0))) {
        if (clip) {
            dc.setClipRect(lower);
        }
        DrawHalf(dc, lower, Qt::white);
        PaintValue(dc, lower);
    }
    if (clip) {
        dc.setClipping(false);
    }
}

void CSquare::PaintValue(QPainter& dc, const QRect& lower) {
    if (m_value == QLatin1String("==>")) {
        DrawArrow(dc, lower, true);
    } else if (m_value == QLatin1String("<==")) {
        DrawArrow(dc, lower, false);
    } else {
        if (m_valueTextStale) {
            CellText laidOut = LayOutText(m_value);
            m_valueGlyphs = std::move(laidOut.glyphs);
            m_valueWidth = laidOut.width;
            m_valueTextStale = false;
        }
        DrawCentredText(dc, lower, m_valueGlyphs, m_valueWidth);
    }
}

void CSquare::DrawArrow(QPainter& dc, const QRect& lower, bool toRight) {
    // Windows edges: right = left + width, bottom = top + height.
    const int left = lower.left();
    const int right = lower.left() + lower.width();
    const int top = lower.top();
    const int bottom = lower.top() + lower.height();
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    // LineTo leaves out its end point.
    dc.drawLine(left + 5, cy, right - 5 - 1, cy);
    // GDI's Polygon: the inside filled, then the outline through every corner.
    const int tip = toRight ? right - 5 : left + 5;
    const QPoint corners[] = {QPoint(cx, top + 3), QPoint(cx, bottom - 3), QPoint(tip, cy)};
    dc.save();
    dc.setPen(Qt::NoPen);
    dc.setBrush(Qt::black);
    dc.drawPolygon(corners, 3);
    dc.restore();
    dc.drawLine(corners[0], corners[1]);
    dc.drawLine(corners[1], corners[2]);
    dc.drawLine(corners[2], corners[0]);
}
