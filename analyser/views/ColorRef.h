#pragma once
// Colours are kept as COLORREF values, 0x00BBGGRR, as the analyser's tables give them.

#include <QColor>

#include <cstdint>

using COLORREF = uint32_t;

inline QColor ColorFromRef(COLORREF color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
