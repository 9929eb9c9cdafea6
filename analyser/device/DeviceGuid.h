#pragma once

#include "analyser/device/VeskDll.h"
#include "platform/notify/DeviceClassGuid.h"

#include <algorithm>

// The device library's interface class as the notification service names it.
inline platform::DeviceClassGuid ToDeviceClassGuid(const VeskGuid& guid) {
    platform::DeviceClassGuid result{};
    result.data1 = guid.data1;
    result.data2 = guid.data2;
    result.data3 = guid.data3;
    std::copy(std::begin(guid.data4), std::end(guid.data4), result.data4.begin());
    return result;
}
