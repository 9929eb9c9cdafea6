#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// The version block a program carries among its resources: the fixed version numbers, the
// translation table (VarFileInfo) and the string tables (StringFileInfo). Plain data; read it
// with QueryValue (VersionQuery.h).
struct VersionBlock {
    // A four-part version number as the fixed part holds it: 1.0.0.4 is {{1, 0, 0, 4}}.
    struct FixedVersion {
        std::array<std::uint16_t, 4> parts{};

        friend bool operator==(const FixedVersion&, const FixedVersion&) = default;

        // "1.0.0.4".
        QString toString() const;
    };

    // One entry of the translation table.
    struct Translation {
        std::uint16_t language = 0;
        std::uint16_t codePage = 0;

        // The entry as the table stores it: language in the low word, code page in the high word.
        constexpr std::uint32_t raw() const {
            return std::uint32_t{language} | (std::uint32_t{codePage} << 16);
        }
    };

    // One string table, named by its language and code page in hexadecimal ("040904B0"), with
    // its key/value pairs in order.
    struct StringTable {
        QString name;
        std::vector<std::pair<QString, QString>> values;
    };

    FixedVersion fileVersion;
    FixedVersion productVersion;
    std::vector<Translation> translations; // in table order; empty: the block has no VarFileInfo
    std::vector<StringTable> stringTables;
};

} // namespace platform
