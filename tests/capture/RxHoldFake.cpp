// Stands in for the device library's receive hold until the suite links the library itself.
#include "RxHoldFake.h"

#include "veskdll/VeskDLL.h"

std::vector<int32_t>& RxHoldCalls() {
    static std::vector<int32_t> calls;
    return calls;
}

extern "C" uint8_t VeskDLL_SetRxHold(int32_t hold) {
    RxHoldCalls().push_back(hold);
    return 0;
}
