#pragma once

#include "platform/notify/DeviceClassGuid.h"

#include <QString>

namespace platform {

// The two device-interface events a window acts on (DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE).
enum class DeviceChange { Arrival, RemoveComplete };

// One arrival or removal of a device interface, as a receiver sees it.
struct DeviceInterfaceNotification {
    DeviceChange change = DeviceChange::Arrival;
    DeviceClassGuid classGuid;
    QString devicePath; // the interface's path (dbcc_name)
};

} // namespace platform
