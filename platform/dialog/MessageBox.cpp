#include "platform/dialog/MessageBox.h"

#include "platform/dialog/WindowText.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <utility>

namespace platform {

namespace {

MessageBoxHandler& installedHandler() {
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        break;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQtDefault(MsgButtons buttons) {
    switch (DefaultAnswer(buttons)) {
    case IDYES:
        return QMessageBox::Yes;
    case IDRETRY:
        return QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::StandardButton toQtEscape(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::YesNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Cancel;
    }
}

int toAnswer(int pressed) {
    switch (pressed) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

int showRealBox(const MessageBoxRequest& request) {
    QMessageBox box(toQtIcon(request.icon), request.caption, WindowText::lineBreaks(request.text),
                    toQtButtons(request.buttons), request.owner.data());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(toQtDefault(request.buttons));
    box.setEscapeButton(toQtEscape(request.buttons));
    return toAnswer(box.exec());
}

} // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(installedHandler(), std::move(handler));
}

int DefaultAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return IDYES;
    case MsgButtons::RetryCancel:
        return IDRETRY;
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        break;
    }
    return IDOK;
}

int MessageBox(QWidget* owner, const QString& text, const QString& caption, MsgIcon icon,
               MsgButtons buttons) {
    const MessageBoxRequest request{
        owner, text, caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption, icon,
        buttons};
    if (const MessageBoxHandler& handler = installedHandler()) {
        return handler(request);
    }
    return showRealBox(request);
}

} // namespace platform
