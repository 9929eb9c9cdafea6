#include "platform/version/VersionBlock.h"
#include "platform/version/ResourceModule.h"
#include "platform/version/VersionQuery.h"
#include "resources/analyser/AnalyserVersion.h"
#include "resources/updater/UpdaterVersion.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;
using resources::AnalyserResourceModule;
using resources::UpdaterResourceModule;

namespace {

// The reading the programs do: the single translation entry names the string table.
std::optional<QString> readThroughTranslation(const ResourceModule* module, const QString& key) {
    const VersionBlock* block = FindVersionBlock(module);
    if (block == nullptr) {
        return std::nullopt;
    }
    const std::optional<QByteArray> table = QueryTranslation(*block);
    if (!table || table->size() != 4) {
        return std::nullopt;
    }
    const auto byte = [&](int i) {
        return static_cast<unsigned char>(table->at(i));
    };
    const QString path = QStringLiteral("\\StringFileInfo\\%1%2%3%4\\%5")
                             .arg(byte(1), 2, 16, QLatin1Char('0'))
                             .arg(byte(0), 2, 16, QLatin1Char('0'))
                             .arg(byte(3), 2, 16, QLatin1Char('0'))
                             .arg(byte(2), 2, 16, QLatin1Char('0'))
                             .toUpper()
                             .arg(key);
    return QueryStringValue(*block, path);
}

VersionBlock blockWithTable(const QString& name, const QString& key, const QString& value) {
    VersionBlock block;
    block.translations = {{0x0400, 0x04B0}};
    block.stringTables = {{name, {{key, value}}}};
    return block;
}

class VersionBlockTest : public ::testing::Test {
protected:
    void TearDown() override { SetAppResourceModule(nullptr); }
};

TEST_F(VersionBlockTest, ProgramsAnswerTheirValuesThroughTheirTranslation) {
    struct Row {
        const ResourceModule* module;
        const char* key;
        const char* expected;
    };
    const Row rows[] = {
        {&AnalyserResourceModule(), "ProductName", "Vesk View"},
        {&AnalyserResourceModule(), "FileVersion", "1.0.0.4"},
        {&AnalyserResourceModule(), "ProductVersion", "1.0.0.4"},
        {&AnalyserResourceModule(), "FileDescription", "Vesk View"},
        {&AnalyserResourceModule(), "LegalCopyright", "Copyright (C) 2026 Vesk"},
        {&AnalyserResourceModule(), "CompanyName", "Vesk"},
        {&AnalyserResourceModule(), "OriginalFilename", "VeskView"},
        {&UpdaterResourceModule(), "ProductName", "Vesk_DFU_Utility"},
        {&UpdaterResourceModule(), "FileVersion", "1.0.0.1"},
        {&UpdaterResourceModule(), "ProductVersion", "1.0.0.1"},
        {&UpdaterResourceModule(), "FileDescription", "Vesk_DFU_Utility"},
        {&UpdaterResourceModule(), "LegalCopyright", "Copyright (C) 2026 Vesk"},
        {&UpdaterResourceModule(), "CompanyName", "Vesk"},
        {&UpdaterResourceModule(), "OriginalFilename", "Vesk_DFU_Utility"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.module->name() + QLatin1Char(' ') + row.key).toStdString());
        EXPECT_EQ(readThroughTranslation(row.module, QString::fromLatin1(row.key)),
                  QString::fromLatin1(row.expected));
    }
}

TEST_F(VersionBlockTest, TranslationTablesAndFixedPartsOfThePrograms) {
    const VersionBlock& analyser = *FindVersionBlock(&AnalyserResourceModule());
    const VersionBlock& updater = *FindVersionBlock(&UpdaterResourceModule());

    EXPECT_EQ(QueryTranslation(analyser), QByteArray::fromHex("0004b004"));
    EXPECT_EQ(QueryTranslation(updater), QByteArray::fromHex("0904b004"));
    EXPECT_EQ(analyser.fileVersion.toString(), "1.0.0.4");
    EXPECT_EQ(analyser.productVersion.toString(), "1.0.0.4");
    EXPECT_EQ(updater.fileVersion.toString(), "1.0.0.1");
    EXPECT_EQ(updater.productVersion.toString(), "1.0.0.1");
}

TEST_F(VersionBlockTest, TableNamesAndKeysCompareCaseInsensitively) {
    const VersionBlock block =
        blockWithTable(QStringLiteral("040004b0"), QStringLiteral("fileversion"), "9.8");

    EXPECT_EQ(QueryStringValue(block, u"\\StringFileInfo\\040004B0\\FileVersion"), "9.8");
    EXPECT_EQ(QueryStringValue(block, u"\\STRINGFILEINFO\\040004b0\\FILEVERSION"), "9.8");
    EXPECT_EQ(QueryTranslation(block), QByteArray::fromHex("0004b004"));
    EXPECT_TRUE(QueryValue(block, u"\\varfileinfo\\translation").has_value());
}

TEST_F(VersionBlockTest, TwoTranslationEntriesGiveEightBytesInTableOrder) {
    VersionBlock block;
    block.translations = {{0x0409, 0x04B0}, {0x0407, 0x04E4}};

    EXPECT_EQ(QueryTranslation(block), QByteArray::fromHex("0904b0040704e404"));
}

TEST_F(VersionBlockTest, FailedQueriesDifferFromEmptyValues) {
    const VersionBlock block =
        blockWithTable(QStringLiteral("040004B0"), QStringLiteral("Comments"), QString());

    const std::optional<QString> empty =
        QueryStringValue(block, u"\\StringFileInfo\\040004B0\\Comments");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());

    const char16_t* failing[] = {
        u"\\StringFileInfo\\040004B0\\ProductName", // missing key
        u"\\StringFileInfo\\040904B0\\Comments",    // missing table
        u"\\StringFileInfo\\040004B0",              // a table, not a value
        u"\\StringFileInfo",
        u"\\VarFileInfo\\Translation\\More",
        u"\\Comments",
        u"",
    };
    for (const char16_t* path : failing) {
        SCOPED_TRACE(QString::fromUtf16(path).toStdString());
        EXPECT_FALSE(QueryValue(block, path).has_value());
    }
    // A binary value is no string, and a block without a translation table answers none.
    EXPECT_FALSE(QueryStringValue(block, u"\\VarFileInfo\\Translation").has_value());
    EXPECT_FALSE(QueryTranslation(VersionBlock{}).has_value());
}

TEST_F(VersionBlockTest, NullModuleStandsForTheApplicationsModule) {
    const ResourceModule withoutBlock(QStringLiteral("plain"));

    EXPECT_EQ(FindVersionBlock(nullptr), nullptr); // none set yet
    EXPECT_EQ(FindVersionBlock(&withoutBlock), nullptr);

    SetAppResourceModule(&UpdaterResourceModule());
    EXPECT_EQ(FindVersionBlock(nullptr), UpdaterResourceModule().versionBlock());
    EXPECT_EQ(readThroughTranslation(nullptr, QStringLiteral("FileVersion")), "1.0.0.1");
    EXPECT_EQ(FindVersionBlock(&AnalyserResourceModule()), AnalyserResourceModule().versionBlock());

    SetAppResourceModule(&withoutBlock);
    EXPECT_EQ(FindVersionBlock(nullptr), nullptr);
}

} // namespace
