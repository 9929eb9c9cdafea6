/*
 * Redirects painting into a pixmap: the constructor prepares it with the target's font, pen and
 * background, and the destructor puts it on the target painter, which therefore has to outlive
 * this object.
 */
#include "analyser/views/CMemoryDC.h"

#include <QPaintDevice>

CMemoryDC::CMemoryDC(QPainter* target, const QRect* rect)
    : m_pDC(target), m_rect(rect != nullptr         ? *rect
                            : target->hasClipping() ? target->clipBoundingRect().toAlignedRect()
                                                    : target->window()),
      m_bMemDC(target->device()->devType() != QInternal::Printer) {
    const QTransform toDevice = target->combinedTransform();
    m_deviceRect = toDevice.mapRect(m_rect);
    if (m_deviceRect.isEmpty()) {
        m_bMemDC = false;
    }
    const QColor background = target->background().color();
    if (!m_bMemDC) {
        m_pDC->fillRect(m_rect, background);
        return;
    }
    const qreal ratio = target->device()->devicePixelRatioF();
    m_bitmap = QPixmap(m_deviceRect.size() * ratio);
    m_bitmap.setDevicePixelRatio(ratio);
    // begin() resets a painter's settings, so the transform, font, pen and background have to be
    // set after it.
    m_memDC.begin(&m_bitmap);
    // Same logical coordinates as the target, with the area's corner at the pixmap's origin.
    m_memDC.setTransform(toDevice *
                         QTransform::fromTranslate(-m_deviceRect.x(), -m_deviceRect.y()));
    m_memDC.setFont(target->font());
    m_memDC.setPen(target->pen());
    m_memDC.setBackground(target->background());
    m_memDC.fillRect(m_rect, background);
}

CMemoryDC::~CMemoryDC() {
    if (!m_bMemDC) {
        return;
    }
    m_memDC.end();
    m_pDC->save();
    // m_deviceRect already has the target's transforms applied; left switched on, they would shift
    // the pixmap a second time.
    m_pDC->setViewTransformEnabled(false);
    m_pDC->setWorldMatrixEnabled(false);
    m_pDC->drawPixmap(m_deviceRect.topLeft(), m_bitmap);
    m_pDC->restore();
}
