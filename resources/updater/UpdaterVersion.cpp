#include "resources/updater/UpdaterVersion.h"

namespace resources {

namespace {

platform::VersionBlock makeUpdaterVersionBlock() {
    return {
        .fileVersion = {{1, 0, 0, 1}},
        .productVersion = {{1, 0, 0, 1}},
        .translations = {{.language = 0x0409, .codePage = 0x04B0}},
        .stringTables = {{
            .name = QStringLiteral("040904B0"),
            .values =
                {
                    {QStringLiteral("CompanyName"), QStringLiteral("Vesk")},
                    {QStringLiteral("FileDescription"), QStringLiteral("Vesk_DFU_Utility")},
                    {QStringLiteral("FileVersion"), QStringLiteral("1.0.0.1")},
                    {QStringLiteral("InternalName"), QStringLiteral("Vesk_DFU_Utility")},
                    {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) 2026 Vesk")},
                    {QStringLiteral("OriginalFilename"), QStringLiteral("Vesk_DFU_Utility")},
                    {QStringLiteral("ProductName"), QStringLiteral("Vesk_DFU_Utility")},
                    {QStringLiteral("ProductVersion"), QStringLiteral("1.0.0.1")},
                },
        }},
    };
}

} // namespace

const platform::VersionBlock& UpdaterVersionBlock() {
    return *UpdaterResourceModule().versionBlock();
}

const platform::ResourceModule& UpdaterResourceModule() {
    static const platform::ResourceModule module(QStringLiteral("Vesk_DFU_Utility"),
                                                 makeUpdaterVersionBlock());
    return module;
}

} // namespace resources
