#pragma once

#include <QPointer>

#include <cstdint>

namespace platform {

class DeviceNotificationService;

// Ownership of one registration made with DeviceNotificationService::Register. Destroying or
// resetting it ends the registration; it may outlive the service (it then does nothing).
// Move-only; use it on the service's thread.
class DeviceNotificationRegistration {
public:
    DeviceNotificationRegistration() = default;
    DeviceNotificationRegistration(DeviceNotificationService* service, std::uint64_t id);
    DeviceNotificationRegistration(DeviceNotificationRegistration&& other) noexcept;
    DeviceNotificationRegistration& operator=(DeviceNotificationRegistration&& other) noexcept;
    DeviceNotificationRegistration(const DeviceNotificationRegistration&) = delete;
    DeviceNotificationRegistration& operator=(const DeviceNotificationRegistration&) = delete;
    ~DeviceNotificationRegistration();

    // Ends the registration now; no notification reaches its handler afterwards, even one that
    // was already queued. Harmless when empty or already ended.
    void reset();

    // True while the registration is held, its receiver lives and its service exists.
    bool isActive() const;

private:
    QPointer<DeviceNotificationService> m_service;
    std::uint64_t m_id = 0;
};

} // namespace platform
