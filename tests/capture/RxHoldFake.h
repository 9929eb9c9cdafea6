#pragma once
#include <cstdint>
#include <vector>

// Every SetRxHold argument, in order.
std::vector<int32_t>& RxHoldCalls();
