#include "analyser/views/CSquare.h"

#include "analyser/views/GdiDrawing.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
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

CSquare::CSquare(QWidget* parent) : QWidget(parent) {
    // Cells carry no notify style: clicks belong to the row underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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

void CSquare::RedrawChanged() {
    if (m_bkColor != m_asked.bkColor || m_caption != m_asked.caption) {
        update(UpperRect());
    }
    if (m_value != m_asked.value) {
        update(LowerRect());
        NotifyNameChanged(this);
    }
    m_asked = {m_bkColor, m_caption, m_value};
}

// The halves share one line: c - 1.
QRect CSquare::UpperRect() const {
    return QRect(0, 0, width(), height() / 2);
}

QRect CSquare::LowerRect() const {
    const int c = height() / 2;
    return QRect(0, c - 1, width(), height() - c + 1);
}

void CSquare::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    QPainter dc(this);
    dc.setFont(CellFont());
    dc.setPen(QPen(Qt::black, 1));
    const QRect upper = UpperRect();
    const QRect lower = LowerRect();
    if (event->region().intersects(upper)) {
        DrawHalf(dc, upper, ColorFromRef(m_bkColor));
        const CellText& caption = CaptionText(m_caption);
        DrawCentredText(dc, upper, caption.glyphs, caption.width);
    }
    if (event->region().intersects(lower)) {
        DrawHalf(dc, lower, Qt::white);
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
}

void CSquare::DrawArrow(QPainter& dc, const QRect& lower, bool toRight) const {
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
