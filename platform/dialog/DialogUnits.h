#pragma once
// Dialog units of a template font: a horizontal unit is a quarter of the font's average character
// width, a vertical unit an eighth of its height.
#include "platform/dialog/ControlTemplate.h"

#include <QFont>
#include <QRect>
#include <QSize>

namespace platform {

class DialogUnits {
public:
    /// Base units of font: baseX = average advance of the 52 letters "A".."Z" "a".."z", rounded;
    /// baseY = QFontMetrics::height().
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY);

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

    int toPixelsX(int units) const; ///< MulDiv(units, baseX, 4)
    int toPixelsY(int units) const; ///< MulDiv(units, baseY, 8)
    /// x, y, width and height each converted on its own, as a template is loaded (so the right
    /// edge may differ by a pixel from converting the right edge).
    QRect toPixels(const DialogRect& rect) const;
    QSize toPixels(QSize size) const;

    /// number * numerator / denominator in 64 bits, rounded half away from zero; -1 when
    /// denominator is 0.
    static int mulDiv(int number, int numerator, int denominator);

private:
    int m_baseX;
    int m_baseY;
};

} // namespace platform
