#include "analyser/views/CSquare.h"

#include "analyser/views/GdiDrawing.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {

constexpr int kCellFontHeight = 16;

// One font for every cell; "Arial" resolves to the metric-compatible Liberation Sans.
const QFont& CellFont() {
    static const QFont font = MakeCellFont(QStringLiteral("Arial"), kCellFontHeight);
    return font;
}

QStaticText PreparedText(const QString& text) {
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    prepared.prepare(QTransform(), CellFont());
    return prepared;
}

// The few captions every row repeats, laid out once for all cells.
const QStaticText& CaptionText(const QString& caption) {
    static QHash<QString, QStaticText> captions;
    auto it = captions.find(caption);
    if (it == captions.end()) {
        it = captions.insert(caption, PreparedText(caption));
    }
    return *it;
}

// The cell's halves are GDI rectangles: a black outline around `fill`.
void DrawHalf(QPainter& dc, const QRect& r, const QColor& fill) {
    dc.setBrush(fill);
    DrawWinRectangle(dc, WinRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
}

// DrawText with DT_CENTER, DT_VCENTER and DT_SINGLELINE.
void DrawCentredText(QPainter& dc, const QRect& r, const QStaticText& text) {
    const QFontMetricsF metrics(CellFont());
    const QSizeF size(text.size().width(), metrics.ascent() + metrics.descent());
    const QPointF at(r.left() + (r.width() - size.width()) / 2,
                     r.top() + (r.height() - size.height()) / 2);
    dc.drawStaticText(QPointF(std::round(at.x()), std::round(at.y())), text);
}

} // namespace

CSquare::CSquare(QWidget* parent) : QWidget(parent) {
    // Cells carry no notify style: clicks belong to the row underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CSquare::~CSquare() = default;

void CSquare::SetBkColor(COLORREF color) {
    if (color != m_bkColor) {
        m_bkColor = color;
        m_changed |= UPPER;
    }
}

void CSquare::SetCaption(const QString& caption) {
    if (caption != m_caption) {
        m_caption = caption;
        m_changed |= UPPER;
    }
}

void CSquare::SetValue(const QString& value) {
    if (value != m_value) {
        m_value = value;
        m_valueTextStale = true;
        m_changed |= LOWER;
    }
}

void CSquare::RedrawChanged() {
    if ((m_changed & UPPER) != 0) {
        update(UpperRect());
    }
    if ((m_changed & LOWER) != 0) {
        update(LowerRect());
        NotifyNameChanged(this);
    }
    m_changed = 0;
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
        DrawCentredText(dc, upper, CaptionText(m_caption));
    }
    if (event->region().intersects(lower)) {
        DrawHalf(dc, lower, Qt::white);
        if (m_value == QLatin1String("==>")) {
            DrawArrow(dc, lower, true);
        } else if (m_value == QLatin1String("<==")) {
            DrawArrow(dc, lower, false);
        } else {
            if (m_valueTextStale) {
                m_valueText = PreparedText(m_value);
                m_valueTextStale = false;
            }
            DrawCentredText(dc, lower, m_valueText);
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
