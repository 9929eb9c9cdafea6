// Template kinds and styles become widgets that behave like the controls they stand for.
#include "support/KeyInput.h"

#include "platform/dialog/DialogBuilder.h"
#include "platform/dialog/DialogUnits.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform;
using vesk::test::typeText;

namespace {

using enum ControlKind;

DialogTemplate stylesTemplate() {
    return {1,
            "Styles",
            "MS Shell Dlg",
            9,
            {300, 200},
            {},
            {
                {10, Edit, "", {0, 0, 40, 12}, ControlStyle::Border | ControlStyle::UpperCase},
                {11, Edit, "", {0, 14, 40, 12}, ControlStyle::Number},
                {12, Edit, "", {0, 28, 40, 12}, {}, 3},
                {13, Edit, "keep", {0, 42, 40, 12}, ControlStyle::ReadOnly},
                {14, Edit, "/1", {0, 56, 40, 12}, ControlStyle::MultiLine | ControlStyle::ReadOnly},
                {20, PushButton, "Go", {50, 0, 20, 14}, ControlStyle::Default},
                {21, PushButton, "Previous\r\nPage", {50, 16, 30, 22}, ControlStyle::MultiLine},
                {22, CheckBox, "Advanced  Mode", {50, 40, 80, 22}, ControlStyle::PushLike},
                {23, CheckBox, "ART", {50, 64, 40, 10}},
                {24, Static, "Tx:", {50, 76, 14, 8}, ControlStyle::AlignRight},
                {30, ComboBox, "", {90, 0, 48, 108}, ControlStyle::DropDown},
                {31, ComboBox, "", {90, 14, 48, 68}, ControlStyle::DropDownList},
                {32, ListBox, "", {90, 30, 60, 40}, ControlStyle::Sort | ControlStyle::ExtendedSel},
                {33, ListBox, "", {90, 72, 60, 40}, ControlStyle::MultipleSel},
                {34, ListView, "", {160, 0, 100, 60}, ControlStyle::Border},
                {35, ProgressBar, "", {160, 64, 100, 10}},
                {40, RadioButton, "Index List", {0, 120, 40, 10}, ControlStyle::Group},
                {41, RadioButton, "ID List", {40, 120, 40, 10}},
                {IDC_STATIC, GroupBox, "Display", {0, 110, 90, 26}},
                {42, RadioButton, "DFU", {0, 140, 40, 10}, ControlStyle::Group},
                {43, RadioButton, "HID", {40, 140, 40, 10}},
            }};
}

class ControlStylesTest : public ::testing::Test {
protected:
    void SetUp() override { controls = DialogBuilder(stylesTemplate()).build(surface); }

