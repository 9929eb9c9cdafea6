#include "analyser/views/ErrorBox.h"

#include "platform/dialog/MessageBox.h"

void ShowErrorBox(QWidget* owner, const QString& text) {
    platform::MessageBox(owner, text, QStringLiteral("Vesk View"), platform::MsgIcon::Stop,
                         platform::MsgButtons::Ok);
}
