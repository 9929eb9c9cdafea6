// Data exchange: values in and out of controls, the framework's prompts, and what a failure does.
#include "TestDialog.h"

#include "platform/recorders/MessageBoxRecorder.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace platform;
using vesk_test::TestDialog;

namespace {

using enum ControlKind;

DialogTemplate exchangeTemplate() {
    return {200,
            "Exchange",
            "MS Shell Dlg",
            9,
            {200, 120},
            DialogStyle::Caption | DialogStyle::SysMenu,
            {
                {1001, Edit, "", {4, 4, 60, 12}, ControlStyle::Border},
                {1002, Edit, "", {4, 20, 60, 12}, ControlStyle::Border},
                {1003, CheckBox, "Advanced", {4, 36, 60, 10}},
                {1010, RadioButton, "Selection", {4, 50, 50, 10}, ControlStyle::Group},
                {IDC_STATIC, Static, "between", {60, 50, 30, 8}},
                {1011, RadioButton, "Range", {4, 62, 50, 10}},
                {1012, RadioButton, "Third", {4, 74, 50, 10}},
                {1020, RadioButton, "DFU", {100, 50, 40, 10}, ControlStyle::Group},
                {1021, RadioButton, "HID", {100, 62, 40, 10}},
                {1, PushButton, "OK", {40, 100, 50, 14}, ControlStyle::Default},
                {2, PushButton, "Cancel", {100, 100, 50, 14}},
            }};
}

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousTitle = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName("Vesk View");
        dialog.Create();
    }
    void TearDown() override { QGuiApplication::setApplicationDisplayName(previousTitle); }

    QLineEdit* edit(int id) { return dialog.control<QLineEdit>(id); }

    QString previousTitle;
    TestDialog dialog{exchangeTemplate()};
    MessageBoxRecorder boxes;
};

enum class Member { Unsigned, Byte, Int };

struct ParseCase {
    Member member;
    const char* text;
    long long value;    // when prompt is nullptr
    const char* prompt; // nullptr: accepted
};

// Reads 1001 into a member of the given type; the value when accepted.
std::optional<long long> exchangeIn(TestDialog& dialog, Member member) {
    unsigned u = 99;
    std::uint8_t b = 99;
    int i = 99;
    dialog.exchange = [&](DataExchange& dx) {
        switch (member) {
        case Member::Unsigned:
            dx.Text(1001, u);
            break;
        case Member::Byte:
            dx.Text(1001, b);
            break;
        case Member::Int:
            dx.Text(1001, i);
            break;
        }
    };
    if (!dialog.UpdateData(true)) {
        return std::nullopt;
    }
    switch (member) {
    case Member::Unsigned:
        return u;
    case Member::Byte:
        return b;
    case Member::Int:
        break;
    }
    return i;
}

} // namespace

TEST_F(DataExchangeTest, NumberTextsParseOrPromptExactly) {
    constexpr const char* positive = "Enter a positive integer.";
    constexpr const char* byteRange = "Enter an integer between 0 and 255.";
    constexpr const char* integer = "Enter an integer.";
    const ParseCase cases[] = {
        {Member::Unsigned, "42", 42, nullptr},
        {Member::Unsigned, " \t+7 ", 7, nullptr},
        {Member::Unsigned, "0", 0, nullptr},
        {Member::Unsigned, "4294967295", 4294967295LL, nullptr},
        {Member::Unsigned, "4294967296", 0, positive},
        {Member::Unsigned, "", 0, positive},
        {Member::Unsigned, "   ", 0, positive},
        {Member::Unsigned, "-1", 0, positive},
        {Member::Unsigned, "+", 0, positive},
        {Member::Unsigned, "1 2", 0, positive},
        {Member::Unsigned, "12a", 0, positive},
        {Member::Unsigned, "0x10", 0, positive},
        {Member::Byte, "255", 255, nullptr},
        {Member::Byte, " 023 ", 23, nullptr},
        {Member::Byte, "256", 0, byteRange},
        {Member::Byte, "", 0, byteRange},
        {Member::Byte, "-0", 0, byteRange},
        {Member::Int, "-2147483648", -2147483648LL, nullptr},
        {Member::Int, "2147483647", 2147483647LL, nullptr},
        {Member::Int, " -12\t", -12, nullptr},
        {Member::Int, "+3", 3, nullptr},
        {Member::Int, "2147483648", 0, integer},
        {Member::Int, "--1", 0, integer},
        {Member::Int, "1.5", 0, integer},
        {Member::Int, "", 0, integer},
    };
    for (const ParseCase& row : cases) {
        SCOPED_TRACE(testing::Message() << int(row.member) << " '" << row.text << "'");
        boxes.clear();
        dialog.SetDlgItemText(1001, row.text);
        const std::optional<long long> value = exchangeIn(dialog, row.member);
        if (row.prompt == nullptr) {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, row.value);
            EXPECT_TRUE(boxes.boxes().empty());
        } else {
            EXPECT_FALSE(value.has_value());
            EXPECT_EQ(boxes.texts(), QStringList{row.prompt});
        }
    }
}

TEST_F(DataExchangeTest, NumbersAreWrittenAsDecimal) {
    unsigned interval = 4000000000u;
    int offset = -5;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Text(1001, interval);
        dx.Text(1002, offset);
    };
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.GetDlgItemText(1001), "4000000000");
    EXPECT_EQ(dialog.GetDlgItemText(1002), "-5");

    std::uint8_t btr = 200;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Text(1001, btr);
    };
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.GetDlgItemText(1001), "200");
}

