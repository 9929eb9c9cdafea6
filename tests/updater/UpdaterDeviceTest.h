#pragma once

#include "platform/hid/emulator/HidEmulator.h"
#include "support/HidEventRecorder.h"
#include "support/WaitUntil.h"
#include "updater/CDfuDevice.h"
#include "updater/CHidDevice.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

namespace vesk::test {

using Bytes = std::vector<std::uint8_t>;

// An input report of `length` bytes with `text` from byte `position`.
inline Bytes ReplyReport(std::string_view text, std::size_t position = 3, std::size_t length = 17) {
    Bytes report(length, 0);
    std::copy(text.begin(), text.end(), report.begin() + static_cast<std::ptrdiff_t>(position));
    return report;
}

inline std::set<DfuFlag> FlagsOf(const CDfuDevice& device) {
    std::set<DfuFlag> set;
    for (DfuFlag flag : {DfuFlag::Ready, DfuFlag::Start, DfuFlag::Size, DfuFlag::Image,
                         DfuFlag::Location, DfuFlag::End}) {
        if (device.Flag(flag)) {
            set.insert(flag);
        }
    }
    return set;
}

// Both device objects of the updater on a fresh emulator; the emulator outlives them.
class UpdaterDeviceTest : public ::testing::Test {
protected:
    // Attaches a device and opens the object of its mode on it.
    int AttachAndOpen(platform::EmulatedMode mode) {
        const int id = emulator.attachDevice(mode);
        CHidDeviceBase& device =
            mode == platform::EmulatedMode::Normal ? static_cast<CHidDeviceBase&>(hid) : dfu;
        EXPECT_EQ(device.Enumerate(), 1);
        EXPECT_EQ(device.Open(0), CHidDeviceBase::OPEN_OK);
        return id;
    }
    // Sends input reports and waits until the boot-loader object has handled all of them.
    void Inject(int id, const std::vector<Bytes>& reports) {
        const std::uint32_t before = dfu.InputReportCount();
        for (const Bytes& report : reports) {
            ASSERT_TRUE(emulator.sendInputReport(id, report));
        }
        ASSERT_TRUE(WaitUntil([&] { return dfu.InputReportCount() == before + reports.size(); }));
    }
    Bytes LastReport(int id) const {
        const auto reports = emulator.deviceState(id).reports;
        return reports.empty() ? Bytes{} : reports.back();
    }

    platform::HidEmulator emulator;
    HidEventRecorder recorder{emulator};
    CDfuDevice dfu{emulator};
    CHidDevice hid{emulator};
};

} // namespace vesk::test
