#include "platform/dialog/UpperCaseValidator.h"

namespace platform {

UpperCaseValidator::UpperCaseValidator(QObject* parent) : QValidator(parent) {}

QValidator::State UpperCaseValidator::validate(QString& input, int& /*position*/) const {
    for (QChar& ch : input) {
        ch = ch.toUpper();
    }
    return Acceptable;
}

} // namespace platform
