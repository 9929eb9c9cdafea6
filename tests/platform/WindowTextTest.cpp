// The one text of a control, as edits of both kinds read and write it.
#include "platform/dialog/WindowText.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

using platform::WindowText;

TEST(WindowText, AMultiLineEditTakesEachTextWholeAndKeepsNothingForUndo) {
    for (const bool readOnly : {true, false}) {
        QPlainTextEdit edit;
        edit.setReadOnly(readOnly);
        int changes = 0;
        QObject::connect(&edit, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
        // A counter rewritten many times, then a text of two lines and one line again.
        for (int k = 0; k < 500; ++k) {
            WindowText::set(&edit, QStringLiteral("/%1").arg(k));
        }
        EXPECT_EQ(WindowText::get(&edit), QStringLiteral("/499")) << readOnly;
        WindowText::set(&edit, QStringLiteral("a\r\nb"));
        EXPECT_EQ(WindowText::get(&edit), QStringLiteral("a\nb")) << readOnly;
        WindowText::set(&edit, QStringLiteral("/7"));
        EXPECT_EQ(WindowText::get(&edit), QStringLiteral("/7")) << readOnly;
        WindowText::set(&edit, QString());
        EXPECT_EQ(WindowText::get(&edit), QString()) << readOnly;
        EXPECT_GE(changes, 503) << readOnly;
        EXPECT_EQ(edit.document()->availableUndoSteps(), 0) << readOnly;
        EXPECT_EQ(edit.document()->blockCount(), 1) << readOnly;
    }
}

} // namespace
