// Listing, opening, writing and closing, through the two device objects on the emulator.
#include "UpdaterDeviceTest.h"

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stop_token>
#include <thread>

using namespace vesk::test;
using platform::EmulatedMode;
using platform::HidAccess;
using platform::HidDeviceEvent;
using std::chrono::milliseconds;

namespace {

TEST_F(UpdaterDeviceTest, EachObjectListsOnlyItsOwnMode) {
    EXPECT_EQ(hid.Enumerate(), 0);
    EXPECT_EQ(hid.Open(0), CHidDeviceBase::OPEN_BAD_INDEX);

    const int normal = emulator.attachDevice(EmulatedMode::Normal);
    const int boot = emulator.attachDevice(EmulatedMode::BootLoader);
    ASSERT_EQ(hid.Enumerate(), 1);
    ASSERT_EQ(dfu.Enumerate(), 1);
    const auto list = emulator.enumerate();
    EXPECT_EQ(hid.DevicePath(0), emulator.deviceState(normal).path);
    EXPECT_EQ(hid.ProductName(0), list[0].product);
    EXPECT_EQ(hid.SerialNumber(0), list[0].serialNumber);
    EXPECT_EQ(hid.Manufacturer(0), list[0].manufacturer);
    EXPECT_EQ(hid.OutputReportLength(), 21);
    EXPECT_EQ(dfu.DevicePath(0), emulator.deviceState(boot).path);
    EXPECT_EQ(dfu.SerialNumber(0), list[1].serialNumber);
    EXPECT_EQ(dfu.OutputReportLength(), 133);
    EXPECT_EQ(dfu.InputReportLength(), 17);
    EXPECT_TRUE(dfu.DevicePath(1).isEmpty());
}

TEST_F(UpdaterDeviceTest, TablesHoldTenAndAnEleventhIsNotStored) {
    std::vector<int> ids;
    for (int i = 0; i < 11; ++i) {
        ids.push_back(emulator.attachDevice(EmulatedMode::Normal));
    }
    ASSERT_EQ(hid.Enumerate(), 10);
    EXPECT_EQ(hid.DeviceCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(hid.DevicePath(i), emulator.deviceState(ids[i]).path) << i;
    }
    EXPECT_TRUE(hid.DevicePath(10).isEmpty());
    EXPECT_EQ(hid.Open(10), CHidDeviceBase::OPEN_BAD_INDEX);
    ASSERT_EQ(hid.Open(9), CHidDeviceBase::OPEN_OK);
    EXPECT_EQ(hid.SendMode(0x00), CHidDeviceBase::WRITE_OK);
    EXPECT_EQ(emulator.deviceState(ids[9]).reports.size(), 1u);
}

TEST_F(UpdaterDeviceTest, OpenChecksIndexAndOpenState) {
    emulator.attachDevice(EmulatedMode::Normal);
    ASSERT_EQ(hid.Enumerate(), 1);
    EXPECT_EQ(hid.Open(-1), CHidDeviceBase::OPEN_BAD_INDEX);
    EXPECT_EQ(hid.Open(1), CHidDeviceBase::OPEN_BAD_INDEX);
    EXPECT_FALSE(hid.IsOpen());
    EXPECT_EQ(hid.Open(0), CHidDeviceBase::OPEN_OK);
    EXPECT_TRUE(hid.IsOpen());
    EXPECT_EQ(hid.Open(0), CHidDeviceBase::OPEN_ALREADY_OPEN);
    EXPECT_TRUE(hid.IsOpen());
}

// The serial number picks the device among several, whatever their order in the tables, and the
// object tells which device it holds and whether that one is still listed.
TEST_F(UpdaterDeviceTest, OpensByTheSerialNumberAndFollowsTheOpenDevice) {
    emulator.attachDevice(EmulatedMode::BootLoader);
    const int second = emulator.attachDevice(EmulatedMode::BootLoader);
    ASSERT_EQ(dfu.Enumerate(), 2);
    EXPECT_EQ(dfu.FindSerialNumber("VSK000002"), 1);
    EXPECT_EQ(dfu.FindSerialNumber("VSK000003"), -1);
    EXPECT_EQ(dfu.OpenBySerialNumber("VSK000003"), CHidDeviceBase::OPEN_BAD_INDEX);
    EXPECT_FALSE(dfu.IsOpen());
    EXPECT_TRUE(dfu.OpenDeviceSerialNumber().isEmpty());
    EXPECT_FALSE(dfu.IsOpenDeviceListed());

    ASSERT_EQ(dfu.OpenBySerialNumber("VSK000002"), CHidDeviceBase::OPEN_OK);
    EXPECT_EQ(dfu.OpenDeviceSerialNumber(), "VSK000002");
    ASSERT_EQ(dfu.SendReady(), CHidDeviceBase::WRITE_OK);
    EXPECT_EQ(emulator.deviceState(second).reports.size(), 1u);
    EXPECT_TRUE(dfu.IsOpenDeviceListed());

    emulator.detachDevice(second);
    EXPECT_TRUE(dfu.IsOpenDeviceListed()); // until the tables are refilled
    ASSERT_EQ(dfu.Enumerate(), 1);
    EXPECT_FALSE(dfu.IsOpenDeviceListed());
    dfu.Close();
    EXPECT_TRUE(dfu.OpenDeviceSerialNumber().isEmpty());
}

struct CloseCase {
    const char* name;
    std::function<void(platform::HidEmulator&, CHidDevice&, int id)> before;
    std::uint8_t expected;
};

void PrintTo(const CloseCase& row, std::ostream* out) {
    *out << row.name;
}

class CloseBitsTest : public UpdaterDeviceTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseBitsTest, ReportsEachHandleItCouldNotRelease) {
    const int id = emulator.attachDevice(EmulatedMode::Normal);
    ASSERT_EQ(hid.Enumerate(), 1);
    GetParam().before(emulator, hid, id);
    EXPECT_EQ(hid.Close(), GetParam().expected);
    EXPECT_FALSE(hid.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseBitsTest,
    ::testing::Values(
        CloseCase{"never_opened", [](auto&, auto&, int) {}, 0x07},
        CloseCase{"open", [](auto&, CHidDevice& d, int) { ASSERT_EQ(d.Open(0), 0); }, 0x00},
        CloseCase{"closed_before",
                  [](auto&, CHidDevice& d, int) {
                      ASSERT_EQ(d.Open(0), 0);
                      ASSERT_EQ(d.Close(), 0);
                  },
                  0x07},
        CloseCase{"write_handle_failed",
                  [](platform::HidEmulator& e, CHidDevice& d, int id) {
                      e.failNextOpen(id, HidAccess::Write);
                      ASSERT_EQ(d.Open(0), CHidDeviceBase::OPEN_WRITE_FAILED);
                      ASSERT_FALSE(d.IsOpen());
                  },
                  CHidDeviceBase::CLOSE_EVENT_FAILED | CHidDeviceBase::CLOSE_WRITE_INVALID |
                      CHidDeviceBase::CLOSE_READ_FAILED},
        CloseCase{"read_handle_failed",
                  [](platform::HidEmulator& e, CHidDevice& d, int id) {
                      e.failNextOpen(id, HidAccess::Read);
                      ASSERT_EQ(d.Open(0), CHidDeviceBase::OPEN_OK);
                      ASSERT_EQ(d.SendMode(0x00), CHidDeviceBase::WRITE_OK); // writes still work
                  },
                  CHidDeviceBase::CLOSE_READ_INVALID},
        CloseCase{"device_gone",
                  [](platform::HidEmulator& e, CHidDevice& d, int id) {
                      ASSERT_EQ(d.Open(0), 0);
                      e.detachDevice(id);
                  },
                  0x00}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(UpdaterDeviceTest, WriteReportSendsExactlyTheOutputReportLength) {
    const int id = emulator.attachDevice(EmulatedMode::Normal);
    ASSERT_EQ(hid.Enumerate(), 1);
    Bytes data(22);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(hid.WriteReport(data.data(), 21), CHidDeviceBase::WRITE_NOT_OPEN);
    ASSERT_EQ(hid.Open(0), 0);
    EXPECT_EQ(hid.WriteReport(data.data(), 20), CHidDeviceBase::WRITE_TOO_SHORT);
    EXPECT_EQ(hid.WriteReport(data.data(), 21), CHidDeviceBase::WRITE_OK);
    // Longer: only the output report length goes out, and the call says so.
    EXPECT_EQ(hid.WriteReport(data.data(), 22), CHidDeviceBase::WRITE_LENGTH_DIFFERS);
    const auto reports = emulator.deviceState(id).reports;
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], Bytes(data.begin(), data.begin() + 21));
    EXPECT_EQ(reports[1], reports[0]);

    emulator.detachDevice(id);
    EXPECT_EQ(hid.WriteReport(data.data(), 21), CHidDeviceBase::WRITE_LENGTH_DIFFERS);
}

TEST_F(UpdaterDeviceTest, CloseAndDestructionEndAWaitingReadAtOnce) {
    emulator.attachDevice(EmulatedMode::BootLoader);
    auto device = std::make_unique<CDfuDevice>(emulator);
    device->SetReadCycle(milliseconds(600000));
    ASSERT_EQ(device->Enumerate(), 1);
    ASSERT_EQ(device->Open(0), 0);
    auto closed = std::async(std::launch::async, [&] { return device->Close(); });
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(closed.get(), 0);

    ASSERT_EQ(device->Open(0), 0);
    auto destroyed = std::async(std::launch::async, [&] { device.reset(); });
    EXPECT_EQ(destroyed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

// Open and Close from one thread while the device keeps sending: the reader must never use a
// handle being released (the sanitizers watch).
TEST_F(UpdaterDeviceTest, ReopeningWhileReportsArriveIsSafe) {
    const int id = emulator.attachDevice(EmulatedMode::BootLoader);
    ASSERT_EQ(dfu.Enumerate(), 1);
    dfu.SetCloseWait(milliseconds(0));
    std::atomic<bool> sending{true};
    std::thread sender([&] {
        while (sending.load()) {
            emulator.sendInputReport(id, ReplyReport("READY"));
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(dfu.Open(0), 0);
        ASSERT_EQ(dfu.Close(), 0);
    }
    sending.store(false);
    sender.join();
}

// A write that the device does not take, on a thread of its own, until Release(). A watchdog
// releases it in the end, so that a call left waiting behind it returns and the test fails on
// the stall's state instead of hanging.
class StalledWrite {
public:
    StalledWrite(platform::HidEmulator& emulator, int id, std::function<int()> write)
        : m_emulator(emulator), m_id(id) {
        m_emulator.stallWrites(m_id);
        m_result = std::async(std::launch::async, std::move(write));
        m_watchdog = std::jthread([this](std::stop_token stop) {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(10),
                                                   [] { return false; });
            m_emulator.releaseWrites(m_id);
        });
        EXPECT_TRUE(WaitUntil([this] { return Stalled(); }));
    }
    ~StalledWrite() {
        m_watchdog.request_stop();
        m_watchdog.join();
        if (m_result.valid()) {
            m_result.wait();
        }
    }
    StalledWrite(const StalledWrite&) = delete;
    StalledWrite& operator=(const StalledWrite&) = delete;

    bool Stalled() const { return m_emulator.deviceState(m_id).stalledWrites == 1; }
    // Lets the write go on; its WriteReport result.
    int Release() {
        m_emulator.releaseWrites(m_id);
        return m_result.get();
    }

private:
    platform::HidEmulator& m_emulator;
    const int m_id;
    std::future<int> m_result;
    std::jthread m_watchdog;
};

// What the dialog does on its thread when a device arrives, while the worker's write waits.
TEST_F(UpdaterDeviceTest, ListingAndQueriesDoNotWaitForAStalledWrite) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    StalledWrite write(emulator, id, [&] { return dfu.SendReady(); });
    ASSERT_TRUE(write.Stalled());

    emulator.attachDevice(EmulatedMode::BootLoader);
    EXPECT_EQ(hid.Enumerate(), 0);
    EXPECT_EQ(dfu.Enumerate(), 2);
    EXPECT_EQ(dfu.DeviceCount(), 2);
    EXPECT_FALSE(dfu.ProductName(1).isEmpty());
    EXPECT_FALSE(dfu.SerialNumber(1).isEmpty());
    EXPECT_TRUE(dfu.IsOpen());
    EXPECT_EQ(dfu.Open(1), CHidDeviceBase::OPEN_ALREADY_OPEN);
    EXPECT_TRUE(write.Stalled()) << "a call waited for the write";

    EXPECT_EQ(write.Release(), CHidDeviceBase::WRITE_OK);
    EXPECT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Ready); }));
}

