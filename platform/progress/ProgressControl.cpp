#include "platform/progress/ProgressControl.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {
constexpr int kEdge = 1;
} // namespace

ProgressControl::ProgressControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressControl::setRange(int minimum, int maximum) {
    maximum = std::max(minimum, maximum);
    if (minimum == m_minimum && maximum == m_maximum) {
        return;
    }
    m_minimum = minimum;
    m_maximum = maximum;
    const int value = std::clamp(m_value, m_minimum, m_maximum);
    if (value != m_value) {
        m_value = value;
        NotifyValueChanged(this, m_value);
    }
    update();
}

void ProgressControl::setValue(int value) {
    value = std::clamp(value, m_minimum, m_maximum);
    if (value == m_value) {
        return;
    }
    const int before = FilledWidth(m_value);
    m_value = value;
    const int after = FilledWidth(m_value);
    // Most new positions fill no new pixel: only a changed stripe is painted.
    if (after != before) {
        const QRect area = FillArea();
        update(QRect(area.left() + std::min(before, after), area.top(), std::abs(after - before),
                     area.height()));
    }
    NotifyValueChanged(this, m_value);
}

QSize ProgressControl::sizeHint() const {
    return QSize(100, fontMetrics().height() + 2 * kEdge);
}

QString ProgressControl::AccessibleName() const {
    const qint64 span = qint64(m_maximum) - m_minimum;
    const qint64 percent = span == 0 ? 100 : (qint64(m_value) - m_minimum) * 100 / span;
    return QStringLiteral("%1%").arg(percent);
}

QRect ProgressControl::FillArea() const {
    return rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
}

int ProgressControl::FilledWidth(int value) const {
    const qint64 span = qint64(m_maximum) - m_minimum;
    const qint64 width = std::max(0, FillArea().width());
    return span == 0 ? int(width) : int((qint64(value) - m_minimum) * width / span);
}

void ProgressControl::paintEvent(QPaintEvent* /*event*/) {
    // Fills only, clipped to what is repainted: a sunken edge, the fill, the rest of the well.
    QPainter painter(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), kEdge), pal.dark());
    painter.fillRect(QRect(r.left(), r.top() + kEdge, kEdge, r.height() - kEdge), pal.dark());
    painter.fillRect(QRect(r.left() + kEdge, r.bottom() + 1 - kEdge, r.width() - kEdge, kEdge),
                     pal.light());
    painter.fillRect(QRect(r.right() + 1 - kEdge, r.top() + kEdge, kEdge, r.height() - 2 * kEdge),
                     pal.light());
    const QRect area = FillArea();
    const int filled = FilledWidth(m_value);
    painter.fillRect(QRect(area.left(), area.top(), filled, area.height()), pal.highlight());
    painter.fillRect(QRect(area.left() + filled, area.top(), area.width() - filled, area.height()),
                     pal.window());
}

} // namespace platform
