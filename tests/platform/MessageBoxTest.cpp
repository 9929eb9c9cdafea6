// Message boxes and file dialogs go through one function each, which tests answer at once.
#include "platform/recorders/FileDialogRecorder.h"
#include "platform/recorders/MessageBoxRecorder.h"

#include "support/KeyInput.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

TEST(MessageBox, RecorderKeepsWhatWasShownAndAnswersFromItsQueue) {
    const QString previousTitle = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Vesk View");
    QWidget owner;
    MessageBoxRecorder boxes;
    boxes.answer(IDNO);

    EXPECT_EQ(MessageBox(&owner, "Replace?", "ERROR", MsgIcon::Question, MsgButtons::YesNo), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Firmware uploaded.\r\nNow Rebooting."), IDOK);
    EXPECT_EQ(MessageBox(&owner, "Again?", "", MsgIcon::Stop, MsgButtons::RetryCancel), IDRETRY);

    ASSERT_EQ(boxes.boxes().size(), 3u);
    const MessageBoxRequest& first = boxes.boxes()[0];
    EXPECT_EQ(first.owner.data(), &owner);
    EXPECT_EQ(first.caption, "ERROR");
    EXPECT_EQ(first.icon, MsgIcon::Question);
    EXPECT_EQ(first.buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.boxes()[1].text, "Firmware uploaded.\r\nNow Rebooting.");
    EXPECT_EQ(boxes.boxes()[1].caption, "Vesk View"); // no caption: the application title
    EXPECT_EQ(boxes.boxes()[1].icon, MsgIcon::None);
    QGuiApplication::setApplicationDisplayName(previousTitle);
}

TEST(MessageBox, DefaultAnswerIsTheFirstButton) {
    EXPECT_EQ(DefaultAnswer(MsgButtons::Ok), IDOK);
    EXPECT_EQ(DefaultAnswer(MsgButtons::OkCancel), IDOK);
    EXPECT_EQ(DefaultAnswer(MsgButtons::YesNo), IDYES);
    EXPECT_EQ(DefaultAnswer(MsgButtons::YesNoCancel), IDYES);
    EXPECT_EQ(DefaultAnswer(MsgButtons::RetryCancel), IDRETRY);
}

TEST(MessageBox, NestedRecorderRestoresTheOuterOne) {
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        MessageBox(nullptr, "inner");
        EXPECT_EQ(inner.texts(), QStringList{"inner"});
    }
    MessageBox(nullptr, "outer");
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

TEST(FileDialog, FiltersInTheBarFormBecomeQtFilters) {
    struct Row {
        const char* given;
        const char* expected;
    };
    const Row rows[] = {
        {"DFU file(*.HEX, *.BIN) | *.HEX;*.BIN;*.hex;*.bin |All File(s)(*.*)|*.*||",
         "DFU file(*.HEX, *.BIN) (*.HEX *.BIN *.hex *.bin);;All File(s)(*.*) (*)"},
        {"Log (*.vsk)|*.vsk|CSV|*.csv", "Log (*.vsk) (*.vsk);;CSV (*.csv)"},
        {"Images (*.png *.xpm);;Any (*)", "Images (*.png *.xpm);;Any (*)"}, // Qt form as is
        {"", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ToQtFileFilter(row.given), row.expected) << row.given;
    }
    EXPECT_EQ(ToDefaultSuffix("*.axf"), "axf");
    EXPECT_EQ(ToDefaultSuffix(".vsk"), "vsk");
    EXPECT_EQ(ToDefaultSuffix("csv"), "csv");
}

TEST(FileDialog, RecorderReturnsPresetPathThenCancel) {
    QWidget owner;
    FileDialogRecorder dialogs;
    dialogs.answer("/images/fw.hex");

    EXPECT_EQ(GetOpenFileName(&owner, "", "DFU file(*.HEX)|*.HEX||", "*.axf", "DFU"),
              "/images/fw.hex");
    EXPECT_EQ(GetSaveFileName(nullptr, "Save As", "Log|*.vsk||", "vsk"), QString()); // cancel

    ASSERT_EQ(dialogs.dialogs().size(), 2u);
    const FileDialogRequest& open = dialogs.dialogs()[0];
    EXPECT_EQ(open.mode, FileDialogMode::Open);
    EXPECT_EQ(open.owner.data(), &owner);
    EXPECT_EQ(open.filter, "DFU file(*.HEX) (*.HEX)");
    EXPECT_EQ(open.defaultSuffix, "axf");
    EXPECT_EQ(open.fileName, "DFU");
    const FileDialogRequest& save = dialogs.dialogs()[1];
    EXPECT_EQ(save.mode, FileDialogMode::Save);
    EXPECT_EQ(save.caption, "Save As");
}

TEST(FileDialog, SuffixOfANameFilterIsItsFirstPlainPattern) {
    EXPECT_EQ(SuffixOfNameFilter("txt File (*.txt) (*.txt)"), "txt");
    EXPECT_EQ(SuffixOfNameFilter("Logs (*.vsk *.txt)"), "vsk");
    EXPECT_EQ(SuffixOfNameFilter("All (*)"), "");
    EXPECT_EQ(SuffixOfNameFilter("All(*.*) (*)"), "");
    EXPECT_EQ(SuffixOfNameFilter("Some (*.t?t)"), "");
    EXPECT_EQ(SuffixOfNameFilter("*.csv"), "csv");
}

// The real save dialog: a name typed without an extension takes that of the filter picked.
TEST(FileDialog, ATypedNameTakesTheExtensionOfTheSelectedFilter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(types, nullptr);
        ASSERT_NE(name, nullptr);
        vesk::test::pressKey(types, Qt::Key_Down); // the user picks the second filter
        EXPECT_EQ(dialog->selectedNameFilter(), "txt File");
        name->setText("capture");
        driven = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // A description that does not repeat its patterns is found all the same.
    const QString path = GetSaveFileName(nullptr, "", "vsk File (*.vsk)|*.vsk|txt File|*.txt|",
                                         "vsk", dir.filePath("List"));
    EXPECT_TRUE(driven);
    EXPECT_EQ(path, dir.filePath("capture.txt"));
}