struct StallEndCase {
    const char* name;
    bool unplug; // the stall ends by the device leaving, else by the device taking the report
    int result;
};

void PrintTo(const StallEndCase& row, std::ostream* out) {
    *out << row.name;
}

class StalledCloseTest : public UpdaterDeviceTest,
                         public ::testing::WithParamInterface<StallEndCase> {};

// Close and a new Open go on at once; the write keeps its own handle until it returns, and no
// later write goes through the closed one.
TEST_P(StalledCloseTest, CloseDoesNotWaitAndTheWriteEndsOnItsOwnHandle) {
    const int id = AttachAndOpen(EmulatedMode::BootLoader);
    StalledWrite write(emulator, id, [&] { return dfu.SendReady(); });
    EXPECT_EQ(dfu.Close(), 0);
    EXPECT_EQ(dfu.Open(0), CHidDeviceBase::OPEN_OK);
    EXPECT_EQ(dfu.Close(), 0);
    EXPECT_TRUE(write.Stalled()) << "Close or Open waited for the write";

    if (GetParam().unplug) {
        emulator.detachDevice(id);
    }
    EXPECT_EQ(write.Release(), GetParam().result);
    EXPECT_EQ(emulator.deviceState(id).reports.size(), GetParam().unplug ? 0u : 1u);
    EXPECT_EQ(dfu.SendReady(), CHidDeviceBase::WRITE_NOT_OPEN);
    EXPECT_EQ(emulator.deviceState(id).reports.size(), GetParam().unplug ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ends, StalledCloseTest,
                         ::testing::Values(StallEndCase{"taken", false, CHidDeviceBase::WRITE_OK},
                                           StallEndCase{"device_left", true,
                                                        CHidDeviceBase::WRITE_LENGTH_DIFFERS}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(UpdaterDeviceTest, ModeSwitchReEnumeratesAsBootLoader) {
    emulator.setModeSwitchDelay(milliseconds(20));
    AttachAndOpen(EmulatedMode::Normal);
    const QString before = hid.DevicePath(0);
    EXPECT_EQ(dfu.Enumerate(), 0);

    ASSERT_EQ(hid.SendMode(MODE_DFU), CHidDeviceBase::WRITE_OK);
    ASSERT_TRUE(recorder.waitForCount(3));
    const auto events = recorder.events();
    EXPECT_EQ(events[1], HidEventRecorder::Event(HidDeviceEvent::Removal, before));
    EXPECT_EQ(events[2].first, HidDeviceEvent::Arrival);

    EXPECT_EQ(hid.Enumerate(), 0);
    ASSERT_EQ(dfu.Enumerate(), 1);
    EXPECT_EQ(dfu.DevicePath(0), events[2].second);
    EXPECT_EQ(hid.Close(), 0);
    ASSERT_EQ(dfu.Open(0), 0);
    ASSERT_EQ(dfu.SendReady(), 0);
    EXPECT_TRUE(WaitUntil([&] { return dfu.Flag(DfuFlag::Ready); }));
}

} // namespace
