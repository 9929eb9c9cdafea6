#include "platform/notify/HidEventForwarder.h"

#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceNotificationService.h"

namespace platform {

HidEventForwarder::HidEventForwarder(HidBackend& backend, DeviceNotificationService& service)
    : m_backend(backend) {
    // The backend calls from a thread of its own; posting is safe from any thread.
    m_backend.setEventListener([&service](HidDeviceEvent event, const QString& path) {
        if (event == HidDeviceEvent::Arrival) {
            service.postArrival(kHidInterfaceClassGuid, path);
        } else {
            service.postRemoval(kHidInterfaceClassGuid, path);
        }
    });
}

HidEventForwarder::~HidEventForwarder() {
    m_backend.setEventListener({});
}

} // namespace platform
