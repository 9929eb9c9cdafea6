#include "analyser/views/CSquare.h"

#include "analyser/views/GdiDrawing.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

constexpr int kCellFontHeight = 16;

// One font for every cell; "Arial" resolves to the metric-compatible Liberation Sans.
const QFont& CellFont() {
    static const QFont font = MakeCellFont(QStringLiteral("Arial"), kCellFontHeight);
    return font;
}

} // namespace

CSquare::CSquare(QWidget* parent) : QWidget(parent) {
    // Cells carry no notify style: clicks belong to the row underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CSquare::~CSquare() = default;

void CSquare::paintEvent(QPaintEvent* /*event*/) {
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QPixmap bitmap(QSize(w, h) * ratio);
    bitmap.setDevicePixelRatio(ratio);
    {
        QPainter mem(&bitmap);
        mem.setFont(CellFont());
        mem.setPen(QPen(Qt::black, 1));
        mem.setBackgroundMode(Qt::TransparentMode);

        const int c = h / 2;
        const WinRect upper{0, 0, w, c};
        const WinRect lower{0, c - 1, w, h};

        mem.setBrush(ColorFromRef(m_bkColor));
        DrawWinRectangle(mem, upper);
        DrawWinText(mem, upper, m_caption);

        mem.setBrush(Qt::white);
        DrawWinRectangle(mem, lower);
        if (m_value == QLatin1String("==>")) {
            DrawArrow(mem, lower.ToQRect(), true);
        } else if (m_value == QLatin1String("<==")) {
            DrawArrow(mem, lower.ToQRect(), false);
        } else {
            DrawWinText(mem, lower, m_value);
        }
    }
    QPainter(this).drawPixmap(0, 0, bitmap);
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
