// The texts and paths by which the program lists devices and recognises a removed one.
#include "VeskDllFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace vesktest {
namespace {

// What the program makes of a removed interface's path to recognise its device.
std::string instanceFromPath(std::string path) {
    std::string text = path.size() > 26 ? path.substr(26, 9) : "";
    // Together with the upper-casing below, a piece such as "7&1a2b001" becomes "7A1A2B001".
    std::replace(text.begin(), text.end(), '&', 'A');
    // The lambda takes an unsigned char because toupper is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string guidText(const VeskGuid& g) {
    // The text has 32 digits, 4 hyphens and 2 braces, so 38 characters and the terminator fit.
    char text[40];
    // Lower-case digits matter: the result is searched for in device paths, and that search
    // respects case.
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", g.data1,
                  g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4],
                  g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

bool sameGuid(const VeskGuid& a, const VeskGuid& b) {
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
           std::equal(std::begin(a.data4), std::end(a.data4), std::begin(b.data4));
}

struct Notification {
    int32_t arrived;
    VeskGuid guid;
    std::string path;
};

void collectNotification(void* context, int32_t arrived, VeskGuid guid, const char* path) {
    // The path becomes a std::string of the record's own, so it stays readable after the callback
    // has returned, whatever happens to the caller's buffer.
    static_cast<std::vector<Notification>*>(context)->push_back({arrived, guid, path});
}

using EnumerationTest = VeskDllTest;

TEST_F(EnumerationTest, DeviceTextsFollowTheRemovalRule) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(VeskSim_PlugDevice(), 0);
    }
    int32_t count = 0;
    ASSERT_EQ(VeskDLL_GetDeviceCount(&count), VESK_STATUS_OK);
    // The three plugged above and at least one that was attached before.
    ASSERT_GE(count, 4);

    const std::string guid = guidText(VeskDLL_GetDeviceInterfaceGuid());
    std::set<std::string> instances;
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(deviceText(VeskDLL_GetDeviceName, i), "Vesk USB-CAN");
        const std::string serial = deviceText(VeskDLL_GetDeviceSerial, i);
        // One to ten digits. Emptiness needs its own test, as all_of is true for an empty range.
        EXPECT_TRUE(!serial.empty() && serial.size() <= 10 &&
                    std::all_of(serial.begin(), serial.end(), ::isdigit))
            << serial;
        const std::string instance = deviceText(VeskDLL_GetDeviceInstanceId, i);
        const std::string path = deviceText(VeskSim_GetDevicePath, i);
        EXPECT_EQ(instance.size(), 9u);
        EXPECT_EQ(instanceFromPath(path), instance);
        // With position 0, rfind can match only at the start, so this is a prefix test. The prefix
        // is as long as the part instanceFromPath skips.
        EXPECT_EQ(path.rfind("\\\\?\\usb#vid_0a20&pid_0001#", 0), 0u) << path;
        EXPECT_NE(path.find("#" + guid), std::string::npos) << path;
        instances.insert(instance);
    }
    // A set drops duplicates, so equal sizes mean that no two devices share an instance id.
    EXPECT_EQ(instances.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceInstanceId, 0), "7A1A2B001");
}

TEST_F(EnumerationTest, PlugAndUnplugAreNotifiedWithTheInterfaceClass) {
    std::vector<Notification> notifications;
    // Set before plugging, so that the arrival is recorded as well as the removal.
    VeskSim_SetNotifyCallback(collectNotification, &notifications);
    const int32_t index = VeskSim_PlugDevice();
    ASSERT_GE(index, 1);
    // Both texts are read while the device is attached, since after the unplugging the index no
    // longer stands for it.
    const std::string path = deviceText(VeskSim_GetDevicePath, index);
    const std::string instance = deviceText(VeskDLL_GetDeviceInstanceId, index);
    openAndStart(index);

    ASSERT_EQ(VeskSim_UnplugDevice(index), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1) << "unplugging the open device closes it";
    int32_t count = 0;
    VeskDLL_GetDeviceCount(&count);
    // The plugged device had the last index, so its removal leaves as many devices as that index:
    // with index 1, one device.
    EXPECT_EQ(count, index);

    ASSERT_EQ(notifications.size(), 2u);
    EXPECT_EQ(notifications[0].arrived, 1);
    EXPECT_EQ(notifications[0].path, path);
    EXPECT_TRUE(sameGuid(notifications[0].guid, VeskDLL_GetDeviceInterfaceGuid()));
    EXPECT_EQ(notifications[1].arrived, 0);
    // The removal is matched to its device by the path alone, the way the program does it.
    EXPECT_EQ(instanceFromPath(notifications[1].path), instance);

    // Plugged in again, it is the same device.
    ASSERT_EQ(VeskSim_PlugDevice(), index);
    EXPECT_EQ(deviceText(VeskDLL_GetDeviceInstanceId, index), instance);
    EXPECT_EQ(VeskSim_UnplugDevice(99), VESK_STATUS_NO_DEVICE);
}

struct DeviceCountCase {
    const char* name;
    const char* variable;
    int32_t expected;
};

// Test names show the case's name, not its bytes.
void PrintTo(const DeviceCountCase& value, std::ostream* out) {
    *out << value.name;
}

class DeviceCountTest : public VeskDllTest, public ::testing::WithParamInterface<DeviceCountCase> {
protected:
    // The variable belongs to the whole process, so left set it could change the device count for
    // later tests.
    void TearDown() override {
        ::unsetenv("VESKDLL_DEVICES");
        VeskDllTest::TearDown();
    }
};

TEST_P(DeviceCountTest, EnvironmentSetsTheAttachedDevices) {
    ::setenv("VESKDLL_DEVICES", GetParam().variable, 1);
    // The reset must follow setenv for the new value to be taken up.
    VeskSim_Reset();
    // No case expects -1, so a count that was never written fails.
    int32_t count = -1;
    ASSERT_EQ(VeskDLL_GetDeviceCount(&count), VESK_STATUS_OK);
    EXPECT_EQ(count, GetParam().expected);
    // The count is one past the last index: with 3 devices, 0 to 2 exist and 3 does not. With
    // none, even 0 is refused.
    EXPECT_EQ(VeskDLL_OpenDevice(count), VESK_STATUS_NO_DEVICE);
}

// A plain 0 is a valid count, text that gives no usable count falls back to one device, and a
// number too large is cut to 64.
INSTANTIATE_TEST_SUITE_P(Values, DeviceCountTest,
                         ::testing::Values(DeviceCountCase{"None", "0", 0},
                                           DeviceCountCase{"Three", "3", 3},
                                           DeviceCountCase{"Empty", "", 1},
                                           DeviceCountCase{"Word", "two", 1},
                                           DeviceCountCase{"Negative", "-2", 1},
                                           DeviceCountCase{"Huge", "999999999999", 64}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vesktest
