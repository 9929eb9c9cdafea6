#include "analyser/device/DecimalText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

int DecimalTextToInt(const QString& text) {
    const long value = std::strtol(text.toLocal8Bit().constData(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
