// The emulator's arrivals and removals reach a window registered for the HID class, on the UI
// thread, in order.
#include "platform/notify/HidEventForwarder.h"
#include "platform/hid/emulator/HidEmulator.h"
#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceNotificationService.h"
#include "support/ProcessUntil.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

TEST(HidEventForwarderTest, EmulatorEventsArriveAsHidClassNotifications) {
    HidEmulator emulator;
    DeviceNotificationService service;
    QObject receiver;
    std::vector<DeviceInterfaceNotification> seen;
    std::vector<QThread*> threads;
    const auto registration =
        service.Register(kHidInterfaceClassGuid, &receiver, [&](const auto& notification) {
            seen.push_back(notification);
            threads.push_back(QThread::currentThread());
        });
    HidEventForwarder forwarder(emulator, service);

    const int id = emulator.attachDevice(EmulatedMode::Normal);
    const QString path = emulator.deviceState(id).path;
    emulator.detachDevice(id);

    vesk::test::ProcessUntil([&] { return seen.size() >= 2; });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].change, DeviceChange::Arrival);
    EXPECT_EQ(seen[1].change, DeviceChange::RemoveComplete);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].classGuid, kHidInterfaceClassGuid);
        EXPECT_EQ(seen[i].devicePath, path);
        EXPECT_EQ(threads[i], QCoreApplication::instance()->thread());
    }
}

} // namespace
