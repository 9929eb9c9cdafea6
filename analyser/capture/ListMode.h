#pragma once
// What the display list holds: every stored frame, or one entry per identifier. The control bar
// chooses it, the document keeps it.

#include <cstdint>

enum ListMode : uint8_t {
    LIST_MODE_INDEX = 1,
    LIST_MODE_ID = 2,
};
