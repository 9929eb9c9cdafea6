#include "platform/dialog/DataExchange.h"

#include "platform/dialog/MessageBox.h"
#include "platform/dialog/NumberText.h"
#include "platform/dialog/WindowText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <vector>

namespace platform {

namespace {

const char* const parseUnsignedPrompt = "Enter a positive integer.";
const char* const parseBytePrompt = "Enter an integer between 0 and 255.";
const char* const parseIntPrompt = "Enter an integer.";
const char* const rangePrompt = "Enter an integer between %1 and %2.";
const char* const maxCharsPrompt = "Enter no more than %1 characters.";

constexpr unsigned largestByte = 255;

void selectAllText(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) {
        plain->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
    }
}

void limitText(QWidget& control, int count) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setMaxLength(count);
    } else if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->lineEdit()) {
        combo->lineEdit()->setMaxLength(count);
    }
}

int checkState(const QAbstractButton& button) {
    if (const auto* box = qobject_cast<const QCheckBox*>(&button)) {
        switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Unchecked:
            break;
        }
        return 0;
    }
    return button.isChecked() ? 1 : 0;
}

void setCheckState(QAbstractButton& button, int value) {
    auto* box = qobject_cast<QCheckBox*>(&button);
    if (box == nullptr) {
        button.setChecked(value == 1 || value == 2);
        return;
    }
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

// The buttons of the group that first belongs to, from first on.
std::vector<QAbstractButton*> radioGroupFrom(QAbstractButton& first) {
    if (first.group() == nullptr) {
        return {&first};
    }
    const QList<QAbstractButton*> buttons = first.group()->buttons();
    const qsizetype start = buttons.indexOf(&first);
    return {buttons.begin() + start, buttons.end()};
}

} // namespace

DataExchange::DataExchange(QWidget* owner, const DialogControls& controls, bool saveAndValidate)
    : m_owner(owner), m_controls(controls), m_saveAndValidate(saveAndValidate) {}

QWidget* DataExchange::prepare(int id, bool textExchange) {
    if (m_failed) {
        return nullptr;
    }
    QWidget* control = m_controls.widget(id);
    if (control == nullptr) {
        failMissing(id);
        return nullptr;
    }
    m_lastControl = control;
    m_lastWasText = textExchange;
    return control;
}

void DataExchange::fail(const QString& prompt) {
    m_failed = true;
    MessageBox(m_owner, prompt, QString(), MsgIcon::Exclamation, MsgButtons::Ok);
    if (m_lastControl != nullptr) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        if (m_lastWasText) {
            selectAllText(*m_lastControl);
        }
    }
}

void DataExchange::failMissing(int id) {
    qWarning("DataExchange: no suitable control %d", id);
    m_failed = true;
}

void DataExchange::Text(int id, QString& value) {
    QWidget* control = prepare(id, true);
    if (control == nullptr) {
        return;
    }
    const QSignalBlocker blocker(control);
    if (m_saveAndValidate) {
        value = WindowText::get(control);
    } else if (WindowText::get(control) != WindowText::lineBreaks(value)) {
        WindowText::set(control, value);
    }
}

// Moves text in either direction; true when the caller has a text to parse (way in).
bool DataExchange::exchangeNumberText(int id, QString& text) {
    const bool wasFailed = m_failed;
    Text(id, text);
    return !wasFailed && !m_failed && m_saveAndValidate;
}

void DataExchange::Text(int id, unsigned& value) {
    QString text = QString::number(value);
    if (!exchangeNumberText(id, text)) {
        return;
    }
    if (const auto parsed = NumberText::toUnsigned(text)) {
        value = *parsed;
    } else {
        fail(QString::fromLatin1(parseUnsignedPrompt));
    }
}

void DataExchange::Text(int id, std::uint8_t& value) {
    QString text = QString::number(value);
    if (!exchangeNumberText(id, text)) {
        return;
    }
    const auto parsed = NumberText::toUnsigned(text);
    if (parsed && *parsed <= largestByte) {
        value = static_cast<std::uint8_t>(*parsed);
    } else {
        fail(QString::fromLatin1(parseBytePrompt));
    }
}

void DataExchange::Text(int id, int& value) {
    QString text = QString::number(value);
    if (!exchangeNumberText(id, text)) {
        return;
    }
    if (const auto parsed = NumberText::toInt(text)) {
        value = *parsed;
    } else {
        fail(QString::fromLatin1(parseIntPrompt));
    }
}

void DataExchange::Check(int id, int& value) {
    auto* button = qobject_cast<QAbstractButton*>(prepare(id, false));
    if (button == nullptr) {
        if (!m_failed) {
            failMissing(id);
        }
        return;
    }
    const QSignalBlocker blocker(button);
    if (m_saveAndValidate) {
        value = checkState(*button);
    } else {
        setCheckState(*button, value);
    }
}

void DataExchange::Radio(int id, int& value) {
    auto* first = qobject_cast<QAbstractButton*>(prepare(id, false));
    if (first == nullptr) {
        if (!m_failed) {
            failMissing(id);
        }
        return;
    }
    const std::vector<QAbstractButton*> buttons = radioGroupFrom(*first);
    if (m_saveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                value = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    QButtonGroup* group = first->group();
    const QSignalBlocker groupBlocker(group);
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive) {
        group->setExclusive(false); // an exclusive group refuses to uncheck its checked button
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QSignalBlocker blocker(buttons[i]);
        buttons[i]->setChecked(static_cast<int>(i) == value);
    }
    if (exclusive) {
        group->setExclusive(true);
    }
}

void DataExchange::MinMaxInt(int value, int min, int max) {
    if (m_failed || !m_saveAndValidate) {
        return;
    }
    if (value < min || value > max) {
        fail(QString::fromLatin1(rangePrompt).arg(min).arg(max));
    }
}

void DataExchange::MaxChars(const QString& value, int count) {
    if (m_failed) {
        return;
    }
    if (m_saveAndValidate) {
        if (value.size() > count) {
            fail(QString::fromLatin1(maxCharsPrompt).arg(count));
        }
    } else if (m_lastControl != nullptr && m_lastWasText) {
        limitText(*m_lastControl, count);
    }
}

} // namespace platform
