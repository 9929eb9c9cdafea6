#pragma once
// One cell of a display row: a coloured upper half with a caption and a white lower half with a
// value; the values "==>" and "<==" are drawn as arrows. A cell is no window of its own: its row
// places it, paints it and tells assistive technology about it, so that a page of 175 cells
// costs the paint pass 25 widgets, not 200.

#include "analyser/views/ColorRef.h"

#include <QGlyphRun>
#include <QRect>
#include <QRegion>
#include <QString>

class QPainter;

class CSquare {
public:
    // White upper half, empty caption and value, hidden, with no place yet.
    CSquare();
    ~CSquare();
    CSquare(const CSquare&) = delete;
    CSquare& operator=(const CSquare&) = delete;

    // The setters store only; the row asks for the repaint (TakeChangedArea).
    void SetBkColor(COLORREF color);
    void SetValue(const QString& value);
    void SetCaption(const QString& caption);
    COLORREF GetBkColor() const { return m_bkColor; }
    const QString& GetValue() const { return m_value; }
    const QString& GetCaption() const { return m_caption; }

    // The cell's rectangle in its row's coordinates, and whether it is shown.
    void SetRect(const QRect& rect) { m_rect = rect; }
    const QRect& GetRect() const { return m_rect; }
    void SetShown(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }

    // What differs from what the last call asked to be painted, in the row's coordinates: the
    // lower half for a new value, the upper half for a new colour or caption, the whole cell
    // for both; an empty rectangle when nothing differs (a value set and set back in between)
    // or the cell is hidden.
    QRect TakeChangedArea();

    // Paints the halves that meet `area` (in the painter's coordinates); `origin` is where the
    // row's (0, 0) lies for `dc`. Each half covers its own rectangle whole.
    void Paint(QPainter& dc, QPoint origin, const QRegion& area);

private:
    QRect UpperRect() const;
    QRect LowerRect() const;
    void PaintValue(QPainter& dc, const QRect& lower);
    static void DrawArrow(QPainter& dc, const QRect& lower, bool toRight);

    QRect m_rect;
    bool m_shown = false;
    COLORREF m_bkColor = 0xFFFFFF;
    QString m_caption;
    QString m_value;
    // m_value's glyphs and width, laid out at its first paint, not at every paint.
    QGlyphRun m_valueGlyphs;
    qreal m_valueWidth = 0;
    bool m_valueTextStale = false;
    // What the last TakeChangedArea asked to be painted.
    struct Look {
        COLORREF bkColor = 0xFFFFFF;
        QString caption;
        QString value;
    };
    Look m_asked;
};
