#pragma once
// The one message box of all code, and the hook that lets tests answer it at once.
#include "platform/dialog/DialogIds.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

enum class MsgIcon { None, Information, Exclamation, Stop, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

/// One box as it is shown.
struct MessageBoxRequest {
    QPointer<QWidget> owner;
    QString text;    ///< as the caller passed it; "\r\n" is kept
    QString caption; ///< as shown: the application title when the caller passed none
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

/// Shows a box and returns the id of the button pressed.
using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

/// Routes every later MessageBox() to handler and returns the handler it replaces (empty for
/// the real dialog); an empty handler restores the real dialog. UI thread only.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

/// Shows a modal message box owned by owner (may be nullptr) with text ("\r\n" and "\n" break
/// lines), caption (empty: QGuiApplication::applicationDisplayName()), icon and buttons, and
/// returns the button pressed: IDOK, IDCANCEL, IDYES, IDNO or IDRETRY. Closing the box answers
/// IDCANCEL where there is a Cancel button, IDOK for an Ok box and IDNO for a Yes/No box.
/// UI thread only.
int MessageBox(QWidget* owner, const QString& text, const QString& caption = {},
               MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);

/// The answer of a box's first (default) button: IDOK, IDYES or IDRETRY.
int DefaultAnswer(MsgButtons buttons);

} // namespace platform
