#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace platform {

// A device-interface class identifier in the system's GUID layout.
struct DeviceClassGuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const DeviceClassGuid&, const DeviceClassGuid&) = default;

    // Registry form in upper case: "{4D1E55B2-F16F-11CF-88CB-001111000030}".
    QString toString() const;
};

// The HID interface class (what HidD_GetHidGuid answers): every hidraw node.
inline constexpr DeviceClassGuid kHidInterfaceClassGuid{
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The USB device interface class: every USB device as a whole.
inline constexpr DeviceClassGuid kUsbDeviceInterfaceClassGuid{
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

} // namespace platform
