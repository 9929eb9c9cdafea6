#include "analyser/device/SimulatedDeviceNotifier.h"

#include "analyser/device/DeviceGuid.h"

#include "platform/notify/DeviceNotificationService.h"
#include "veskdll/VeskSimControl.h"

#include <QString>

namespace {
void Forward(void* context, int32_t arrived, VeskGuid classGuid, const char* path) {
    auto* service = static_cast<platform::DeviceNotificationService*>(context);
    const platform::DeviceClassGuid guid = ToDeviceClassGuid(classGuid);
    const QString text = QString::fromLocal8Bit(path);
    if (arrived != 0) {
        service->postArrival(guid, text);
    } else {
        service->postRemoval(guid, text);
    }
}
} // namespace

SimulatedDeviceNotifier::SimulatedDeviceNotifier(platform::DeviceNotificationService* service)
    : m_service(service) {
    VeskSim_SetNotifyCallback(&Forward, m_service);
}

SimulatedDeviceNotifier::~SimulatedDeviceNotifier() {
    VeskSim_SetNotifyCallback(nullptr, nullptr);
}
