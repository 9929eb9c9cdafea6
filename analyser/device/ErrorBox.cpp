#include "analyser/device/ErrorBox.h"

void ShowErrorBox(QWidget* owner, const QString& text, platform::MsgIcon icon) {
    platform::MessageBox(owner, text, QStringLiteral("Vesk View"), icon, platform::MsgButtons::Ok);
}
