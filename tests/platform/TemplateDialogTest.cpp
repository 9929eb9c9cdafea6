// Template dialogs, modal and modeless, and the dialog bar: commands, keys and creation.
#include "TestDialog.h"
#include "support/KeyInput.h"

#include "platform/dialog/TemplateWidget.h"
#include "platform/recorders/MessageBoxRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using vesk::test::pressKey;
using vesk_test::TestDialog;

namespace {

using enum ControlKind;

constexpr int watchdogMs = 5000;
constexpr int endedByWatchdog = -1;

DialogTemplate intervalTemplate(bool withDefault) {
    return {322,
            "Exerciser",
            "MS Shell Dlg",
            9,
            {120, 50},
            DialogStyle::Caption | DialogStyle::SysMenu | DialogStyle::ModalFrame,
            {{1005, Edit, "", {4, 4, 28, 14}, ControlStyle::Border | ControlStyle::Number},
             // Cancel first: a toolkit default would fall on it when the template names none.
             {2, PushButton, "Cancel", {60, 24, 50, 14}},
             {1,
              PushButton,
              "Close",
              {4, 24, 50, 14},
              withDefault ? ControlStyle::Default : ControlStyle::None}}};
}

// A dialog that keeps an interval in 1..1000, as the exerciser does.
class IntervalDialog : public TestDialog {
public:
    explicit IntervalDialog(bool withDefault = true) : TestDialog(intervalTemplate(withDefault)) {
        exchange = [this](DataExchange& dx) {
            dx.Text(1005, interval);
            dx.MinMaxInt(static_cast<int>(interval), 1, 1000);
        };
    }
    unsigned interval = 100;
};

// Runs the dialog modally while steps run inside its loop; a watchdog ends a loop left open.
int runModal(TemplateDialog& dialog, std::function<void()> steps) {
    QTimer::singleShot(0, &dialog, std::move(steps));
    QTimer::singleShot(watchdogMs, &dialog, [&dialog] { dialog.EndDialog(endedByWatchdog); });
    return dialog.DoModal();
}

} // namespace

TEST(TemplateDialog, DoModalEndsWithOkAfterTheDataIsStored) {
    IntervalDialog dialog;
    MessageBoxRecorder boxes;
    const int result = runModal(dialog, [&] {
        dialog.SetDlgItemText(1005, "250");
        dialog.control<QPushButton>(IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.interval, 250u);
    EXPECT_EQ(dialog.initCount, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(TemplateDialog, FailedValidationKeepsTheDialogOpenUntilEnterSucceeds) {
    IntervalDialog dialog;
    MessageBoxRecorder boxes;
    bool openAfterFailure = false;
    const int result = runModal(dialog, [&] {
        dialog.SetDlgItemText(1005, "0");
        dialog.control<QPushButton>(IDOK)->click();
        openAfterFailure = dialog.isVisible();
        dialog.SetDlgItemText(1005, "1000");
        pressKey(dialog.control<QLineEdit>(1005), Qt::Key_Return); // the default button
    });
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(boxes.texts(), QStringList{"Enter an integer between 1 and 1000."});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.interval, 1000u);
    EXPECT_EQ(dialog.okCount, 2);
}

TEST(TemplateDialog, EscapeAndCancelEndWithCancelWithoutExchange) {
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape);
        IntervalDialog dialog;
        const int result = runModal(dialog, [&] {
            dialog.SetDlgItemText(1005, "7");
            if (byEscape) {
                pressKey(&dialog, Qt::Key_Escape);
            } else {
                dialog.control<QPushButton>(IDCANCEL)->click();
            }
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dialog.interval, 100u);
        EXPECT_EQ(dialog.okCount, 0);
    }
}

TEST(TemplateDialog, EnterPressesFocusedButtonElseDefaultElseOk) {
    struct Row {
        bool withDefault;
        int focusedId;
        int result;
    };
    for (const Row& row : {Row{true, 1005, IDOK}, Row{true, IDCANCEL, IDCANCEL},
                           Row{false, 1005, IDOK}, Row{false, IDCANCEL, IDCANCEL}}) {
        SCOPED_TRACE(testing::Message() << row.withDefault << " " << row.focusedId);
        IntervalDialog dialog(row.withDefault);
        const int result = runModal(dialog, [&] {
            QWidget* focused = dialog.GetDlgItem(row.focusedId);
            focused->setFocus();
            pressKey(focused, Qt::Key_Enter, {}, Qt::KeypadModifier);
        });
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(dialog.okCount, row.result == IDOK ? 1 : 0);
    }
}

TEST(TemplateDialog, ModelessCreateInitialisesOnceAndCloseBoxHides) {
    IntervalDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.initCount, 1);
    EXPECT_FALSE(dialog.isVisible());              // no Visible style: the caller shows it
    EXPECT_EQ(dialog.GetDlgItemText(1005), "100"); // the base OnInitDialog put the member in
    EXPECT_EQ(dialog.size(), dialog.controls().pixelSize());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.windowTitle(), "Exerciser");

    dialog.show();
    dialog.Create();
    EXPECT_EQ(dialog.initCount, 1);
    EXPECT_TRUE(dialog.isVisible());

    dialog.close();
    EXPECT_EQ(dialog.closeCount, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST(TemplateDialog, ShowAloneCreatesTheControls) {
    IntervalDialog dialog;
    EXPECT_EQ(dialog.GetDlgItem(1005), nullptr);
    dialog.show();
    EXPECT_NE(dialog.control<QLineEdit>(1005), nullptr);
    EXPECT_EQ(dialog.control<QPushButton>(1005), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);
    EXPECT_EQ(dialog.initCount, 1);
    dialog.hide();
}

TEST(TemplateWidget, EnterInTheBarPressesItsDefaultButton) {
    const DialogTemplate barTemplate{
        103,
        "",
        "MS Shell Dlg",
        9,
        {625, 29},
        DialogStyle::Child,
        {{1013, Edit, "", {289, 10, 21, 12}, ControlStyle::Border | ControlStyle::Number},
         {1035, PushButton, "Go", {335, 9, 21, 14}, ControlStyle::Default}}};
    QWidget window;
    TemplateWidget bar(barTemplate, &window);
    bar.Create();
    int goClicks = 0;
    QObject::connect(bar.control<QPushButton>(1035), &QPushButton::clicked, [&] { ++goClicks; });
    window.show();

    bar.SetDlgItemText(1013, "3");
    pressKey(bar.control<QLineEdit>(1013), Qt::Key_Return);
    EXPECT_EQ(goClicks, 1);
    EXPECT_EQ(bar.height(), bar.controls().pixelSize().height());
    EXPECT_EQ(bar.sizeHint(), bar.controls().pixelSize());
}
