#include "platform/statusbar/StatusBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace platform {

namespace {
constexpr int kBorder = 2;     // room for the pane's sunken edge
constexpr int kGripWidth = 16; // kept free at the right for the size grip
constexpr int kTextMargin = 3;
} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    // The bar fills its own background, so the window beneath is not repainted with every pane.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizeGripEnabled(true);
    setMinimumHeight(fontMetrics().height() + 2 * kBorder + 4);
}

void StatusBar::SetIndicators(const std::vector<int>& ids) {
    m_panes.clear();
    for (int id : ids) {
        Pane pane;
        pane.id = id;
        m_panes.push_back(pane);
    }
    LayoutPanes();
}

void StatusBar::SetPaneInfo(int index, int id, unsigned style, int width) {
    if (!ValidIndex(index)) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = std::max(0, width);
    LayoutPanes();
}

int StatusBar::PaneId(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].id : 0;
}

int StatusBar::PaneWidth(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].width : 0;
}

unsigned StatusBar::PaneStyle(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].style : 0;
}

void StatusBar::SetPaneText(int index, const QString& text) {
    if (!ValidIndex(index)) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(index)];
    if (pane.text == text) {
        return;
    }
    pane.text = text;
    update(pane.rect);
    NotifyNameChanged(this, index);
}

QString StatusBar::PaneText(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].text : QString();
}

void StatusBar::SetPaneIcon(int index, const QIcon& icon, QSize size) {
    if (!ValidIndex(index)) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.icon = icon;
    pane.iconSize = size;
    update(pane.rect);
}

QIcon StatusBar::PaneIcon(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].icon : QIcon();
}

QSize StatusBar::PaneIconSize(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].iconSize : QSize();
}

void StatusBar::SetPaneTip(int index, const QString& tip) {
    if (ValidIndex(index)) {
        m_panes[static_cast<size_t>(index)].tip = tip;
        NotifyNameChanged(this, index);
    }
}

QString StatusBar::PaneTip(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].tip : QString();
}

QString StatusBar::AccessiblePartName(int part) const {
    const QString text = PaneText(part).trimmed();
    return text.isEmpty() ? PaneTip(part) : text;
}

QRect StatusBar::GetItemRect(int index) const {
    return ValidIndex(index) ? m_panes[static_cast<size_t>(index)].rect : QRect();
}

void StatusBar::LayoutPanes() {
    const int available = width() - kGripWidth;
    int fixed = 0;
    int stretchCount = 0;
    for (const Pane& pane : m_panes) {
        fixed += pane.width + 2 * kBorder + kPaneGap;
        stretchCount += (pane.style & kStretch) ? 1 : 0;
    }
    const int extra = std::max(0, available - fixed);
    const int share = stretchCount > 0 ? extra / stretchCount : 0;
    int remainder = stretchCount > 0 ? extra % stretchCount : 0;

    int x = 0;
    const int top = kBorder;
    const int height = std::max(0, this->height() - 2 * kBorder);
    for (Pane& pane : m_panes) {
        int w = pane.width + 2 * kBorder;
        if (pane.style & kStretch) {
            w += share + (remainder > 0 ? 1 : 0);
            remainder = std::max(0, remainder - 1);
        }
        pane.rect = QRect(x, top, w, height);
        x += w + kPaneGap;
    }
    update();
    emit panesLaidOut();
}

int StatusBar::PaneAt(QPoint pos) const {
    for (int i = 0; i < PaneCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].rect.contains(pos)) {
            return i;
        }
    }
    return -1;
}

void StatusBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPalette& pal = palette();
    for (const QRect& r : event->region()) {
        painter.fillRect(r, pal.window());
    }
    for (const Pane& pane : m_panes) {
        const QRect r = pane.rect;
        // A new text or icon repaints its own pane only.
        if (!event->region().intersects(r)) {
            continue;
        }
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        QRect inner = r.adjusted(kBorder + kTextMargin, kBorder, -kBorder, -kBorder);
        if (!pane.icon.isNull()) {
            const QSize size = pane.iconSize.isValid() ? pane.iconSize : QSize(16, 16);
            const QPoint at(inner.left(), inner.top() + (inner.height() - size.height()) / 2);
            pane.icon.paint(&painter, QRect(at, size));
            inner.setLeft(inner.left() + size.width() + kTextMargin);
        }
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, pane.text);
    }
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    LayoutPanes();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked(event->position().toPoint());
    }
    QStatusBar::mouseDoubleClickEvent(event);
}

bool StatusBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = PaneAt(help->pos());
        if (index >= 0 && !m_panes[static_cast<size_t>(index)].tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_panes[static_cast<size_t>(index)].tip, this,
                               m_panes[static_cast<size_t>(index)].rect);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QStatusBar::event(event);
}

} // namespace platform
