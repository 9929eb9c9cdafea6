#include "platform/version/LanguageId.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class LanguageIdTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST_F(LanguageIdTest, DefaultLocaleGivesItsWindowsLanguageId) {
    struct Row {
        QLocale locale;
        std::uint16_t expected;
    };
    const Row rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 0x0409},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 0x0809},
        {QLocale(QLocale::German, QLocale::Germany), 0x0407},
        {QLocale(QLocale::German, QLocale::Austria), 0x0C07},
        {QLocale(QLocale::French, QLocale::France), 0x040C},
        {QLocale(QLocale::French, QLocale::Canada), 0x0C0C},
        {QLocale(QLocale::Italian, QLocale::Italy), 0x0410},
        {QLocale(QLocale::Spanish, QLocale::Spain), 0x0C0A},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), 0x0413},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 0x0416},
        {QLocale(QLocale::Portuguese, QLocale::Portugal), 0x0816},
        {QLocale(QLocale::Japanese, QLocale::Japan), 0x0411},
        {QLocale(QLocale::Chinese, QLocale::China), 0x0804},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), 0x0404},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), 0x0412},
        {QLocale(QLocale::Russian, QLocale::Russia), 0x0419},
        {QLocale(QLocale::Polish, QLocale::Poland), 0x0415},
        {QLocale(QLocale::Swedish, QLocale::Sweden), 0x041D},
        {QLocale(QLocale::German, QLocale::Belgium), 0x0407}, // listed language, other territory
        {QLocale(QLocale::Swahili, QLocale::Kenya), 0x0409},  // unlisted language
        {QLocale::c(), 0x0409},
        {QLocale(QStringLiteral("POSIX")), 0x0409},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale.name().toStdString());
        QLocale::setDefault(row.locale);
        EXPECT_EQ(GetUserDefaultLangID(), row.expected);
    }
}

} // namespace