TEST_F(DataExchangeTest, RangeCheckFillsInItsBounds) {
    struct Row {
        const char* text;
        bool accepted;
    };
    for (const Row& row : {Row{"0", false}, Row{"1", true}, Row{"1000", true}, Row{"1001", false},
                           Row{"4294967295", false}}) {
        SCOPED_TRACE(row.text);
        boxes.clear();
        unsigned interval = 0;
        dialog.exchange = [&](DataExchange& dx) {
            dx.Text(1001, interval);
            dx.MinMaxInt(static_cast<int>(interval), 1, 1000);
        };
        dialog.SetDlgItemText(1001, row.text);
        EXPECT_EQ(dialog.UpdateData(true), row.accepted);
        EXPECT_EQ(boxes.texts(), row.accepted
                                     ? QStringList{}
                                     : QStringList{"Enter an integer between 1 and 1000."});
    }
}

TEST_F(DataExchangeTest, MaxCharsLimitsTheEditAndRefusesLongerText) {
    QString name = "12345";
    dialog.exchange = [&](DataExchange& dx) {
        dx.Text(1001, name);
        dx.MaxChars(name, 10);
    };
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(edit(1001)->maxLength(), 10);
    EXPECT_EQ(edit(1001)->text(), "12345");

    edit(1001)->setMaxLength(32767); // as if pasted past the limit
    dialog.SetDlgItemText(1001, "12345678901");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(boxes.texts(), QStringList{"Enter no more than 10 characters."});

    boxes.clear();
    dialog.SetDlgItemText(1001, "1234567890");
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(name, "1234567890");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DataExchangeTest, FailurePromptsFocusesTheControlAndSkipsTheRest) {
    dialog.show();
    unsigned interval = 100;
    QString after = "untouched";
    int check = 0;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Text(1001, interval);
        dx.Text(1002, after);
        dx.Check(1003, check);
    };
    dialog.SetDlgItemText(1001, "12x");
    dialog.SetDlgItemText(1002, "typed");
    dialog.control<QCheckBox>(1003)->setChecked(true);
    dialog.control<QLineEdit>(1002)->setFocus();

    EXPECT_FALSE(dialog.UpdateData(true));

    ASSERT_EQ(boxes.boxes().size(), 1u);
    const MessageBoxRequest& box = boxes.boxes().front();
    EXPECT_EQ(box.text, "Enter a positive integer.");
    EXPECT_EQ(box.caption, "Vesk View");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.owner.data(), &dialog);
    EXPECT_EQ(dialog.focusWidget(), edit(1001));
    EXPECT_EQ(edit(1001)->selectedText(), "12x");
    EXPECT_EQ(interval, 100u);
    EXPECT_EQ(after, "untouched");
    EXPECT_EQ(check, 0);
}

TEST_F(DataExchangeTest, NotificationsAreBlockedWhileValuesMove) {
    int textChanges = 0;
    int toggles = 0;
    QObject::connect(edit(1001), &QLineEdit::textChanged, [&] { ++textChanges; });
    for (const int id : {1003, 1010, 1011, 1012}) {
        QObject::connect(dialog.control<QAbstractButton>(id), &QAbstractButton::toggled,
                         [&] { ++toggles; });
    }
    QString text = "new";
    int check = 1;
    int mode = 1;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Text(1001, text);
        dx.Check(1003, check);
        dx.Radio(1010, mode);
    };
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(edit(1001)->text(), "new");
    EXPECT_TRUE(dialog.control<QCheckBox>(1003)->isChecked());
    EXPECT_TRUE(dialog.control<QRadioButton>(1011)->isChecked());
    EXPECT_EQ(textChanges, 0);
    EXPECT_EQ(toggles, 0);

    dialog.SetDlgItemText(1001, "typed"); // outside an exchange the edit notifies
    EXPECT_EQ(textChanges, 1);
}

TEST_F(DataExchangeTest, CheckBoxStatesRoundTrip) {
    for (const int state : {0, 1, 2}) {
        int value = state;
        dialog.exchange = [&](DataExchange& dx) {
            dx.Check(1003, value);
        };
        ASSERT_TRUE(dialog.UpdateData(false));
        value = -7;
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(value, state);
    }
    int outOfRange = 5;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Check(1003, outOfRange);
    };
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.control<QCheckBox>(1003)->checkState(), Qt::Unchecked);
}

TEST_F(DataExchangeTest, RadioIndexCountsWithinItsGroupOnly) {
    int mode = 2;
    int device = 0;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Radio(1010, mode);
        dx.Radio(1020, device);
    };
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_TRUE(dialog.control<QRadioButton>(1012)->isChecked());
    EXPECT_TRUE(dialog.control<QRadioButton>(1020)->isChecked());

    dialog.control<QRadioButton>(1010)->click();
    dialog.control<QRadioButton>(1021)->click();
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(device, 1);

    mode = -1;
    device = 9; // past the group: nothing checked
    ASSERT_TRUE(dialog.UpdateData(false));
    for (const int id : {1010, 1011, 1012, 1020, 1021}) {
        EXPECT_FALSE(dialog.control<QRadioButton>(id)->isChecked()) << id;
    }
    mode = 5;
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(mode, -1);
}

TEST_F(DataExchangeTest, ControlBindingIsTheTypedLookup) {
    QLineEdit* bound = nullptr;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Control(1002, bound);
    };
    EXPECT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(bound, edit(1002));

    QCheckBox* wrong = nullptr;
    QString text;
    dialog.exchange = [&](DataExchange& dx) {
        dx.Control(1002, wrong);
        dx.Text(1001, text);
    };
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(wrong, nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
}
