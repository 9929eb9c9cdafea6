#include "platform/dialog/NumberText.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

bool isBlank(QChar ch) {
    return ch == u' ' || ch == u'\t';
}

QStringView trimBlanks(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front())) {
        text = text.sliced(1);
    }
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

// Digits only, at least one; nullopt once the value passes limit.
std::optional<std::uint64_t> digitsValue(QStringView digits, std::uint64_t limit) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const QChar ch : digits) {
        if (ch < u'0' || ch > u'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(ch.unicode() - u'0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

std::optional<unsigned> NumberText::toUnsigned(QStringView text) {
    text = trimBlanks(text);
    if (text.startsWith(u'+')) {
        text = text.sliced(1);
    }
    const auto value = digitsValue(text, std::numeric_limits<unsigned>::max());
    if (!value) {
        return std::nullopt;
    }
    return static_cast<unsigned>(*value);
}

std::optional<int> NumberText::toInt(QStringView text) {
    text = trimBlanks(text);
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) {
        text = text.sliced(1);
    }
    constexpr std::uint64_t largest = std::numeric_limits<int>::max();
    const auto value = digitsValue(text, negative ? largest + 1 : largest);
    if (!value) {
        return std::nullopt;
    }
    return negative ? static_cast<int>(-static_cast<std::int64_t>(*value))
                    : static_cast<int>(*value);
}

} // namespace platform
