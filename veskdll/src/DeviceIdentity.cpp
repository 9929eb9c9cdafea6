#include "DeviceIdentity.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace veskdll {

namespace {

constexpr VeskGuid kInterfaceClass{
    0x6f1c9a52, 0x3b7e, 0x4d21, {0x9c, 0x85, 0x0e, 0x4a, 0x7d, 0x3b, 0x2f, 0x10}};
constexpr std::size_t kInstanceOffset = 26;
constexpr std::size_t kInstanceLength = 9;

std::string guidText(const VeskGuid& g) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", g.data1,
                  g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                  g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

} // namespace

DeviceIdentity DeviceIdentity::forNumber(unsigned number) {
    DeviceIdentity id;
    id.number = number;
    id.name = "Vesk USB-CAN";
    char serial[16];
    std::snprintf(serial, sizeof serial, "%u", 1000000000u + number);
    id.defaultSerial = serial;
    char instancePart[32];
    std::snprintf(instancePart, sizeof instancePart, "7&1a2b%03u&0&1", number);
    id.path = std::string("\\\\?\\usb#vid_0a20&pid_0001#") + instancePart + "#" +
              guidText(kInterfaceClass);
    id.instance = instanceFromPath(id.path);
    return id;
}

VeskGuid DeviceIdentity::interfaceClass() {
    return kInterfaceClass;
}

std::string DeviceIdentity::instanceFromPath(const std::string& path) {
    std::string text =
        path.size() > kInstanceOffset ? path.substr(kInstanceOffset, kInstanceLength) : "";
    std::replace(text.begin(), text.end(), '&', 'A');
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace veskdll
