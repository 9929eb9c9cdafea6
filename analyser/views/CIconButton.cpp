#include "analyser/views/CIconButton.h"

#include "resources/ResourceIcons.h"

#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kDefaultIconSide = 32; // SM_CXICON, SM_CYICON; also the size for a stored 0
constexpr int kIconLeft = 6;
constexpr int kFocusInset = 4;

// Bounds of a rectangle as the system gives them: right and bottom lie outside it.
struct Edges {
    explicit Edges(const QRect& rect)
        : left(rect.x()), top(rect.y()), right(rect.x() + rect.width()),
          bottom(rect.y() + rect.height()) {}
    int left;
    int top;
    int right;
    int bottom;
};

// The opaque dark pixels of an image (what a monochrome copy keeps as black) in `color`.
QImage InkIn(const QImage& source, const QColor& color) {
    QImage ink = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < ink.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            const bool black = qAlpha(line[x]) >= 128 && qGray(line[x]) < 128;
            line[x] = black ? color.rgb() : qRgba(0, 0, 0, 0);
        }
    }
    return ink;
}

} // namespace

CIconButton::CIconButton(QWidget* parent)
    : QPushButton(parent), m_iconSize(kDefaultIconSide, kDefaultIconSide),
      m_textColor(palette().color(QPalette::Active, QPalette::ButtonText)) {
    resources::InitIconResources();
}

CIconButton::~CIconButton() = default;

int CIconButton::RemoveMnemonic(QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0) {
        return -1;
    }
    text.remove(at, 1);
    return static_cast<int>(at);
}

unsigned CIconButton::CurrentState() const {
    unsigned state = 0;
    if (isDown()) {
        state |= ODS_SELECTED;
    }
    if (!isEnabled()) {
        state |= ODS_DISABLED;
    }
    if (hasFocus()) {
        state |= ODS_FOCUS;
    }
    return state;
}

void CIconButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter dc(this);
    DrawItem(dc, rect(), CurrentState());
}

void CIconButton::DrawItem(QPainter& dc, const QRect& rect, unsigned state) {
    const Edges r(rect);
    const bool selected = (state & ODS_SELECTED) != 0;
    const int iconWidth = m_iconSize.width();
    const int iconHeight = m_iconSize.height();

    DrawFace(dc, rect, selected);

    QString text = this->text();
    const bool hasText = !text.isEmpty();
    int mnemonic = -1;
    int tw = 0;
    int th = 0;
    QPoint p(0, 0);
    QPoint q;
    const QFontMetrics metrics(font());
    if (hasText) {
        mnemonic = RemoveMnemonic(text);
        tw = metrics.horizontalAdvance(text);
        th = metrics.height();
        // Centred in the part of the face right of the icon, or in the whole face.
        p.setX(m_iconId != 0 ? (r.right - iconWidth) / 2 - tw / 2 + iconWidth
                             : r.right / 2 - tw / 2);
        p.setY(r.bottom / 2 - th / 2);
        q = QPoint(kIconLeft, (r.bottom - r.top - iconHeight + 1) / 2);
    } else {
        q = QPoint((r.right - iconWidth) / 2, (r.bottom - iconHeight) / 2);
    }

    QIcon icon;
    if (m_iconId != 0) {
        icon = resources::LoadIcon(static_cast<int>(m_iconId & 0xFFFFu));
    }
    if (selected) {
        p += QPoint(1, 1);
        q += QPoint(1, 1);
    }

    dc.setFont(font());
    if ((state & ODS_DISABLED) != 0) {
        if (hasText) {
            DrawDisabledText(dc, p, text);
        }
        if (!icon.isNull()) {
            DrawDisabledIcon(dc, q, icon);
        }
    } else {
        dc.setPen(m_textColor);
        dc.drawText(p.x(), p.y() + metrics.ascent(), text);
        if (!icon.isNull()) {
            const QSize size(iconWidth != 0 ? iconWidth : kDefaultIconSide,
                             iconHeight != 0 ? iconHeight : kDefaultIconSide);
            dc.drawPixmap(QRect(QPoint(r.left, r.top) + q, size), icon.pixmap(size));
        }
    }

    if ((state & ODS_FOCUS) != 0) {
        DrawFocus(dc, rect);
    }
    if (selected) {
        DrawSunkenOutline(dc, rect);
    }
    if (hasText && mnemonic != -1 && (state & ODS_DISABLED) == 0) {
        const int cw = metrics.horizontalAdvance(text.mid(mnemonic, 1));
        const int lw = metrics.horizontalAdvance(text.left(mnemonic));
        if (cw > 0) { // the line's last point is not drawn: an empty character draws nothing
            dc.setPen(QPen(m_textColor, 1));
            dc.drawLine(p.x() + lw, p.y() + th, p.x() + lw + cw - 1, p.y() + th);
        }
    }
}

