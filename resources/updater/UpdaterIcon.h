#pragma once

#include <QIcon>

namespace resources {

// The updater's program icon (the window's and the application's). UI thread.
QIcon UpdaterIcon();

} // namespace resources
