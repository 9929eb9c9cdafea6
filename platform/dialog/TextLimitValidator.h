#pragma once
// A text limit as the system's edits have it (EM_LIMITTEXT): the user's typing, pasting and
// dropping stop at the limit, while a longer text that the program put there stays and may be
// shortened. QLineEdit::setMaxLength would cut such a text at once.
#include <QPointer>
#include <QValidator>

class QLineEdit;

namespace platform {

class TextLimitValidator : public QValidator {
    Q_OBJECT
public:
    /// Limits what the user may enter into edit to count characters (0: no limit). The first
    /// call installs the validator, owned by the edit, which keeps the edit's own validator (an
    /// upper-case one, say) and runs it first; later calls change the limit only.
    static void Limit(QLineEdit& edit, int count);
    /// The limit set on edit; 0 when it has none.
    static int LimitOf(const QLineEdit& edit);

    /// The inner validator's verdict, then Invalid for a user's edit that makes the text longer
    /// than both the limit and the text before the edit. Text set by the program passes.
    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

private:
    TextLimitValidator(QLineEdit& edit, const QValidator* inner);

    QLineEdit& m_edit;
    QPointer<const QValidator> m_inner;
    int m_limit = 0;
    qsizetype m_lastLength = 0; // the text's length after its last change
};

} // namespace platform
