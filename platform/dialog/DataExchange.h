#pragma once
// Moves values between a dialog's members and its controls (DoDataExchange), with the
// framework's validation prompts.
#include "platform/dialog/DialogControls.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace platform {

/// One pass of UpdateData. Control notifications are blocked (QSignalBlocker) while a value
/// moves in either direction. On the way in (saveAndValidate) the first failure shows its
/// prompt in a message box owned by the owner (application title as caption, exclamation icon,
/// OK), gives the focus to the control exchanged last (all of its text selected when it was an
/// exchanged text) and makes every later call of the pass do nothing; failed() then reports it.
/// A control that is missing or of the wrong kind fails the pass at once, without a prompt.
class DataExchange {
public:
    DataExchange(QWidget* owner, const DialogControls& controls, bool saveAndValidate);

    /// true: controls -> members with validation; false: members -> controls.
    bool saveAndValidate() const { return m_saveAndValidate; }
    bool failed() const { return m_failed; }

    /// The control's text (WindowText) as it stands. Out: the text is set only when it differs.
    void Text(int id, QString& value);
    /// Decimal, written "%u". In: blanks around, optional "+", digits only, up to UINT_MAX;
    /// otherwise "Enter a positive integer.".
    void Text(int id, unsigned& value);
    /// Decimal, written "%u". In: as unsigned, up to 255; otherwise "Enter an integer between 0
    /// and 255.".
    void Text(int id, std::uint8_t& value);
    /// Decimal, written "%d". In: blanks around, optional "+" or "-", digits only, within int;
    /// otherwise "Enter an integer.".
    void Text(int id, int& value);

    /// A check box or checkable button: 0 unchecked, 1 checked, 2 indeterminate. Out: values
    /// outside 0..2 uncheck it.
    void Check(int id, int& value);

    /// A radio group, id its first button: the index of the checked button counted from id, -1
    /// when none is. Out: checks the button at that index and unchecks the others (all of them
    /// for -1 or an index past the group).
    void Radio(int id, int& value);

    /// Binds member to the control (DDX_Control): the typed lookup, in both directions.
    template <class T> void Control(int id, T*& member) {
        if (m_failed) {
            return;
        }
        member = m_controls.control<T>(id);
        if (member == nullptr) {
            failMissing(id);
        }
    }

    /// In only: value must lie in min..max, else "Enter an integer between %1 and %2." with the
    /// bounds. Applies to the control exchanged last.
    void MinMaxInt(int value, int min, int max);

    /// In: value may hold at most count characters, else "Enter no more than %1 characters.".
    /// Out: limits the last exchanged edit (or editable combo box) to count characters.
    void MaxChars(const QString& value, int count);

private:
    QWidget* prepare(int id, bool textExchange);
    bool exchangeNumberText(int id, QString& text);
    void fail(const QString& prompt);
    void failMissing(int id);

    QWidget* m_owner;
    const DialogControls& m_controls;
    bool m_saveAndValidate;
    bool m_failed = false;
    QWidget* m_lastControl = nullptr;
    bool m_lastWasText = false;
};

} // namespace platform
