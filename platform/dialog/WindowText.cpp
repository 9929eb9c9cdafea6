#include "platform/dialog/WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {
namespace {

// A read-only edit that shows one line, such as a page count, may get a new text many times a
// second: its one block is rewritten in place, without the whole document reset of
// setPlainText. Nothing is kept for undo, as setPlainText keeps nothing.
void SetPlainText(QPlainTextEdit& edit, const QString& text) {
    QTextDocument* doc = edit.document();
    if (!edit.isReadOnly() || doc->blockCount() != 1 || text.contains(QLatin1Char('\n'))) {
        edit.setPlainText(text);
        return;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    // Positions, not cursor moves: a move lays the block out first.
    QTextCursor cursor(doc);
    cursor.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    doc->setUndoRedoEnabled(undo);
}

} // namespace

QString WindowText::lineBreaks(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return result;
}

QString WindowText::get(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        return edit->text();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
        return plain->toPlainText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        return combo->currentText();
    }
    return {};
}

void WindowText::set(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        SetPlainText(*plain, lineBreaks(text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(lineBreaks(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(lineBreaks(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else if (const int index = combo->findText(text, Qt::MatchExactly); index >= 0) {
            combo->setCurrentIndex(index);
        }
    }
}

} // namespace platform
