#pragma once

namespace platform {
class DeviceNotificationService;
}

// Forwards the arrivals and removals of the device library's simulated devices to the
// notification service, so the program sees them as ordinary device notifications.
// Registers in the constructor and unregisters (waiting for a running callback) in the destructor.
class SimulatedDeviceNotifier {
public:
    explicit SimulatedDeviceNotifier(platform::DeviceNotificationService* service);
    ~SimulatedDeviceNotifier();
    SimulatedDeviceNotifier(const SimulatedDeviceNotifier&) = delete;
    SimulatedDeviceNotifier& operator=(const SimulatedDeviceNotifier&) = delete;

private:
    platform::DeviceNotificationService* m_service;
};
