#pragma once

#include "platform/dialog/DialogTemplate.h"

namespace resources {

// Dialog template 100: the about box of Vesk View.
const platform::DialogTemplate& AboutDialogTemplate();

} // namespace resources
