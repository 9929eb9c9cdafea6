#include "analyser/views/ToBitString.h"

QString ToBitString(uint32_t value) {
    constexpr int kBits = 32;
    QString bits(kBits, QLatin1Char('0'));
    for (int i = 0; i < kBits; ++i) {
        if ((value >> (kBits - 1 - i)) & 1u) {
            bits[i] = QLatin1Char('1');
        }
    }
    return bits;
}
