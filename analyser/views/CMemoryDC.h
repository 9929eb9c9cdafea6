#pragma once
// An off-screen drawing context for one drawing: what is drawn through it lands in a pixmap that
// the destructor copies to the target in one step, so the screen never shows a half-drawn area.

#include <QPainter>
#include <QPixmap>
#include <QRect>

class CMemoryDC {
public:
    // Covers `rect` in the target's logical coordinates, or the target's clip box (its window
    // when it has no clip) when `rect` is null, and fills it with the target's background
    // colour. On a printer, or for an empty area, drawing goes straight to the target.
    explicit CMemoryDC(QPainter* target, const QRect* rect = nullptr);
    // Copies the pixmap to the target at the same logical place.
    virtual ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    QPainter* operator->() { return m_bMemDC ? &m_memDC : m_pDC; }
    QPainter& painter() { return *operator->(); }
    const QRect& GetRect() const { return m_rect; }

private:
    QPixmap m_bitmap;
    QPainter m_memDC;
    QPainter* m_pDC;    // target, not owned
    QRect m_rect;       // area drawn, target's logical coordinates
    QRect m_deviceRect; // the same in the target's device coordinates
    bool m_bMemDC;
};
