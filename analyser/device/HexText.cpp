#include "analyser/device/HexText.h"

#include <algorithm>

namespace {

constexpr int kDigitSlots = 8;

uint8_t DigitValue(uint8_t code) {
    const bool letter = (code >= 'a' && code <= 'f') || (code >= 'A' && code <= 'F');
    return static_cast<uint8_t>(letter ? (code & 0x0F) + 9 : code & 0x0F);
}

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

} // namespace

uint32_t HexStrToUInt(const QString& text) {
    const qsizetype first = std::max<qsizetype>(0, text.size() - kDigitSlots);
    uint32_t value = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        const auto low = static_cast<uint8_t>(text[i].unicode() & 0xFF);
        value = (value << 4) | DigitValue(low);
    }
    return value;
}

uint8_t HexCharToNibble(char c) {
    const auto code = static_cast<uint8_t>(c);
    const bool digit = code >= '0' && code <= '9';
    const bool letter = (code >= 'a' && code <= 'f') || (code >= 'A' && code <= 'F');
    return digit || letter ? DigitValue(code) : 0;
}

qsizetype FirstNonHexDigit(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsHexDigit(text[i])) {
            return i;
        }
    }
    return -1;
}

QByteArray CStringToAnsi(const QString& text) {
    return text.toLatin1();
}
