#include "platform/notify/DeviceNotificationRegistration.h"

#include "platform/notify/DeviceNotificationService.h"

#include <utility>

namespace platform {

DeviceNotificationRegistration::DeviceNotificationRegistration(DeviceNotificationService* service,
                                                               std::uint64_t id)
    : m_service(service), m_id(id) {}

DeviceNotificationRegistration::DeviceNotificationRegistration(
    DeviceNotificationRegistration&& other) noexcept
    : m_service(std::exchange(other.m_service, nullptr)), m_id(std::exchange(other.m_id, 0)) {}

DeviceNotificationRegistration&
DeviceNotificationRegistration::operator=(DeviceNotificationRegistration&& other) noexcept {
    if (this != &other) {
        reset();
        m_service = std::exchange(other.m_service, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

DeviceNotificationRegistration::~DeviceNotificationRegistration() {
    reset();
}

void DeviceNotificationRegistration::reset() {
    if (m_service != nullptr) {
        m_service->Unregister(m_id);
    }
    m_service = nullptr;
    m_id = 0;
}

bool DeviceNotificationRegistration::isActive() const {
    return m_service != nullptr && m_service->IsRegistered(m_id);
}

} // namespace platform
