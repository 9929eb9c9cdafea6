// Every operation refuses bad indexes, slots, intervals, frames, texts and buffers with a status,
// and never writes past a buffer.
#include "VeskDllFixture.h"

#include <cstring>
#include <functional>
#include <limits>

namespace vesktest {
namespace {

struct BadCall {
    const char* name;
    std::function<uint8_t()> call;
};

CanFrameRecord txFrame(uint8_t kind, uint32_t id, uint8_t dlc) {
    return makeFrame(kind, id, dlc);
}

const CanFrameRecord kGood = txFrame(0x14, 0x123, 8);

std::vector<BadCall> badCalls() {
    static char buffer[32];
    return {
        {"GetDeviceCount null",
         [] {
             return VeskDLL_GetDeviceCount(nullptr);
         }},
        {"OpenDevice -1",
         [] {
             return VeskDLL_OpenDevice(-1);
         }},
        {"OpenDevice beyond count",
         [] {
             return VeskDLL_OpenDevice(1);
         }},
        {"GetDeviceName index -1",
         [] {
             return VeskDLL_GetDeviceName(-1, buffer, 32);
         }},
        {"GetDeviceName index 7",
         [] {
             return VeskDLL_GetDeviceName(7, buffer, 32);
         }},
        {"GetDeviceName null",
         [] {
             return VeskDLL_GetDeviceName(0, nullptr, 32);
         }},
        {"GetDeviceSerial size 0",
         [] {
             return VeskDLL_GetDeviceSerial(0, buffer, 0);
         }},
        {"GetDeviceInstanceId size -5",
         [] {
             return VeskDLL_GetDeviceInstanceId(0, buffer, -5);
         }},
        {"GetDevicePath null",
         [] {
             return VeskSim_GetDevicePath(0, nullptr, 10);
         }},
        {"ReadBusTiming null timing",
         [] {
             BusTimingExtra extra;
             uint8_t options;
             return VeskDLL_ReadBusTiming(nullptr, &extra, &options);
         }},
        {"ReadBusTiming null options",
         [] {
             BitTimingRecord timing;
             BusTimingExtra extra;
             return VeskDLL_ReadBusTiming(&timing, &extra, nullptr);
         }},
        {"CalcBusTiming null",
         [] {
             return VeskDLL_CalcBusTiming(500'000, nullptr);
         }},
        {"GetBitRate null",
         [] {
             return VeskDLL_GetBitRate(nullptr, BitTimingRecord{5, 1, 12, 1, 0});
         }},
        {"GetSamplePoint null",
         [] {
             return VeskDLL_GetSamplePoint(nullptr, BitTimingRecord{5, 1, 12, 1, 0});
         }},
        {"WriteBusTiming tseg2 8",
         [] {
             return VeskDLL_WriteBusTiming(BitTimingRecord{5, 1, 12, 8, 0}, {}, 0);
         }},
        {"WriteDeviceSerial null",
         [] {
             return VeskDLL_WriteDeviceSerial(nullptr, 10);
         }},
        {"WriteDeviceSerial length -1",
         [] {
             return VeskDLL_WriteDeviceSerial("12", -1);
         }},
        {"StartDevice 2",
         [] {
             return VeskDLL_StartDevice(2);
         }},
        {"SetRxHold -1",
         [] {
             return VeskDLL_SetRxHold(-1);
         }},
        {"SendFrame dlc 9",
         [] {
             return VeskDLL_SendFrame(txFrame(0x14, 0x1, 9));
         }},
        {"SendFrame std id 0x800",
         [] {
             return VeskDLL_SendFrame(txFrame(0x14, 0x800, 0));
         }},
        {"SendFrame ext id 0x20000000",
         [] {
             return VeskDLL_SendFrame(txFrame(0x16, 0x20000000, 0));
         }},
        {"SendFrame kind 0",
         [] {
             return VeskDLL_SendFrame(txFrame(0x00, 0x1, 0));
         }},
        {"SendFrame kind 0x34",
         [] {
             return VeskDLL_SendFrame(txFrame(0x34, 0x1, 0));
         }},
        {"SetPeriodicInterval slot -1",
         [] {
             return VeskDLL_SetPeriodicInterval(-1, 100);
         }},
        {"SetPeriodicInterval slot 4",
         [] {
             return VeskDLL_SetPeriodicInterval(4, 100);
         }},
        {"SetPeriodicInterval 0 ms",
         [] {
             return VeskDLL_SetPeriodicInterval(0, 0);
         }},
        {"SetPeriodicInterval 1001 ms",
         [] {
             return VeskDLL_SetPeriodicInterval(0, 1001);
         }},
        {"SetPeriodicFrame slot 4",
         [] {
             return VeskDLL_SetPeriodicFrame(4, kGood);
         }},
        {"SetPeriodicFrame bad frame",
         [] {
             return VeskDLL_SetPeriodicFrame(0, txFrame(0x14, 0x1, 12));
         }},
        {"EnablePeriodicFrame slot 9",
         [] {
             return VeskDLL_EnablePeriodicFrame(9, 1);
         }},
        {"EnablePeriodicFrame without frame",
         [] {
             return VeskDLL_EnablePeriodicFrame(2, 1);
         }},
        {"SetAutoResponse bad match",
         [] {
             return VeskDLL_SetAutoResponse(1, txFrame(0x05, 0xFFF, 8), kGood);
         }},
        {"SetAutoResponse bad answer",
         [] {
             return VeskDLL_SetAutoResponse(1, txFrame(0x05, 0x1, 8), txFrame(0x17, 1, 9));
         }},
        {"InjectFrame index 3",
         [] {
             return VeskSim_InjectFrame(3, kGood);
         }},
        {"InjectFrame bad frame",
         [] {
             return VeskSim_InjectFrame(0, txFrame(0x04, 0x1, 200));
         }},
        {"SetTraffic value 7",
         [] {
             return VeskSim_SetTraffic(0, 7);
         }},
        {"SetTraffic index -1",
         [] {
             return VeskSim_SetTraffic(-1, VESKSIM_TRAFFIC_OFF);
         }},
        {"SetErrorStatus index 1",
         [] {
             return VeskSim_SetErrorStatus(1, BusStatusRecord{});
         }},
        {"FailOpen index -1",
         [] {
             return VeskSim_FailOpen(-1, 1);
         }},
        {"GetPeriodicSlot slot 4",
         [] {
             VeskSimSlot slot;
             return VeskSim_GetPeriodicSlot(0, 4, &slot);
         }},
        {"GetPeriodicSlot null",
         [] {
             return VeskSim_GetPeriodicSlot(0, 0, nullptr);
         }},
        {"GetAutoResponse null",
         [] {
             return VeskSim_GetAutoResponse(0, nullptr);
         }},
        {"GetSettings index 5",
         [] {
             VeskSimSettings settings;
             return VeskSim_GetSettings(5, &settings);
         }},
    };
}

using BadInputTest = VeskDllTest;

TEST_F(BadInputTest, EveryBadArgumentGivesAStatusAndChangesNothing) {
    openAndStart();
    for (const BadCall& bad : badCalls()) {
        EXPECT_NE(bad.call(), VESK_STATUS_OK) << bad.name;
    }
    EXPECT_EQ(VeskSim_GetSentFrames(0, nullptr, 0), 0);
    EXPECT_EQ(VeskSim_GetSentFrames(9, nullptr, 0), -1);
    VeskSimSlot slot{};
    VeskSim_GetPeriodicSlot(0, 2, &slot);
    EXPECT_EQ(slot.enabled, 0);
    EXPECT_EQ(slot.intervalMs, 100);
    VeskSimAutoResponse response{};
    VeskSim_GetAutoResponse(0, &response);
    EXPECT_EQ(response.enabled, 0);
    // Stopping delivers whatever was still held back for its display hint.
    ASSERT_EQ(VeskDLL_StartDevice(0), VESK_STATUS_OK);
    EXPECT_EQ(rx_.count(), 0u);
    EXPECT_EQ(VeskSim_GetOpenIndex(), 0);
}

// The traffic value comes from C as a plain integer: only the three kinds are taken.
TEST_F(BadInputTest, TrafficIsTakenOnlyAsOneOfItsKinds) {
    struct Case {
        int32_t value;
        uint8_t status;
    };
    const Case cases[] = {
        {VESKSIM_TRAFFIC_OFF, VESK_STATUS_OK},
        {VESKSIM_TRAFFIC_DEMO, VESK_STATUS_OK},
        {VESKSIM_TRAFFIC_FULL, VESK_STATUS_OK},
        {-1, VESK_STATUS_BAD_ARGUMENT},
        {3, VESK_STATUS_BAD_ARGUMENT},
        {4, VESK_STATUS_BAD_ARGUMENT},
        {256, VESK_STATUS_BAD_ARGUMENT},
        {std::numeric_limits<int32_t>::min(), VESK_STATUS_BAD_ARGUMENT},
        {std::numeric_limits<int32_t>::max(), VESK_STATUS_BAD_ARGUMENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VeskSim_SetTraffic(0, c.value), c.status) << c.value;
    }
}

TEST_F(BadInputTest, OperationsOfAnOpenDeviceFailWhileNoneIsOpen) {
    BitTimingRecord timing{};
    BusTimingExtra extra{};
    uint8_t options = 0;
    const std::function<uint8_t()> calls[] = {
        [] { return VeskDLL_StartDevice(1); },
        [] { return VeskDLL_SendFrame(kGood); },
        [] { return VeskDLL_RequestErrorStatus(); },
        [] { return VeskDLL_SetRxHold(1); },
        [] { return VeskDLL_SetPeriodicInterval(0, 10); },
        [] { return VeskDLL_SetPeriodicFrame(0, kGood); },
        [] { return VeskDLL_EnablePeriodicFrame(0, 0); },
        [] { return VeskDLL_SetAutoResponse(0, kGood, kGood); },
        [] { return VeskDLL_WriteDeviceSerial("1234", 4); },
        [] {
            return VeskDLL_WriteBusTiming(BitTimingRecord{5, 1, 12, 1, 0}, {}, 0);
        },
        [&] { return VeskDLL_ReadBusTiming(&timing, &extra, &options); },
        [] { return VeskSim_InjectFrame(0, kGood); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        EXPECT_EQ(calls[i](), VESK_STATUS_NOT_OPEN) << i;
    }
    EXPECT_EQ(VeskSim_GetRxHold(), 0);
    VeskDLL_CloseDevice(); // closing nothing is harmless
    VeskDLL_ShutdownLibrary();
}

TEST_F(BadInputTest, TextsAreCutToTheBuffer) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_EQ(VeskDLL_GetDeviceName(0, buffer, 5), VESK_STATUS_OK);
    EXPECT_STREQ(buffer, "Vesk");
    EXPECT_EQ(buffer[5], '#');

    ASSERT_EQ(VeskDLL_GetDeviceInstanceId(0, buffer, 1), VESK_STATUS_OK);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'e');

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_NE(VeskDLL_GetDeviceSerial(0, buffer, 0), VESK_STATUS_OK);
    EXPECT_NE(VeskSim_GetDevicePath(0, buffer, -1), VESK_STATUS_OK);
    EXPECT_EQ(buffer[0], '#') << "size 0 or less writes nothing";

    // A bad index leaves an empty text, not the caller's old bytes.
    EXPECT_EQ(VeskDLL_GetDeviceSerial(-1, buffer, sizeof buffer), VESK_STATUS_NO_DEVICE);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(BadInputTest, SentFramesCopyNoMoreThanTheCapacity) {
    openAndStart();
    for (uint32_t i = 0; i < 5; ++i) {
        ASSERT_EQ(VeskDLL_SendFrame(makeFrame(0x14, i, {})), VESK_STATUS_OK);
    }
    CanFrameRecord frames[4]{};
    frames[3].id = 0xBEEF;
    EXPECT_EQ(VeskSim_GetSentFrames(0, frames, 3), 5);
    EXPECT_EQ(frames[2].id, 2u);
    EXPECT_EQ(frames[3].id, 0xBEEFu);
    EXPECT_EQ(VeskSim_GetSentFrames(0, frames, -3), 5);
}

} // namespace
} // namespace vesktest
