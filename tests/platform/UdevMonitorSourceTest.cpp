#include "platform/notify/udev/UdevMonitorSource.h"
#include "platform/notify/DeviceNotificationService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace platform;

namespace {

TEST(UdevMonitorSourceTest, MapsHidrawAndUsbDeviceEventsOnly) {
    struct Row {
        const char* action;
        const char* subsystem;
        const char* deviceType;
        const char* deviceNode;
        std::optional<DeviceInterfaceNotification> expected;
    };
    const QString sysPath = QStringLiteral("/sys/devices/pci0000:00/usb1/1-2");
    const Row rows[] = {
        {"add", "hidraw", "", "/dev/hidraw2",
         DeviceInterfaceNotification{DeviceChange::Arrival, kHidInterfaceClassGuid,
                                     "/dev/hidraw2"}},
        {"remove", "hidraw", "", "/dev/hidraw2",
         DeviceInterfaceNotification{DeviceChange::RemoveComplete, kHidInterfaceClassGuid,
                                     "/dev/hidraw2"}},
        {"add", "usb", "usb_device", "/dev/bus/usb/001/007",
         DeviceInterfaceNotification{DeviceChange::Arrival, kUsbDeviceInterfaceClassGuid,
                                     "/dev/bus/usb/001/007"}},
        {"remove", "usb", "usb_device", "",
         DeviceInterfaceNotification{DeviceChange::RemoveComplete, kUsbDeviceInterfaceClassGuid,
                                     sysPath}},
        {"add", "usb", "usb_interface", "", std::nullopt},
        {"change", "hidraw", "", "/dev/hidraw2", std::nullopt},
        {"bind", "usb", "usb_device", "/dev/bus/usb/001/007", std::nullopt},
        {"add", "input", "", "/dev/input/event3", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(row.action, row.subsystem, row.deviceType)
                         .toStdString());
        const auto got = UdevMonitorSource::NotificationForEvent(
            QString::fromLatin1(row.action), QString::fromLatin1(row.subsystem),
            QString::fromLatin1(row.deviceType), QString::fromLatin1(row.deviceNode), sysPath);
        ASSERT_EQ(got.has_value(), row.expected.has_value());
        if (got) {
            EXPECT_EQ(got->change, row.expected->change);
            EXPECT_EQ(got->classGuid, row.expected->classGuid);
            EXPECT_EQ(got->devicePath, row.expected->devicePath);
        }
    }
}

TEST(UdevMonitorSourceTest, StartsAndStopsWithTheService) {
    DeviceNotificationService service;
    auto source = std::make_unique<UdevMonitorSource>(&service);
    if (!source->isActive()) {
        GTEST_SKIP() << "udev is not available here";
    }
    source.reset();
    SUCCEED();
}

} // namespace
