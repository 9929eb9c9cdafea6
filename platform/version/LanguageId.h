#pragma once

#include <QLocale>

#include <cstdint>

namespace platform {

// A Windows language identifier from its primary language and sub-language ids.
constexpr std::uint16_t MakeLangId(std::uint16_t primary, std::uint16_t sub) {
    return static_cast<std::uint16_t>(primary | (sub << 10));
}

// The language identifier of `locale`: its language and territory from a table of the common
// locales; a listed language in an unlisted territory gives the language's main identifier; an
// unlisted language, and the C locale, give 0x0409 (English, United States).
std::uint16_t LangIdForLocale(const QLocale& locale);

// GetUserDefaultLangID: the identifier of the default locale (QLocale()). Any thread.
std::uint16_t GetUserDefaultLangID();

} // namespace platform
