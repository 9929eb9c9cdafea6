#include "platform/dialog/TabbedLabel.h"

#include <QPainter>
#include <QTextOption>

namespace platform {

namespace {
constexpr int charactersPerTab = 8;
} // namespace

TabbedLabel::TabbedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

qreal TabbedLabel::tabStopDistance() const {
    return charactersPerTab * fontMetrics().averageCharWidth();
}

void TabbedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    option.setTabStopDistance(tabStopDistance());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QRectF(contentsRect()), text(), option);
}

} // namespace platform
