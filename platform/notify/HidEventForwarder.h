#pragma once

#include "platform/hid/HidBackend.h"

namespace platform {

class DeviceNotificationService;

// Hands the arrivals and removals that a HID backend causes itself (the emulator's devices) to a
// notification service as interfaces of the HID class, so a window registered for that class sees
// them as it sees real devices. The backend and the service must outlive the forwarder; the
// destructor returns once no forwarded call runs any more.
class HidEventForwarder {
public:
    HidEventForwarder(HidBackend& backend, DeviceNotificationService& service);
    ~HidEventForwarder();
    HidEventForwarder(const HidEventForwarder&) = delete;
    HidEventForwarder& operator=(const HidEventForwarder&) = delete;

private:
    HidBackend& m_backend;
};

} // namespace platform
