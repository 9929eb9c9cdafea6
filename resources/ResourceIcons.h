#pragma once

#include <QIcon>

namespace resources {

// Makes the icon files of this library reachable (a static library's resources need this once).
void InitIconResources();

// The icon resource of an id (":/icons/<id>.png"); a null icon for an unknown id.
QIcon LoadIcon(int id);

} // namespace resources
