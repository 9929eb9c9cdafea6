#include "analyser/device/DeviceLibrary.h"

#include "analyser/device/DeviceGuid.h"
#include "analyser/device/VeskDll.h"

namespace DeviceLibrary {

platform::DeviceClassGuid InterfaceClass() {
    return ToDeviceClassGuid(VeskDLL::GetDeviceInterfaceGuid());
}

int32_t CountDevices() {
    int32_t count = 0;
    VeskDLL::GetDeviceCount(&count);
    return count;
}

void CloseDevice() {
    VeskDLL::CloseDevice();
}

void Shutdown() {
    VeskDLL::ShutdownLibrary();
}

} // namespace DeviceLibrary
