#include "platform/version/VersionQuery.h"

#include <QList>

namespace platform {

namespace {

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray translationBytes(const VersionBlock& block) {
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(block.translations.size() * 4));
    for (const VersionBlock::Translation& entry : block.translations) {
        const std::uint32_t raw = entry.raw();
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.append(static_cast<char>((raw >> shift) & 0xFF));
        }
    }
    return bytes;
}

std::optional<VersionValue> queryVarFileInfo(const VersionBlock& block,
                                             const QList<QStringView>& parts) {
    if (parts.size() != 2 || !sameName(parts[1], u"Translation") || block.translations.empty()) {
        return std::nullopt;
    }
    return translationBytes(block);
}

std::optional<VersionValue> queryStringFileInfo(const VersionBlock& block,
                                                const QList<QStringView>& parts) {
    if (parts.size() != 3) {
        return std::nullopt;
    }
    for (const VersionBlock::StringTable& table : block.stringTables) {
        if (!sameName(table.name, parts[1])) {
            continue;
        }
        for (const auto& [key, value] : table.values) {
            if (sameName(key, parts[2])) {
                return value;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

const VersionBlock* FindVersionBlock(const ResourceModule* module) {
    const ResourceModule* owner = module != nullptr ? module : AppResourceModule();
    return owner != nullptr ? owner->versionBlock() : nullptr;
}

std::optional<VersionValue> QueryValue(const VersionBlock& block, QStringView subBlock) {
    const QList<QStringView> parts = subBlock.split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    if (sameName(parts[0], u"VarFileInfo")) {
        return queryVarFileInfo(block, parts);
    }
    if (sameName(parts[0], u"StringFileInfo")) {
        return queryStringFileInfo(block, parts);
    }
    return std::nullopt;
}

std::optional<QByteArray> QueryTranslation(const VersionBlock& block) {
    const auto value = QueryValue(block, u"\\VarFileInfo\\Translation");
    if (!value || !std::holds_alternative<QByteArray>(*value)) {
        return std::nullopt;
    }
    return std::get<QByteArray>(*value);
}

std::optional<QString> QueryStringValue(const VersionBlock& block, QStringView subBlock) {
    const auto value = QueryValue(block, subBlock);
    if (!value || !std::holds_alternative<QString>(*value)) {
        return std::nullopt;
    }
    return std::get<QString>(*value);
}

} // namespace platform
