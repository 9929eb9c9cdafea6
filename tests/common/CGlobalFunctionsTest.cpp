#include "common/CGlobalFunctions.h"

#include "platform/version/ResourceModule.h"
#include "resources/analyser/AnalyserVersion.h"
#include "resources/updater/UpdaterVersion.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using platform::ResourceModule;
using platform::VersionBlock;

VersionBlock BlockWith(std::vector<VersionBlock::Translation> translations,
                       std::vector<VersionBlock::StringTable> tables) {
    VersionBlock block;
    block.translations = std::move(translations);
    block.stringTables = std::move(tables);
    return block;
}

class CGlobalFunctionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::SetAppResourceModule(nullptr);
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(CGlobalFunctionsTest, EachProgramReadsItsOwnFileVersion) {
    platform::SetAppResourceModule(&resources::AnalyserResourceModule());
    EXPECT_EQ(CGlobalFunctions::GetFileVersion(), "1.0.0.4");
    EXPECT_EQ(CGlobalFunctions::GetVersionString(nullptr, "ProductName"), "Vesk View");

    platform::SetAppResourceModule(&resources::UpdaterResourceModule());
    EXPECT_EQ(CGlobalFunctions::GetFileVersion(), "1.0.0.1");
    EXPECT_EQ(CGlobalFunctions::GetVersionString(nullptr, "ProductName"), "Vesk_DFU_Utility");
}

TEST_F(CGlobalFunctionsTest, TableNamedInLowerCaseIsFoundThroughTheTranslation) {
    const ResourceModule module(
        "lower", BlockWith({{0x0407, 0x04E4}}, {{"040704e4", {{"filever", "2.1"}}}}));
    EXPECT_EQ(CGlobalFunctions::GetVersionString(&module, "FileVer"), "2.1");
}

TEST_F(CGlobalFunctionsTest, TwoTranslationsFallBackToTheUsersLanguageInUnicode) {
    const ResourceModule module("two", BlockWith({{0x0409, 0x04B0}, {0x0407, 0x04B0}},
                                                 {{"040904B0", {{"ProductName", "english"}}},
                                                  {"040704B0", {{"ProductName", "deutsch"}}}}));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CGlobalFunctions::GetVersionString(&module, "ProductName"), "deutsch");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(CGlobalFunctions::GetVersionString(&module, "ProductName"), "");
}

TEST_F(CGlobalFunctionsTest, MissingBlockOrValueGivesAnEmptyString) {
    const ResourceModule bare("bare");
    EXPECT_EQ(CGlobalFunctions::GetVersionString(&bare, "FileVersion"), "");
    EXPECT_EQ(CGlobalFunctions::GetVersionString(nullptr, "FileVersion"), "");
    platform::SetAppResourceModule(&resources::AnalyserResourceModule());
    EXPECT_EQ(CGlobalFunctions::GetVersionString(nullptr, "NoSuchKey"), "");
}

} // namespace
