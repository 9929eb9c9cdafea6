#include "analyser/views/ErrorBox.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* owner, const QString& text) {
    QMessageBox::critical(owner, QStringLiteral("Vesk View"), text, QMessageBox::Ok);
}
