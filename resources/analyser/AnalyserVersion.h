#pragma once

#include "platform/version/ResourceModule.h"

namespace resources {

// Vesk View's resource module: the program's own resources, set as the application's module at
// start (platform::SetAppResourceModule). Its version block: language 0x0400 (neutral), code
// page 0x04B0, version 1.0.0.4. A static; lives for the whole process.
const platform::ResourceModule& AnalyserResourceModule();

} // namespace resources
