#pragma once
// One cell of a display row: a coloured upper half with a caption and a white lower half with a
// value; the values "==>" and "<==" are drawn as arrows.

#include "analyser/views/ColorRef.h"

#include <QString>
#include <QWidget>

class CSquare : public QWidget {
    Q_OBJECT
public:
    // White upper half, empty caption and value. Mouse events pass through to the row beneath.
    explicit CSquare(QWidget* parent = nullptr);
    ~CSquare() override;

    // The setters store only; the row asks for the repaint.
    void SetBkColor(COLORREF color) { m_bkColor = color; }
    void SetValue(const QString& value) { m_value = value; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    COLORREF GetBkColor() const { return m_bkColor; }
    const QString& GetValue() const { return m_value; }
    const QString& GetCaption() const { return m_caption; }

protected:
    // Draws the whole cell off screen and copies it in one step (the cell erases nothing).
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawArrow(class QPainter& dc, const QRect& lower, bool toRight) const;

    COLORREF m_bkColor = 0xFFFFFF;
    QString m_caption;
    QString m_value;
};
