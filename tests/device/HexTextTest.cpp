#include "analyser/device/HexText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

struct HexCase {
    const char16_t* text;
    uint32_t value;
};

TEST(HexStrToUInt, ReadsRightAlignedDigitsOfEitherCase) {
    const HexCase cases[] = {
        {u"", 0},
        {u"000", 0},
        {u"00000000", 0},
        {u"7FF", 0x7FF},
        {u"7ff", 0x7FF},
        {u"123", 0x123},
        {u"1FFFFFFF", 0x1FFFFFFF},
        {u"1abcdeff", 0x1ABCDEFF},
        {u"FFFFFFFF", 0xFFFFFFFF},
        {u"G", 7},                  // not a digit: the low four bits of its code
        {u"123456789", 0x23456789}, // a longer text: its last eight characters
        {u"\u0141", 10},            // only the low byte of a character is examined (0x41 'A')
    };
    for (const HexCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(HexStrToUInt(text), c.value) << text.toStdString();
    }
}

TEST(HexCharToNibble, DigitsAndLettersHaveTheirValueEverythingElseZero) {
    const std::pair<char, uint8_t> cases[] = {{'0', 0},  {'9', 9},   {'a', 10}, {'A', 10},
                                              {'f', 15}, {'F', 15},  {'g', 0},  {'x', 0},
                                              {' ', 0},  {'\xC1', 0}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(HexCharToNibble(c), value) << static_cast<int>(c);
    }
}

TEST(FirstNonHexDigit, FindsTheFirstCharacterOtherThanAnUpperCaseDigit) {
    const std::vector<std::pair<QString, qsizetype>> cases{
        {"", -1},    {"0123456789ABCDEF", -1}, {"7G", 1}, {"G7", 0}, {"1a", 1},
        {"12 3", 2}, {"ABCDEFGH", 6}};
    for (const auto& [text, at] : cases) {
        EXPECT_EQ(FirstNonHexDigit(text), at) << text.toStdString();
    }
}

TEST(CStringToAnsi, ConvertsOneBytePerCharacterAndEndsWithNul) {
    const QByteArray empty = CStringToAnsi(QString());
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.constData()[0], '\0');

    const QByteArray name = CStringToAnsi(QStringLiteral("0123456789"));
    ASSERT_EQ(name.size(), 10);
    EXPECT_EQ(std::memcmp(name.constData(), "0123456789", 11), 0);

    EXPECT_EQ(CStringToAnsi(QStringLiteral("\u00E9\u20AC")), QByteArray("\xE9?"));
}

} // namespace
