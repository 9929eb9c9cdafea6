#include "BitTiming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace veskdll {

namespace {

constexpr std::array<uint32_t, 8> kDividers{1, 2, 3, 5, 9, 17, 33, 65};
constexpr uint32_t kMaxBtr = 255;
constexpr uint32_t kMinTseg1 = 1, kMaxTseg1 = 15, kMaxTseg2 = 7, kMaxSjw = 3;
constexpr uint32_t kMinQuanta = 3 + kMinTseg1, kMaxQuanta = 3 + kMaxTseg1 + kMaxTseg2;

// Distance of the sample point (2 + tseg1) / nq from 7/8, as a fraction over 8 * nq.
struct SampleDistance {
    uint32_t numerator;
    uint32_t quanta;
    bool operator<(const SampleDistance& other) const {
        return uint64_t{numerator} * other.quanta < uint64_t{other.numerator} * quanta;
    }
};

SampleDistance distanceFromTarget(uint32_t tseg1, uint32_t quanta) {
    const int32_t diff = static_cast<int32_t>(8 * (2 + tseg1)) - static_cast<int32_t>(7 * quanta);
    return {static_cast<uint32_t>(std::abs(diff)), quanta};
}

// The tseg1 with the sample point nearest 87.5 % for a bit of `quanta` quanta.
uint32_t bestTseg1(uint32_t quanta) {
    const uint32_t segments = quanta - 3;
    const uint32_t low =
        segments > kMaxTseg2 ? std::max(kMinTseg1, segments - kMaxTseg2) : kMinTseg1;
    const uint32_t high = std::min(kMaxTseg1, segments);
    uint32_t best = low;
    for (uint32_t tseg1 = low + 1; tseg1 <= high; ++tseg1) {
        if (distanceFromTarget(tseg1, quanta) < distanceFromTarget(best, quanta)) {
            best = tseg1;
        }
    }
    return best;
}

} // namespace

bool BitTiming::isValid(const BitTimingRecord& timing) {
    return timing.sjw <= kMaxSjw && timing.tseg1 >= kMinTseg1 && timing.tseg1 <= kMaxTseg1 &&
           timing.tseg2 <= kMaxTseg2 && timing.clkDiv < kDividers.size();
}

uint32_t BitTiming::quantaPerBit(const BitTimingRecord& timing) {
    return 3u + timing.tseg1 + timing.tseg2;
}

uint32_t BitTiming::prescaler(const BitTimingRecord& timing) {
    return (timing.btr + 1u) * kDividers.at(timing.clkDiv);
}

double BitTiming::bitRate(const BitTimingRecord& timing) {
    return double(kClockHz) / (double(prescaler(timing)) * quantaPerBit(timing));
}

int32_t BitTiming::bitRateKbps(const BitTimingRecord& timing) {
    return static_cast<int32_t>(std::lround(bitRate(timing) / 1000.0));
}

double BitTiming::samplePointPercent(const BitTimingRecord& timing) {
    return 100.0 * (2.0 + timing.tseg1) / quantaPerBit(timing);
}

double BitTiming::nanosPerBit(const BitTimingRecord& timing) {
    return 1e9 * prescaler(timing) * quantaPerBit(timing) / kClockHz;
}

std::optional<BitTimingRecord> BitTiming::calculate(int32_t bitRate) {
    if (bitRate <= 0) {
        return std::nullopt;
    }
    const uint64_t rate = static_cast<uint64_t>(bitRate);
    std::optional<BitTimingRecord> best;
    SampleDistance bestDistance{};
    // Smaller dividers first, then more quanta: a later candidate wins only when strictly nearer.
    for (uint32_t div = 0; div < kDividers.size(); ++div) {
        for (uint32_t quanta = kMaxQuanta; quanta >= kMinQuanta; --quanta) {
            const uint64_t perPrescaler = rate * quanta * kDividers[div];
            if (kClockHz % perPrescaler != 0) {
                continue;
            }
            const uint64_t btrPlusOne = kClockHz / perPrescaler;
            if (btrPlusOne < 1 || btrPlusOne > kMaxBtr + 1) {
                continue;
            }
            const uint32_t tseg1 = bestTseg1(quanta);
            const SampleDistance distance = distanceFromTarget(tseg1, quanta);
            if (!best || distance < bestDistance) {
                const uint32_t tseg2 = quanta - 3 - tseg1;
                best = BitTimingRecord{static_cast<uint8_t>(btrPlusOne - 1),
                                       static_cast<uint8_t>(std::min(tseg2, kMaxSjw)),
                                       static_cast<uint8_t>(tseg1), static_cast<uint8_t>(tseg2),
                                       static_cast<uint8_t>(div)};
                bestDistance = distance;
            }
        }
    }
    return best;
}

BitTimingRecord BitTiming::defaultTiming() {
    return *calculate(500'000);
}

} // namespace veskdll
