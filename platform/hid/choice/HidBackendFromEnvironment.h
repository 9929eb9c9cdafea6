#pragma once

#include "platform/hid/HidBackend.h"

#include <memory>

namespace platform {

// The backend the environment asks for: VESK_HID=emulator gives the emulator (with
// VESK_HID_EMULATOR_DEVICES devices attached), anything else hidapi.
std::unique_ptr<HidBackend> HidBackendFromEnvironment();

} // namespace platform
