#pragma once

#include "platform/version/ResourceModule.h"

namespace resources {

// Vesk_DFU_Utility's resource module: the program's own resources, set as the application's
// module at start (platform::SetAppResourceModule). Its version block: language 0x0409, code
// page 0x04B0, version 1.0.0.1. A static; lives for the whole process.
const platform::ResourceModule& UpdaterResourceModule();

} // namespace resources
