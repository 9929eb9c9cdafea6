#pragma once
// The views' error box: stop icon, OK button, caption "Vesk View".

#include <QString>

class QWidget;

void ShowErrorBox(QWidget* owner, const QString& text);
