#include "resources/analyser/AnalyserVersion.h"

namespace resources {

namespace {

platform::VersionBlock makeAnalyserVersionBlock() {
    return {
        .fileVersion = {{1, 0, 0, 4}},
        .productVersion = {{1, 0, 0, 4}},
        .translations = {{.language = 0x0400, .codePage = 0x04B0}},
        .stringTables = {{
            .name = QStringLiteral("040004B0"),
            .values =
                {
                    {QStringLiteral("CompanyName"), QStringLiteral("Vesk")},
                    {QStringLiteral("FileDescription"), QStringLiteral("Vesk View")},
                    {QStringLiteral("FileVersion"), QStringLiteral("1.0.0.4")},
                    {QStringLiteral("InternalName"), QStringLiteral("VeskView")},
                    {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) 2026 Vesk")},
                    {QStringLiteral("OriginalFilename"), QStringLiteral("VeskView")},
                    {QStringLiteral("ProductName"), QStringLiteral("Vesk View")},
                    {QStringLiteral("ProductVersion"), QStringLiteral("1.0.0.4")},
                },
        }},
    };
}

} // namespace

const platform::VersionBlock& AnalyserVersionBlock() {
    return *AnalyserResourceModule().versionBlock();
}

const platform::ResourceModule& AnalyserResourceModule() {
    static const platform::ResourceModule module(QStringLiteral("VeskView"),
                                                 makeAnalyserVersionBlock());
    return module;
}

} // namespace resources
