#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceNotificationService.h"
#include "support/ProcessUntil.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr DeviceClassGuid kOtherClassGuid{
    0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}};

// Queued events still pending are given their turn, so "nothing arrived" means nothing will.
void flushPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct Seen {
    DeviceInterfaceNotification notification;
    QThread* thread;
};

class Recorder {
public:
    DeviceNotificationService::Handler handler() {
        return [this](const DeviceInterfaceNotification& n) {
            seen.push_back({n, QThread::currentThread()});
        };
    }
    std::vector<Seen> seen;
};

class NotificationServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<DeviceNotificationService> service =
        std::make_unique<DeviceNotificationService>();
    std::unique_ptr<QObject> receiver = std::make_unique<QObject>();
    Recorder hid;
};

TEST(DeviceClassGuidTest, PrintsRegistryFormAndCompares) {
    EXPECT_EQ(kHidInterfaceClassGuid.toString(), "{4D1E55B2-F16F-11CF-88CB-001111000030}");
    EXPECT_EQ(kUsbDeviceInterfaceClassGuid.toString(), "{A5DCBF10-6530-11D2-901F-00C04FB951ED}");
    EXPECT_EQ(DeviceClassGuid{}.toString(), "{00000000-0000-0000-0000-000000000000}");
    DeviceClassGuid changed = kHidInterfaceClassGuid;
    EXPECT_EQ(changed, kHidInterfaceClassGuid);
    changed.data4[7] ^= 1;
    EXPECT_NE(changed, kHidInterfaceClassGuid);
}

TEST_F(NotificationServiceTest, PostFromAnotherThreadReachesTheClassOnTheUiThread) {
    Recorder other;
    const auto hidRegistration =
        service->Register(kHidInterfaceClassGuid, receiver.get(), hid.handler());
    const auto otherRegistration =
        service->Register(kOtherClassGuid, receiver.get(), other.handler());

    std::thread poster([this] {
        service->postArrival(kHidInterfaceClassGuid, QStringLiteral("/dev/hidraw3"));
        service->postRemoval(kHidInterfaceClassGuid, QStringLiteral("/dev/hidraw3"));
    });
    poster.join();

    ASSERT_TRUE(vesk::test::ProcessUntil([&] { return hid.seen.size() == 2; }));
    EXPECT_EQ(hid.seen[0].notification.change, DeviceChange::Arrival);
    EXPECT_EQ(hid.seen[1].notification.change, DeviceChange::RemoveComplete);
    for (const Seen& s : hid.seen) {
        EXPECT_EQ(s.thread, QCoreApplication::instance()->thread());
        EXPECT_EQ(s.notification.classGuid, kHidInterfaceClassGuid);
        EXPECT_EQ(s.notification.devicePath, "/dev/hidraw3");
    }
    flushPostedEvents();
    EXPECT_TRUE(other.seen.empty());
}

TEST_F(NotificationServiceTest, EveryRegistrationOfTheClassSeesItInRegistrationOrder) {
    std::vector<int> order;
    QObject secondReceiver;
    const auto first = service->Register(kHidInterfaceClassGuid, receiver.get(),
                                         [&](const auto&) { order.push_back(1); });
    const auto second = service->Register(kHidInterfaceClassGuid, &secondReceiver,
                                          [&](const auto&) { order.push_back(2); });

    service->deliver({DeviceChange::Arrival, kHidInterfaceClassGuid, QStringLiteral("p")});

    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(NotificationServiceTest, NothingArrivesAfterTheRegistrationEnds) {
    auto registration = service->Register(kHidInterfaceClassGuid, receiver.get(), hid.handler());
    service->postArrival(kHidInterfaceClassGuid, QStringLiteral("queued before the end"));
    ASSERT_TRUE(registration.isActive());

    registration.reset();
    flushPostedEvents();

    EXPECT_FALSE(registration.isActive());
    EXPECT_TRUE(hid.seen.empty());
    EXPECT_EQ(service->registrationCount(), 0u);
}

TEST_F(NotificationServiceTest, NothingArrivesAfterTheReceiverIsDestroyed) {
    const auto registration =
        service->Register(kHidInterfaceClassGuid, receiver.get(), hid.handler());
    service->postArrival(kHidInterfaceClassGuid, QStringLiteral("queued before the end"));

    receiver.reset();
    flushPostedEvents();

    EXPECT_TRUE(hid.seen.empty());
    EXPECT_FALSE(registration.isActive());
    EXPECT_EQ(service->registrationCount(), 0u);
}

TEST_F(NotificationServiceTest, PendingPostsAndHandlesOutliveTheServiceHarmlessly) {
    auto registration = service->Register(kHidInterfaceClassGuid, receiver.get(), hid.handler());
    service->postArrival(kHidInterfaceClassGuid, QStringLiteral("never delivered"));

    service.reset();
    flushPostedEvents();
    registration.reset();
    receiver.reset();

    EXPECT_TRUE(hid.seen.empty());
}

TEST_F(NotificationServiceTest, HandlerMayEndRegistrationsWhileBeingDelivered) {
    QObject doomed;
    DeviceNotificationRegistration later;
    auto self = std::make_unique<DeviceNotificationRegistration>();
    int firstCalls = 0;
    *self = service->Register(kHidInterfaceClassGuid, receiver.get(), [&](const auto&) {
        ++firstCalls;
        self.reset(); // its own registration, and with it this handler's owner
        later.reset();
    });
    later = service->Register(kHidInterfaceClassGuid, &doomed, hid.handler());

    service->deliver({DeviceChange::Arrival, kHidInterfaceClassGuid, QStringLiteral("p")});
    service->deliver({DeviceChange::Arrival, kHidInterfaceClassGuid, QStringLiteral("p")});

    EXPECT_EQ(firstCalls, 1);
    EXPECT_TRUE(hid.seen.empty());
    EXPECT_EQ(service->registrationCount(), 0u);
}

} // namespace
