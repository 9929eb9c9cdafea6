#include "common/CGlobalFunctions.h"

#include "platform/version/LanguageId.h"
#include "platform/version/VersionQuery.h"

namespace {

QString StringTablePath(const platform::VersionBlock& block, const QString& key) {
    const std::optional<QByteArray> translation = platform::QueryTranslation(block);
    if (translation && translation->size() == 4) {
        const auto byte = [&](int i) {
            return static_cast<uint8_t>(translation->at(i));
        };
        // Language word then code-page word, each little-endian: high byte first in the name.
        return QString::asprintf("\\StringFileInfo\\%02X%02X%02X%02X\\", byte(1), byte(0), byte(3),
                                 byte(2)) +
               key;
    }
    return QString::asprintf("\\StringFileInfo\\%04X04B0\\", platform::GetUserDefaultLangID()) +
           key;
}

} // namespace

QString CGlobalFunctions::GetVersionString(const platform::ResourceModule* module,
                                           const QString& key) {
    const platform::VersionBlock* block = platform::FindVersionBlock(module);
    if (block == nullptr) {
        return QString();
    }
    return platform::QueryStringValue(*block, StringTablePath(*block, key)).value_or(QString());
}

QString CGlobalFunctions::GetFileVersion() {
    return GetVersionString(nullptr, QStringLiteral("FileVersion"));
}
