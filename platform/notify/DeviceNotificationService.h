#pragma once

#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceInterfaceNotification.h"
#include "platform/notify/DeviceNotificationRegistration.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace platform {

// Device-interface arrival and removal for the program's windows (RegisterDeviceNotification and
// WM_DEVICECHANGE). A receiver registers for one interface class; every arrival or removal of an
// interface of that class reaches every registration of it, on the thread the service lives on
// (the UI thread). Sources (the udev monitor, simulated devices, an emulator) feed it. The program
// owns one service and hands it out by pointer.
class DeviceNotificationService : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const DeviceInterfaceNotification&)>;

    explicit DeviceNotificationService(QObject* parent = nullptr);
    ~DeviceNotificationService() override;

    // Registers `receiver` for the interfaces of `classGuid`: `handler` runs on the service's
    // thread for each of their arrivals and removals, until the returned registration is reset or
    // destroyed, the receiver is destroyed, or the service is destroyed, whichever comes first.
    // `receiver` must not be null and must live on the service's thread; call on that thread.
    [[nodiscard]] DeviceNotificationRegistration Register(const DeviceClassGuid& classGuid,
                                                          QObject* receiver, Handler handler);

    // Queues an arrival (postArrival) or a removal (postRemoval) of the interface at `devicePath`
    // for delivery on the service's thread. Safe to call from any thread; returns at once. The
    // caller stops posting before the service is destroyed; what is still queued then is dropped.
    void postArrival(const DeviceClassGuid& classGuid, const QString& devicePath);
    void postRemoval(const DeviceClassGuid& classGuid, const QString& devicePath);

    // Delivers `notification` now to every registration of its class, in the order they were
    // made. A handler may register or unregister (itself included) or destroy receivers; a
    // registration ended during the delivery is skipped. Call on the service's thread.
    void deliver(const DeviceInterfaceNotification& notification);

    // Number of live registrations. Call on the service's thread.
    std::size_t registrationCount() const;

private:
    friend class DeviceNotificationRegistration;

    struct Registration {
        DeviceClassGuid classGuid;
        QPointer<QObject> receiver;
        Handler handler;
        QMetaObject::Connection receiverGone;
    };

    void post(DeviceInterfaceNotification notification);
    void Unregister(std::uint64_t id);
    bool IsRegistered(std::uint64_t id) const;

    std::map<std::uint64_t, Registration> m_registrations; // ordered by id, so by age
    std::uint64_t m_nextId = 1;
};

} // namespace platform
