#include "resources/ProgramVersion.h"

namespace resources {

namespace {

constexpr std::uint16_t kUnicodeCodePage = 0x04B0;

} // namespace

platform::VersionBlock ProgramVersion::versionBlock() const {
    const QString versionText = version.toString();
    return {
        .fileVersion = version,
        .productVersion = version,
        .translations = {{.language = language, .codePage = kUnicodeCodePage}},
        .stringTables = {{
            .name = QStringLiteral("%1%2")
                        .arg(language, 4, 16, QLatin1Char('0'))
                        .arg(kUnicodeCodePage, 4, 16, QLatin1Char('0'))
                        .toUpper(),
            .values =
                {
                    {QStringLiteral("CompanyName"), QStringLiteral("Vesk")},
                    {QStringLiteral("FileDescription"), productName},
                    {QStringLiteral("FileVersion"), versionText},
                    {QStringLiteral("InternalName"), fileName},
                    {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) 2026 Vesk")},
                    {QStringLiteral("OriginalFilename"), fileName},
                    {QStringLiteral("ProductName"), productName},
                    {QStringLiteral("ProductVersion"), versionText},
                },
        }},
    };
}

platform::ResourceModule ProgramVersion::resourceModule() const {
    return platform::ResourceModule(fileName, versionBlock());
}

} // namespace resources
