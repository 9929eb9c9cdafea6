#pragma once
// Upper-case edits: what is typed, pasted or set into the line edit comes out in upper case.
#include <QValidator>

namespace platform {

class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    explicit UpperCaseValidator(QObject* parent);

    /// Turns every character of input to its upper-case form, one character for one, so the
    /// cursor stays where it was; always Acceptable.
    State validate(QString& input, int& position) const override;
};

} // namespace platform
