#pragma once
// The analyser's message box: caption "Vesk View", OK button, the stop icon unless told otherwise.

#include "platform/dialog/MessageBox.h"

#include <QString>

class QWidget;

void ShowErrorBox(QWidget* owner, const QString& text,
                  platform::MsgIcon icon = platform::MsgIcon::Stop);
