#include "resources/updater/UpdaterIcon.h"

#include <QtGlobal>

// Outside any namespace, as the resource compiler's registration function is.
static void registerUpdaterResources() {
    // The resources live in a static library: without this call the linker would drop them.
    static const bool registered = [] {
        Q_INIT_RESOURCE(updater);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace resources {

QIcon UpdaterIcon() {
    registerUpdaterResources();
    return QIcon(QStringLiteral(":/updater/icons/updater.png"));
}

} // namespace resources
