#include "platform/hid/choice/HidBackendFromEnvironment.h"

#include "platform/hid/emulator/HidEmulator.h"
#include "platform/hid/hidraw/HidapiBackend.h"

#include <cstdlib>
#include <string_view>

namespace platform {

std::unique_ptr<HidBackend> HidBackendFromEnvironment() {
    const char* choice = std::getenv("VESK_HID");
    if (choice != nullptr && std::string_view(choice) == "emulator") {
        return HidEmulator::fromEnvironment();
    }
    return std::make_unique<HidapiBackend>();
}

} // namespace platform
