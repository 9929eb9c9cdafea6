#include "platform/notify/DeviceNotificationService.h"

#include <utility>
#include <vector>

namespace platform {

DeviceNotificationService::DeviceNotificationService(QObject* parent) : QObject(parent) {}

DeviceNotificationService::~DeviceNotificationService() = default;

DeviceNotificationRegistration DeviceNotificationService::Register(const DeviceClassGuid& classGuid,
                                                                   QObject* receiver,
                                                                   Handler handler) {
    Q_ASSERT(receiver != nullptr);
    const std::uint64_t id = m_nextId++;
    Registration registration{classGuid, receiver, std::move(handler), {}};
    registration.receiverGone =
        connect(receiver, &QObject::destroyed, this, [this, id] { Unregister(id); });
    m_registrations.emplace(id, std::move(registration));
    return DeviceNotificationRegistration(this, id);
}

void DeviceNotificationService::postArrival(const DeviceClassGuid& classGuid,
                                            const QString& devicePath) {
    post({DeviceChange::Arrival, classGuid, devicePath});
}

void DeviceNotificationService::postRemoval(const DeviceClassGuid& classGuid,
                                            const QString& devicePath) {
    post({DeviceChange::RemoveComplete, classGuid, devicePath});
}

void DeviceNotificationService::post(DeviceInterfaceNotification notification) {
    // The event is owned by this object's queue, so it dies with the service if still pending.
    QMetaObject::invokeMethod(
        this, [this, notification = std::move(notification)] { deliver(notification); },
        Qt::QueuedConnection);
}

void DeviceNotificationService::deliver(const DeviceInterfaceNotification& notification) {
    // Take the ids first: handlers may change the registrations while we go through them.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, registration] : m_registrations) {
        if (registration.classGuid == notification.classGuid) {
            ids.push_back(id);
        }
    }
    for (const std::uint64_t id : ids) {
        const auto found = m_registrations.find(id);
        if (found == m_registrations.end() || found->second.receiver.isNull()) {
            continue;
        }
        // A copy, so the handler survives its own unregistration while it runs.
        const Handler handler = found->second.handler;
        handler(notification);
    }
}

std::size_t DeviceNotificationService::registrationCount() const {
    return m_registrations.size();
}

void DeviceNotificationService::Unregister(std::uint64_t id) {
    const auto found = m_registrations.find(id);
    if (found == m_registrations.end()) {
        return;
    }
    QObject::disconnect(found->second.receiverGone);
    m_registrations.erase(found);
}

bool DeviceNotificationService::IsRegistered(std::uint64_t id) const {
    return m_registrations.count(id) != 0;
}

} // namespace platform
