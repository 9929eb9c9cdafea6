#pragma once

#include <QString>

namespace platform {
class ResourceModule;
}

// Reads texts of a program's own version block, so the user interface never repeats the product
// name or version as constants.
class CGlobalFunctions {
public:
    CGlobalFunctions() = delete;

    // The value of `key` in the version block's string table of `module` (null: the
    // application's module). The table is the one the translation table names when it holds
    // exactly one entry, else the user's default language in code page 04B0. Empty whenever the
    // value cannot be read.
    static QString GetVersionString(const platform::ResourceModule* module, const QString& key);

    // The running program's own "FileVersion".
    static QString GetFileVersion();
};
