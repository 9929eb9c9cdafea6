#pragma once

#include "platform/notify/DeviceInterfaceNotification.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace platform {

class DeviceNotificationService;

// Feeds the arrivals and removals of real devices into a DeviceNotificationService: hidraw nodes
// as the HID interface class, USB devices as the USB device interface class. Watches the udev
// monitor's socket on the thread it was made on, which must be the service's thread.
class UdevMonitorSource : public QObject {
    Q_OBJECT

public:
    // Starts monitoring at once. When udev cannot be reached (no udev in containers and CI) it
    // warns once and stays inactive; the service works without it. `service` must outlive this.
    explicit UdevMonitorSource(DeviceNotificationService* service, QObject* parent = nullptr);
    ~UdevMonitorSource() override;

    // True when the monitor is open and watched.
    bool isActive() const;

    // What one udev event means to the service: "add" of a hidraw node or of a usb_device is an
    // arrival, "remove" a removal; the path is the device node, or the sys path when there is
    // none. Every other event (other actions, subsystems or USB device types) gives nothing.
    static std::optional<DeviceInterfaceNotification>
    NotificationForEvent(QStringView action, QStringView subsystem, QStringView deviceType,
                         const QString& deviceNode, const QString& sysPath);

private:
    struct UdevDeleter {
        void operator()(udev* context) const;
    };
    struct MonitorDeleter {
        void operator()(udev_monitor* monitor) const;
    };

    bool openMonitor();
    void drainMonitor();

    DeviceNotificationService* m_service;
    std::unique_ptr<udev, UdevDeleter> m_udev;
    std::unique_ptr<udev_monitor, MonitorDeleter> m_monitor;
    std::unique_ptr<QSocketNotifier> m_notifier; // after the monitor: lets go of its socket first
};

} // namespace platform
