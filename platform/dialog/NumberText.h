#pragma once
// Decimal numbers as data exchange reads them from a control's text.
#include <QStringView>

#include <optional>

namespace platform {

class NumberText {
public:
    /// Blanks (space, tab) around, an optional "+", then one or more digits 0-9 and nothing
    /// else; nullopt for anything else, a "-" included, and for values above UINT_MAX.
    static std::optional<unsigned> toUnsigned(QStringView text);

    /// As toUnsigned with an optional "+" or "-"; nullopt outside INT_MIN..INT_MAX.
    static std::optional<int> toInt(QStringView text);
};

} // namespace platform
