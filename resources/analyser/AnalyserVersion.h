#pragma once

#include "platform/version/ResourceModule.h"
#include "platform/version/VersionBlock.h"

namespace resources {

// The version block of Vesk View: language 0x0400 (neutral), code page 0x04B0, version 1.0.0.4.
const platform::VersionBlock& AnalyserVersionBlock();

// Vesk View's resource module: the program's own resources, set as the application's module at
// start (platform::SetAppResourceModule). A static; lives for the whole process.
const platform::ResourceModule& AnalyserResourceModule();

} // namespace resources
