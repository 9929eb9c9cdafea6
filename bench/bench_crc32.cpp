// CalcCrc32 over a full image (1,024 blocks of 128 bytes): the byte-wise table should pass
// 300 MB/s.
#include "updater/Crc32.h"
#include "updater/DfuReports.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> MakeImage() {
    std::vector<std::uint8_t> image(DFU_MAX_BLOCKS * DFU_BLOCK_SIZE);
    std::uint32_t seed = 0x12345678u;
    for (auto& byte : image) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    return image;
}

void BM_CalcCrc32Image(benchmark::State& state) {
    const std::vector<std::uint8_t> image = MakeImage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalcCrc32(0, image.data(), static_cast<int>(image.size())));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

// The way the updater runs it: one CRC per 128-byte block.
void BM_CalcCrc32PerBlock(benchmark::State& state) {
    const std::vector<std::uint8_t> image = MakeImage();
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < image.size(); offset += DFU_BLOCK_SIZE) {
            benchmark::DoNotOptimize(
                CalcCrc32(0, image.data() + offset, static_cast<int>(DFU_BLOCK_SIZE)));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}

} // namespace

BENCHMARK(BM_CalcCrc32Image);
BENCHMARK(BM_CalcCrc32PerBlock);
BENCHMARK_MAIN();
