#include "platform/dialog/TextLimitValidator.h"

#include <QLineEdit>

namespace platform {

TextLimitValidator::TextLimitValidator(QLineEdit& edit, const QValidator* inner)
    : QValidator(&edit), m_edit(edit), m_inner(inner), m_lastLength(edit.text().size()) {
    connect(&edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_lastLength = text.size(); });
}

void TextLimitValidator::Limit(QLineEdit& edit, int count) {
    auto* limit = qobject_cast<TextLimitValidator*>(const_cast<QValidator*>(edit.validator()));
    if (limit == nullptr) {
        limit = new TextLimitValidator(edit, edit.validator());
        edit.setValidator(limit);
    }
    limit->m_limit = count > 0 ? count : 0;
}

int TextLimitValidator::LimitOf(const QLineEdit& edit) {
    const auto* limit = qobject_cast<const TextLimitValidator*>(edit.validator());
    return limit == nullptr ? 0 : limit->m_limit;
}

QValidator::State TextLimitValidator::validate(QString& input, int& position) const {
    const State inner = m_inner ? m_inner->validate(input, position) : Acceptable;
    if (inner == Invalid) {
        return Invalid;
    }
    // The edit counts as modified only while the user's own change is validated: setText
    // clears the flag before its text is validated.
    const bool growsPastLimit =
        m_limit > 0 && input.size() > m_limit && input.size() > m_lastLength;
    return growsPastLimit && m_edit.isModified() ? Invalid : inner;
}

void TextLimitValidator::fixup(QString& input) const {
    if (m_inner) {
        m_inner->fixup(input);
    }
}

} // namespace platform
