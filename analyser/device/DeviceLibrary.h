#pragma once
// What the main frame asks of the device library; the rooms above never call the library
// themselves.

#include "platform/notify/DeviceClassGuid.h"

#include <cstdint>

namespace DeviceLibrary {

// The interface class under which the library's devices arrive and leave.
platform::DeviceClassGuid InterfaceClass();
// How many devices the library counts now, as it reports them (0 unless it writes a count).
int32_t CountDevices();
// Closes the open device; nothing is delivered afterwards.
void CloseDevice();
// Stops all delivery and the library's threads (the program is closing).
void Shutdown();

} // namespace DeviceLibrary
