#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// One HID interface as enumeration finds it. Report lengths count the report id byte, so a device
// without numbered reports and 16 bytes of input data has an input report length of 17.
struct HidDeviceInfo {
    QString path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    QString product;
    QString manufacturer;
    QString serialNumber;
    std::uint16_t inputReportLength = 0;
    std::uint16_t outputReportLength = 0;
};

} // namespace platform
