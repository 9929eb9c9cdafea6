#include "resources/ResourceIcons.h"

#include <QFile>

static void InitIconsQrc() {
    Q_INIT_RESOURCE(icons);
}

namespace resources {

void InitIconResources() {
    static const bool done = [] {
        InitIconsQrc();
        return true;
    }();
    (void)done;
}

QIcon LoadIcon(int id) {
    InitIconResources();
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace resources
