#include "platform/dialog/DialogFont.h"

#include <QFontDatabase>

namespace platform {

namespace {

bool isShellDialogFont(const QString& family) {
    return family.compare(u"MS Shell Dlg", Qt::CaseInsensitive) == 0 ||
           family.compare(u"MS Shell Dlg 2", Qt::CaseInsensitive) == 0;
}

QString desktopSansFamily() {
    const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family.isEmpty() ? QStringLiteral("Sans Serif") : family;
}

} // namespace

void DialogFont::installSubstitutions() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QFont DialogFont::resolve(const QString& family, int pointSize) {
    installSubstitutions();
    QFont font(isShellDialogFont(family) ? desktopSansFamily() : family);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

} // namespace platform
