// Frames per second that libVeskDLL.so hands to a receive callback, without any GUI: injected as
// fast as a caller can, and from a fully loaded simulated bus at 1 Mbit/s.
#include "support/FrameRecords.h"
#include "support/WaitUntil.h"
#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::atomic<uint64_t> g_delivered{0};

void countFrame(void*, uint32_t message, const void*, int32_t) {
    if (message != WM_RX_STATUS) {
        g_delivered.fetch_add(1, std::memory_order_relaxed);
    }
}

// Looks often, so that the wait adds little to the measured time.
bool waitDelivered(uint64_t target, std::chrono::seconds timeout) {
    return vesk::test::WaitUntil(
        [&] { return g_delivered.load(std::memory_order_relaxed) >= target; }, timeout,
        vesk::test::Sleep{std::chrono::microseconds(200)});
}

// A fresh library with device 0 open, capturing, and the counting callback registered.
class CapturingDevice {
public:
    explicit CapturingDevice(VeskSimTraffic traffic) {
        VeskSim_Reset();
        VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_OFF);
        const VeskRxWindow window{countFrame, nullptr};
        VeskDLL_RegisterRxWindow(&window);
        ok_ = VeskDLL_OpenDevice(0) == VESK_STATUS_OK && VeskDLL_StartDevice(1) == VESK_STATUS_OK &&
              VeskSim_SetTraffic(0, traffic) == VESK_STATUS_OK;
    }
    ~CapturingDevice() {
        VeskDLL_CloseDevice();
        VeskDLL_RegisterRxWindow(nullptr);
    }
    CapturingDevice(const CapturingDevice&) = delete;
    CapturingDevice& operator=(const CapturingDevice&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// Writes 1 Mbit/s into device 0 and reboots it, so the next open runs at that rate.
bool setOneMegabit() {
    VeskSim_Reset();
    BitTimingRecord timing{};
    return VeskDLL_CalcBusTiming(1'000'000, &timing) == VESK_STATUS_OK &&
           VeskDLL_OpenDevice(0) == VESK_STATUS_OK &&
           VeskDLL_WriteBusTiming(timing, BusTimingExtra{}, TIMING_OPT_ART) == VESK_STATUS_OK &&
           (VeskDLL_CloseDevice(), true);
}

void BM_DeliverInjectedFrames(benchmark::State& state) {
    CapturingDevice device(VESKSIM_TRAFFIC_OFF);
    if (!device.ok()) {
        state.SkipWithError("device did not open");
        return;
    }
    const auto batch = static_cast<uint64_t>(state.range(0));
    CanFrameRecord frame = vesk::test::MakeRecord(FRAME_KIND_VALID, 0x123, {}, 8);
    uint64_t total = 0;
    for (auto _ : state) {
        const uint64_t base = g_delivered.load();
        for (uint64_t i = 0; i < batch; ++i) {
            frame.data[0] = static_cast<uint8_t>(i);
            VeskSim_InjectFrame(0, frame);
        }
        if (!waitDelivered(base + batch, std::chrono::seconds(30))) {
            state.SkipWithError("frames were not delivered");
            return;
        }
        total += batch;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeliverInjectedFrames)->Arg(200'000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DeliverFullBusAt1Mbit(benchmark::State& state) {
    if (!setOneMegabit()) {
        state.SkipWithError("1 Mbit/s could not be set");
        return;
    }
    CapturingDevice device(VESKSIM_TRAFFIC_FULL);
    if (!device.ok()) {
        state.SkipWithError("device did not open");
        return;
    }
    // About half a second of bus time per iteration.
    constexpr uint64_t kFrames = 10'000;
    uint64_t total = 0;
    for (auto _ : state) {
        const uint64_t base = g_delivered.load();
        if (!waitDelivered(base + kFrames, std::chrono::seconds(30))) {
            state.SkipWithError("frames were not delivered");
            return;
        }
        total += g_delivered.load() - base;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DeliverFullBusAt1Mbit)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// Private settings and lock folders, so the benchmark never changes the user's devices.
int main(int argc, char** argv) {
    std::string folder = (std::filesystem::temp_directory_path() / "vesk-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return 2;
    }
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    if (VeskSim_SetLockFolder((folder + "/locks").c_str()) != VESK_STATUS_OK) {
        return 2;
    }
    ::setenv("VESKDLL_DEVICES", "1", 1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VeskSim_Reset();

    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}
