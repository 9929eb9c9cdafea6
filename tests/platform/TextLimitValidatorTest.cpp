// A text limit stops the user's input at the limit, but a longer text that the program put
// there stays and may be shortened.
#include "support/KeyInput.h"

#include "platform/dialog/TextLimitValidator.h"
#include "platform/dialog/UpperCaseValidator.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace platform;
using vesk::test::pressKey;
using vesk::test::typeText;

namespace {

struct LimitCase {
    const char* name;
    QString start; // set by the program
    int limit;
    QString typed;
    bool backspaceFirst;
    QString shown;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class TextLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TextLimitTest, TypingStopsAtTheLimitAndAKeptTextStays) {
    const LimitCase& c = GetParam();
    QLineEdit edit;
    TextLimitValidator::Limit(edit, c.limit);
    edit.setText(c.start);
    EXPECT_EQ(edit.text(), c.start) << "the program's text is never cut";
    if (c.backspaceFirst) {
        pressKey(&edit, Qt::Key_Backspace);
    }
    typeText(&edit, c.typed);
    EXPECT_EQ(edit.text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TextLimitTest,
    ::testing::Values(LimitCase{"UpToTheLimit", "", 3, "1234", false, "123"},
                      LimitCase{"NoLimit", "", 0, "123456789", false, "123456789"},
                      LimitCase{"KeptLongerText", "12345678", 3, "9", false, "12345678"},
                      LimitCase{"KeptTextShortened", "12345678", 3, "", true, "1234567"},
                      LimitCase{"ShortenedKeptTextGrowsNoMore", "12345678", 3, "9", true,
                                "1234567"}),
    [](const ::testing::TestParamInfo<LimitCase>& p) { return std::string(p.param.name); });

TEST(TextLimit, KeepsTheEditsOwnValidatorAndChangesOnlyTheLimitLater) {
    QLineEdit edit;
    edit.setValidator(new UpperCaseValidator(&edit));
    TextLimitValidator::Limit(edit, 2);
    typeText(&edit, "abc");
    EXPECT_EQ(edit.text(), "AB");
    TextLimitValidator::Limit(edit, 4);
    EXPECT_EQ(TextLimitValidator::LimitOf(edit), 4);
    typeText(&edit, "cde");
    EXPECT_EQ(edit.text(), "ABCD");
    EXPECT_EQ(TextLimitValidator::LimitOf(QLineEdit()), 0);
}

TEST(TextLimit, PastingPastTheLimitIsRefused) {
    QLineEdit edit;
    TextLimitValidator::Limit(edit, 3);
    QApplication::clipboard()->setText("12345");
    edit.paste();
    EXPECT_EQ(edit.text(), "");
    QApplication::clipboard()->setText("12");
    edit.paste();
    EXPECT_EQ(edit.text(), "12");
}

} // namespace
