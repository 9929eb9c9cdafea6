// Stands in for the device library's receive hold until the suite links the library itself.
#include "RxHoldFake.h"

#include "veskdll/VeskDLL.h"

namespace {
int32_t g_hold = 0;
}

int32_t CurrentRxHold() {
    return g_hold;
}

extern "C" uint8_t VeskDLL_SetRxHold(int32_t hold) {
    g_hold = hold;
    return 0;
}
