#pragma once
#include <cstdint>

// 1 while the device library holds its delivery back.
int32_t CurrentRxHold();
