#pragma once
// The one text of a control, whatever widget stands for it (GetWindowText / SetWindowText).
#include <QString>

class QWidget;

namespace platform {

class WindowText {
public:
    /// The text the control shows: an edit's text, a label's, a button's, a group box's title,
    /// a combo box's edit text or selected item; empty for other widgets and for nullptr. Line
    /// breaks come back as "\n".
    static QString get(const QWidget* control);

    /// Sets what get() reads; "\r\n" becomes a line break except in a single-line edit. A
    /// drop-down list combo box selects the first item with exactly this text and keeps its
    /// selection when there is none. The control raises its own change signals (an edit's
    /// textChanged fires). Does nothing for other widgets and for nullptr.
    static void set(QWidget* control, const QString& text);

    /// text with every "\r\n" turned into "\n".
    static QString lineBreaks(const QString& text);
};

} // namespace platform
