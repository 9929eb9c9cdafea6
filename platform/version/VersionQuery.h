#pragma once

#include "platform/version/ResourceModule.h"
#include "platform/version/VersionBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

namespace platform {

// A value of a version block: the bytes of a binary value (the translation table) or the text
// of a string value.
using VersionValue = std::variant<QByteArray, QString>;

// The version block of `module` (the FindResource/LoadResource/LockResource steps); a null module
// stands for the application's resource module. Null when there is no such module or it has no
// version block. The block belongs to the module.
const VersionBlock* FindVersionBlock(const ResourceModule* module);

// Answers one query path of `block` as the system's version query does:
// "\VarFileInfo\Translation" gives the translation table's bytes (4 per entry in table order:
// language word then code-page word, little-endian); "\StringFileInfo\<table>\<key>" gives the
// key's text. Path parts are separated by backslashes (repeated ones count as one) and compared
// case-insensitively. nullopt when the path names no value (missing table or key, no
// translation table, a path to a node rather than a value); an empty value is an empty text.
std::optional<VersionValue> QueryValue(const VersionBlock& block, QStringView subBlock);

// QueryValue of "\VarFileInfo\Translation".
std::optional<QByteArray> QueryTranslation(const VersionBlock& block);

// QueryValue of a string path ("\StringFileInfo\040904B0\FileVersion"); nullopt also when the path
// names a binary value.
std::optional<QString> QueryStringValue(const VersionBlock& block, QStringView subBlock);

} // namespace platform
