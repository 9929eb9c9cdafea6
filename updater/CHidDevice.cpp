#include "updater/CHidDevice.h"

CHidDevice::CHidDevice(platform::HidBackend& backend)
    : CHidDeviceBase(backend, VESK_VENDOR_ID, kProductId) {
    StartReader();
}

CHidDevice::~CHidDevice() {
    StopReader();
}

int CHidDevice::SendMode(std::uint8_t mode) {
    const HidModeReport report = BuildHidModeReport(mode);
    return WriteReport(report.data(), static_cast<unsigned>(report.size()));
}

void CHidDevice::OnInputReport(InputReport /*report*/) {
    // The normal-mode device's reports carry nothing for the updater.
}