    template <class T> T* get(int id) {
        T* control = controls.control<T>(id);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    QWidget surface;
    DialogControls controls;
};

struct TypingCase {
    int id;
    const char* typed;
    const char* expected;
};

} // namespace

TEST_F(ControlStylesTest, EditsFilterWhatIsTyped) {
    const TypingCase cases[] = {
        {10, "ab1c", "AB1C"},  // upper case
        {11, "1a2 3-", "123"}, // digits only
        {12, "abcdef", "abc"}, // text limit
        {13, "x", "keep"},     // read-only
    };
    for (const TypingCase& row : cases) {
        SCOPED_TRACE(row.id);
        auto* edit = get<QLineEdit>(row.id);
        ASSERT_NE(edit, nullptr);
        typeText(edit, row.typed);
        EXPECT_EQ(edit->text(), row.expected);
    }
}

TEST_F(ControlStylesTest, ReadOnlyEditsShowTheFaceColourBehindTheirText) {
    const QColor face = surface.palette().color(QPalette::Window);
    EXPECT_EQ(get<QLineEdit>(13)->palette().color(QPalette::Base), face);
    EXPECT_EQ(get<QPlainTextEdit>(14)->palette().color(QPalette::Base), face);
    EXPECT_NE(get<QLineEdit>(10)->palette().color(QPalette::Base), face) << "editable: white";
}

TEST_F(ControlStylesTest, DigitsOnlyEditStillTakesPastedText) {
    auto* edit = get<QLineEdit>(11);
    QApplication::clipboard()->setText("4x");
    edit->paste();
    EXPECT_EQ(edit->text(), "4x");
}

TEST_F(ControlStylesTest, UpperCaseEditConvertsPastedText) {
    auto* edit = get<QLineEdit>(10);
    QApplication::clipboard()->setText("7ab");
    edit->paste();
    EXPECT_EQ(edit->text(), "7AB");
}

TEST_F(ControlStylesTest, KindsMapToTheirWidgets) {
    struct Row {
        int id;
        std::function<bool(QWidget*)> holds;
    };
    const Row rows[] = {
        {14,
         [](QWidget* w) {
             auto* e = qobject_cast<QPlainTextEdit*>(w);
             return e && e->isReadOnly() && e->toPlainText() == "/1";
         }},
        {20,
         [](QWidget* w) {
             auto* b = qobject_cast<QPushButton*>(w);
             return b && b->isDefault();
         }},
        {21,
         [](QWidget* w) {
             auto* b = qobject_cast<QPushButton*>(w);
             return b && !b->isDefault() && b->text() == "Previous\nPage";
         }},
        {22,
         [](QWidget* w) {
             auto* b = qobject_cast<QPushButton*>(w);
             return b && b->isCheckable();
         }},
        {23,
         [](QWidget* w) {
             return qobject_cast<QCheckBox*>(w) != nullptr;
         }},
        {24,
         [](QWidget* w) {
             auto* l = qobject_cast<QLabel*>(w);
             return l && (l->alignment() & Qt::AlignRight) && l->textFormat() == Qt::PlainText;
         }},
        {30,
         [](QWidget* w) {
             auto* c = qobject_cast<QComboBox*>(w);
             return c && c->isEditable() && c->completer() == nullptr &&
                    c->insertPolicy() == QComboBox::NoInsert;
         }},
        {31,
         [](QWidget* w) {
             auto* c = qobject_cast<QComboBox*>(w);
             return c && !c->isEditable();
         }},
        {32,
         [](QWidget* w) {
             auto* l = qobject_cast<QListWidget*>(w);
             return l && l->selectionMode() == QAbstractItemView::ExtendedSelection;
         }},
        {33,
         [](QWidget* w) {
             auto* l = qobject_cast<QListWidget*>(w);
             return l && l->selectionMode() == QAbstractItemView::MultiSelection;
         }},
        {34,
         [](QWidget* w) {
             auto* t = qobject_cast<QTreeWidget*>(w);
             return t && !t->isHeaderHidden() && !t->rootIsDecorated();
         }},
        {35,
         [](QWidget* w) {
             auto* p = qobject_cast<QProgressBar*>(w);
             return p && p->minimum() == 0 && p->maximum() == 100 && p->value() == 0;
         }},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(row.holds(controls.widget(row.id))) << "control " << row.id;
    }
}

TEST_F(ControlStylesTest, SortedListBoxSortsEveryInsertion) {
    auto* list = get<QListWidget>(32);
    list->addItem("STD DATA: 0x123");
    list->addItem("EXT DATA: 0x00000001");
    list->addItem("STD DATA: 0x001");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "EXT DATA: 0x00000001");
    EXPECT_EQ(list->item(1)->text(), "STD DATA: 0x001");
    EXPECT_EQ(list->item(2)->text(), "STD DATA: 0x123");
}

TEST_F(ControlStylesTest, RadioGroupsAreExclusivePerGroupStart) {
    auto* index = get<QRadioButton>(40);
    auto* id = get<QRadioButton>(41);
    auto* dfu = get<QRadioButton>(42);
    auto* hid = get<QRadioButton>(43);
    ASSERT_TRUE(index && id && dfu && hid);
    EXPECT_EQ(index->group(), id->group());
    EXPECT_NE(index->group(), dfu->group());
    EXPECT_EQ(dfu->group(), hid->group());

    index->click();
    hid->click();
    EXPECT_TRUE(index->isChecked());
    EXPECT_TRUE(hid->isChecked());
    id->click();
    EXPECT_FALSE(index->isChecked());
    EXPECT_TRUE(id->isChecked());
    EXPECT_TRUE(hid->isChecked());
}

TEST_F(ControlStylesTest, GroupBoxesStackBehindLaterControls) {
    const QObjectList& children = surface.children();
    const auto* box = controls.widget(IDC_STATIC);
    auto* radio = controls.widget(40);
    EXPECT_LT(children.indexOf(box), children.indexOf(radio)); // lower in the stack
}

TEST(ControlFactory, OwnerDrawnButtonIsMadeByTheOwnersFactory) {
    class IconButton : public QPushButton {
    public:
        using QPushButton::QPushButton;
    };
    DialogTemplate bar{
        103,
        "",
        "MS Shell Dlg",
        9,
        {625, 29},
        DialogStyle::Child,
        {{1014, PushButton, "Connect", {4, 4, 55, 22}, ControlStyle::OwnerDraw},
         {1015, PushButton, "Disconnect", {62, 4, 63, 22}, ControlStyle::OwnerDraw}}};
    DialogBuilder builder(bar);
    builder.setFactory(1014, [](QWidget* parent) { return new IconButton(parent); });
    QWidget surface;
    const DialogControls controls = builder.build(surface);

    auto* connect = controls.control<IconButton>(1014);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->parentWidget(), &surface);
    EXPECT_EQ(connect->text(), "Connect");
    EXPECT_EQ(connect->geometry(), DialogUnits(surface.font()).toPixels({4, 4, 55, 22}));
    EXPECT_EQ(controls.control<IconButton>(1015), nullptr); // the placeholder
    EXPECT_NE(controls.control<QPushButton>(1015), nullptr);
    EXPECT_EQ(controls.idOf(connect), 1014);
}
