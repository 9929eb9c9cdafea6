// What the control interface tells of the settings calls: each write as received, refused ones
// included; failures a test asks for; the status requests counted.
#include "VeskDllFixture.h"

#include <cstring>
#include <vector>

namespace vesktest {
namespace {

std::vector<VeskSimSettingsWrite> writes() {
    std::vector<VeskSimSettingsWrite> all(
        static_cast<std::size_t>(VeskSim_GetSettingsWrites(nullptr, 0)));
    VeskSim_GetSettingsWrites(all.data(), static_cast<int32_t>(all.size()));
    return all;
}

BitTimingRecord timingFor(int32_t bitRate) {
    BitTimingRecord timing{};
    EXPECT_EQ(VeskDLL_CalcBusTiming(bitRate, &timing), VESK_STATUS_OK);
    return timing;
}

using SettingsCallsTest = VeskDllTest;

TEST_F(SettingsCallsTest, WritesAreKeptInOrderWithTheirArgumentsAndResults) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    const char name[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    ASSERT_EQ(VeskDLL_WriteDeviceSerial(name, 10), VESK_STATUS_OK);
    const BitTimingRecord timing = timingFor(125'000);
    ASSERT_EQ(VeskDLL_WriteBusTiming(timing, BusTimingExtra{}, TIMING_OPT_ABOR), VESK_STATUS_OK);
    const char letters[10] = {'1', 'x'};
    EXPECT_EQ(VeskDLL_WriteDeviceSerial(letters, 10), VESK_STATUS_BAD_ARGUMENT);

    // A field shorter than its length: read up to its zero only.
    EXPECT_EQ(VeskDLL_WriteDeviceSerial("42", 10), VESK_STATUS_OK);

    const auto all = writes();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].call, VESKSIM_CALL_WRITE_NAME);
    EXPECT_EQ(all[0].length, 10);
    EXPECT_EQ(std::memcmp(all[0].field, name, 10), 0);
    EXPECT_EQ(all[0].field[10], '\0') << "nothing beyond the length is read";
    EXPECT_EQ(all[1].call, VESKSIM_CALL_WRITE_TIMING);
    EXPECT_EQ(std::memcmp(&all[1].timing, &timing, sizeof timing), 0);
    EXPECT_EQ(all[1].options, TIMING_OPT_ABOR);
    EXPECT_EQ(all[1].result, VESK_STATUS_OK);
    EXPECT_EQ(all[2].result, VESK_STATUS_BAD_ARGUMENT);
    EXPECT_EQ(all[3].length, 10);
    EXPECT_STREQ(all[3].field, "42");

    VeskSim_Reset();
    EXPECT_EQ(VeskSim_GetSettingsWrites(nullptr, 0), 0);
}

TEST_F(SettingsCallsTest, AFailedCallReturnsItsCodeAndTouchesNothing) {
    ASSERT_EQ(VeskDLL_OpenDevice(0), VESK_STATUS_OK);
    VeskSimSettings before{};
    ASSERT_EQ(VeskSim_GetSettings(0, &before), VESK_STATUS_OK);

    ASSERT_EQ(VeskSim_FailSettingsCall(VESKSIM_CALL_WRITE_TIMING, VESK_STATUS_NOT_SAVED), 0);
    ASSERT_EQ(VeskSim_FailSettingsCall(VESKSIM_CALL_WRITE_NAME, VESK_STATUS_NOT_OPEN), 0);
    ASSERT_EQ(VeskSim_FailSettingsCall(VESKSIM_CALL_READ_TIMING, VESK_STATUS_NO_DEVICE), 0);
    EXPECT_EQ(VeskDLL_WriteBusTiming(timingFor(250'000), BusTimingExtra{}, 0),
              VESK_STATUS_NOT_SAVED);
    EXPECT_EQ(VeskDLL_WriteDeviceSerial("42", 2), VESK_STATUS_NOT_OPEN);
    BitTimingRecord read{0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    BusTimingExtra extra{};
    uint8_t options = 0xAA;
    EXPECT_EQ(VeskDLL_ReadBusTiming(&read, &extra, &options), VESK_STATUS_NO_DEVICE);
    EXPECT_EQ(read.btr, 0xAA);
    EXPECT_EQ(options, 0xAA);

    VeskSimSettings after{};
    ASSERT_EQ(VeskSim_GetSettings(0, &after), VESK_STATUS_OK);
    EXPECT_EQ(std::memcmp(&after.timing, &before.timing, sizeof before.timing), 0);
    EXPECT_STREQ(after.name, before.name);
    EXPECT_EQ(writes().size(), 2u) << "refused writes are kept too";

    ASSERT_EQ(VeskSim_FailSettingsCall(VESKSIM_CALL_READ_TIMING, 0), 0);
    EXPECT_EQ(VeskDLL_ReadBusTiming(&read, &extra, &options), VESK_STATUS_OK);
    for (const int32_t notACall : {-1, 3}) {
        EXPECT_EQ(VeskSim_FailSettingsCall(notACall, 1), VESK_STATUS_BAD_ARGUMENT);
    }
}

TEST_F(SettingsCallsTest, StatusRequestsAreCountedWithOrWithoutAnOpenDevice) {
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 0u);
    EXPECT_EQ(VeskDLL_RequestErrorStatus(), VESK_STATUS_NOT_OPEN);
    openAndStart();
    EXPECT_EQ(VeskDLL_RequestErrorStatus(), VESK_STATUS_OK);
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 2u);
    VeskSim_Reset();
    EXPECT_EQ(VeskSim_GetStatusRequestCount(), 0u);
}

} // namespace
} // namespace vesktest
