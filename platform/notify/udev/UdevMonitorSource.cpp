#include "platform/notify/udev/UdevMonitorSource.h"

#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceNotificationService.h"

#include <QSocketNotifier>
#include <QtDebug>

#include <libudev.h>

namespace platform {

namespace {

QString textOf(const char* value) {
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

} // namespace

void UdevMonitorSource::UdevDeleter::operator()(udev* context) const {
    udev_unref(context);
}

void UdevMonitorSource::MonitorDeleter::operator()(udev_monitor* monitor) const {
    udev_monitor_unref(monitor);
}

UdevMonitorSource::UdevMonitorSource(DeviceNotificationService* service, QObject* parent)
    : QObject(parent), m_service(service) {
    if (!openMonitor()) {
        m_monitor.reset();
        m_udev.reset();
        qWarning("Device monitor unavailable: udev could not be opened; real devices are not "
                 "followed");
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor.get()),
                                                   QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &UdevMonitorSource::drainMonitor);
}

UdevMonitorSource::~UdevMonitorSource() = default;

bool UdevMonitorSource::isActive() const {
    return m_notifier != nullptr;
}

bool UdevMonitorSource::openMonitor() {
    m_udev.reset(udev_new());
    if (!m_udev) {
        return false;
    }
    m_monitor.reset(udev_monitor_new_from_netlink(m_udev.get(), "udev"));
    if (!m_monitor) {
        return false;
    }
    return udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "hidraw", nullptr) >=
               0 &&
           udev_monitor_filter_add_match_subsystem_devtype(m_monitor.get(), "usb", "usb_device") >=
               0 &&
           udev_monitor_enable_receiving(m_monitor.get()) >= 0 &&
           udev_monitor_get_fd(m_monitor.get()) >= 0;
}

void UdevMonitorSource::drainMonitor() {
    // The socket is non-blocking: take every event waiting, then wait for the next wake-up.
    while (udev_device* device = udev_monitor_receive_device(m_monitor.get())) {
        const auto notification = NotificationForEvent(
            textOf(udev_device_get_action(device)), textOf(udev_device_get_subsystem(device)),
            textOf(udev_device_get_devtype(device)), textOf(udev_device_get_devnode(device)),
            textOf(udev_device_get_syspath(device)));
        udev_device_unref(device);
        // Queued like every other source's, so a handler's message box cannot re-enter this loop.
        if (notification && notification->change == DeviceChange::Arrival) {
            m_service->postArrival(notification->classGuid, notification->devicePath);
        } else if (notification) {
            m_service->postRemoval(notification->classGuid, notification->devicePath);
        }
    }
}

std::optional<DeviceInterfaceNotification>
UdevMonitorSource::NotificationForEvent(QStringView action, QStringView subsystem,
                                        QStringView deviceType, const QString& deviceNode,
                                        const QString& sysPath) {
    DeviceInterfaceNotification notification;
    if (action == u"add") {
        notification.change = DeviceChange::Arrival;
    } else if (action == u"remove") {
        notification.change = DeviceChange::RemoveComplete;
    } else {
        return std::nullopt;
    }
    if (subsystem == u"hidraw") {
        notification.classGuid = kHidInterfaceClassGuid;
    } else if (subsystem == u"usb" && deviceType == u"usb_device") {
        notification.classGuid = kUsbDeviceInterfaceClassGuid;
    } else {
        return std::nullopt;
    }
    notification.devicePath = deviceNode.isEmpty() ? sysPath : deviceNode;
    return notification;
}

} // namespace platform
