// Conversions between bit rate, bit timing and sample point at the device's 48 MHz clock.
#include "VeskDllFixture.h"

namespace vesktest {
namespace {

constexpr uint32_t kDividers[] = {1, 2, 3, 5, 9, 17, 33, 65};

uint64_t quanta(const BitTimingRecord& t) {
    return 3u + t.tseg1 + t.tseg2;
}

class PresetTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(PresetTest, PresetGetsAnExactTimingNear87Percent) {
    const int32_t kbps = GetParam();
    BitTimingRecord timing{};
    ASSERT_EQ(VeskDLL_CalcBusTiming(kbps * 1000, &timing), VESK_STATUS_OK);
    EXPECT_EQ(48'000'000ull, uint64_t(kbps) * 1000 * (timing.btr + 1u) * kDividers[timing.clkDiv] *
                                 quanta(timing));
    EXPECT_EQ(timing.sjw, std::min<uint8_t>(timing.tseg2, 3));
    int32_t rate = 0;
    ASSERT_EQ(VeskDLL_GetBitRate(&rate, timing), VESK_STATUS_OK);
    EXPECT_EQ(rate, kbps);
    float samplePoint = 0;
    ASSERT_EQ(VeskDLL_GetSamplePoint(&samplePoint, timing), VESK_STATUS_OK);
    EXPECT_GE(samplePoint, 75.0f);
    EXPECT_LE(samplePoint, 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, PresetTest, ::testing::Values(50, 100, 125, 250, 500, 1000));

TEST(BitTimingTest, At125KbitsTheTimingIsBtr23With16Quanta) {
    BitTimingRecord timing{};
    ASSERT_EQ(VeskDLL_CalcBusTiming(125'000, &timing), VESK_STATUS_OK);
    EXPECT_EQ(timing.btr, 23);
    EXPECT_EQ(timing.clkDiv, 0);
    EXPECT_EQ(quanta(timing), 16u);
    EXPECT_EQ(timing.tseg1, 12);
    EXPECT_EQ(timing.tseg2, 1);
    float samplePoint = 0;
    VeskDLL_GetSamplePoint(&samplePoint, timing);
    EXPECT_FLOAT_EQ(samplePoint, 87.5f);
}

TEST(BitTimingTest, RateWithoutAnExactTimingFails) {
    for (const int32_t rate : {83'000, 0, -500'000, 7}) {
        SCOPED_TRACE(rate);
        BitTimingRecord timing{1, 2, 3, 4, 5};
        EXPECT_NE(VeskDLL_CalcBusTiming(rate, &timing), VESK_STATUS_OK);
        EXPECT_EQ(timing.btr, 1) << "left as it was";
    }
    BitTimingRecord timing{};
    EXPECT_EQ(VeskDLL_CalcBusTiming(83'000, &timing), VESK_STATUS_NO_TIMING);
    EXPECT_EQ(VeskDLL_CalcBusTiming(80'000, &timing), VESK_STATUS_OK);
}

TEST(BitTimingTest, BitRateIsRoundedToKbits) {
    // 48 MHz / (7 * 16) = 428.57 kbit/s.
    int32_t rate = 0;
    ASSERT_EQ(VeskDLL_GetBitRate(&rate, BitTimingRecord{6, 1, 12, 1, 0}), VESK_STATUS_OK);
    EXPECT_EQ(rate, 429);
    // Largest prescaler, most quanta: 48 MHz / (256 * 65 * 25).
    ASSERT_EQ(VeskDLL_GetBitRate(&rate, BitTimingRecord{255, 3, 15, 7, 7}), VESK_STATUS_OK);
    EXPECT_EQ(rate, 0);
    float samplePoint = 0;
    ASSERT_EQ(VeskDLL_GetSamplePoint(&samplePoint, BitTimingRecord{0, 0, 1, 0, 0}), 0);
    EXPECT_FLOAT_EQ(samplePoint, 75.0f);
}

struct InvalidTiming {
    const char* name;
    BitTimingRecord timing;
};

// Test names show the case's name, not its bytes.
void PrintTo(const InvalidTiming& value, std::ostream* out) {
    *out << value.name;
}

class InvalidTimingTest : public ::testing::TestWithParam<InvalidTiming> {};

TEST_P(InvalidTimingTest, IsRefused) {
    int32_t rate = 123;
    EXPECT_NE(VeskDLL_GetBitRate(&rate, GetParam().timing), VESK_STATUS_OK);
    float samplePoint = 55;
    EXPECT_NE(VeskDLL_GetSamplePoint(&samplePoint, GetParam().timing), VESK_STATUS_OK);
    EXPECT_EQ(samplePoint, 0.0f);
    EXPECT_EQ(VeskDLL_WriteBusTiming(GetParam().timing, BusTimingExtra{}, 0),
              VESK_STATUS_BAD_ARGUMENT);
}

INSTANTIATE_TEST_SUITE_P(Records, InvalidTimingTest,
                         ::testing::Values(InvalidTiming{"Sjw4", {5, 4, 12, 1, 0}},
                                           InvalidTiming{"Tseg1_0", {5, 1, 0, 1, 0}},
                                           InvalidTiming{"Tseg1_16", {5, 1, 16, 1, 0}},
                                           InvalidTiming{"Tseg2_8", {5, 1, 12, 8, 0}},
                                           InvalidTiming{"ClkDiv8", {5, 1, 12, 1, 8}},
                                           InvalidTiming{"AllFF", {255, 255, 255, 255, 255}}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vesktest