void CIconButton::DrawFace(QPainter& dc, const QRect& rect, bool pushed) const {
    dc.fillRect(rect, palette().color(QPalette::Button));
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    // The face is the plain push-button frame: no hover, focus or default-button extras.
    option.state = QStyle::State_Enabled | (pushed ? QStyle::State_Sunken : QStyle::State_Raised);
    option.features = QStyleOptionButton::None;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &dc, this);
}

void CIconButton::DrawDisabledText(QPainter& dc, QPoint at, const QString& text) const {
    // Embossed: the highlight one pixel down and right, the shadow over it; "&" marks the
    // next character as the mnemonic here.
    const int flags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic;
    const QSize size(QFontMetrics(font()).horizontalAdvance(text), QFontMetrics(font()).height());
    dc.setPen(palette().color(QPalette::Light));
    dc.drawText(QRect(at + QPoint(1, 1), size), flags, text);
    dc.setPen(palette().color(QPalette::Dark));
    dc.drawText(QRect(at, size), flags, text);
}

void CIconButton::DrawDisabledIcon(QPainter& dc, QPoint at, const QIcon& icon) const {
    // The monochrome copy takes the stored size; a 0 there keeps the icon's own size.
    const QSize own = icon.availableSizes().value(0, QSize(kDefaultIconSide, kDefaultIconSide));
    const QSize size(m_iconSize.width() != 0 ? m_iconSize.width() : own.width(),
                     m_iconSize.height() != 0 ? m_iconSize.height() : own.height());
    const QImage copy = icon.pixmap(size).toImage().scaled(size);
    dc.drawImage(at + QPoint(1, 1), InkIn(copy, palette().color(QPalette::Light)));
    dc.drawImage(at, InkIn(copy, palette().color(QPalette::Dark)));
}

void CIconButton::DrawFocus(QPainter& dc, const QRect& rect) const {
    dc.setPen(QPen(palette().color(QPalette::Shadow), 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(rect.adjusted(0, 0, -1, -1));
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    option.state =
        QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.backgroundColor = palette().color(QPalette::Button);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &dc, this);
}

void CIconButton::DrawSunkenOutline(QPainter& dc, const QRect& rect) const {
    // Lines as the system draws them, each without its last point: dark along the left and top
    // edges, light along the right and bottom ones.
    const Edges r(rect);
    dc.setPen(QPen(palette().color(QPalette::Shadow), 1));
    dc.drawLine(r.left, r.bottom - 1, r.left, r.top + 1);
    dc.drawLine(r.left, r.top, r.right - 2, r.top);
    dc.setPen(QPen(palette().color(QPalette::Light), 1));
    dc.drawLine(r.right - 1, r.top, r.right - 1, r.bottom - 2);
    dc.drawLine(r.right - 1, r.bottom - 1, r.left + 1, r.bottom - 1);
}

void CIconButton::mousePressEvent(QMouseEvent* event) {
    m_pressEnded = false;
    QPushButton::mousePressEvent(event);
}

void CIconButton::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event);
}

void CIconButton::OnMouseMove(QMouseEvent* event) {
    const bool held = (event->buttons() & Qt::LeftButton) != 0;
    if (held && !m_pressEnded && !rect().contains(event->position().toPoint())) {
        // Releasing the capture: the button drops its pressed state for the rest of this press.
        setDown(false);
        m_pressEnded = true;
    }
    if (m_pressEnded) {
        return;
    }
    QPushButton::mouseMoveEvent(event);
}
