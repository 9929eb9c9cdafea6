// Repainting the detailed frame view's drawing: the time one paint takes, and the resident memory
// before and after 10,000 paints, which stays flat when a paint keeps nothing it made.
#include "analyser/capture/CAN_Packet.h"
#include "analyser/device/DeviceRecords.h"
#include "analyser/views/CPacketDlg.h"
#include "analyser/views/CPacketView.h"
#include "support/ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>

namespace {

constexpr int kPaints = 10000;
constexpr int kWarmUpPaints = 50;
constexpr double kMiB = 1 << 20;

CAN_Packet Frame(uint8_t kind, uint32_t id, uint8_t dlc) {
    return CAN_Packet(41, kind, id, dlc, std::array<uint8_t, 8>{0xA5, 1, 2, 3, 4, 5, 6, 0xFF}, 0,
                      QString(), QString());
}

void RepaintFrame(benchmark::State& state, const CAN_Packet& frame) {
    CPacketDlg dialog;
    dialog.Create();
    dialog.show();
    dialog.SetPacket(frame, frame.m_number, FRAME_EDGE_NONE);
    QCoreApplication::processEvents();
    CPacketView* view = dialog.m_pView;
    // Font and glyph caches fill on the first paints; the figure is what repainting adds.
    for (int i = 0; i < kWarmUpPaints; ++i) {
        view->repaint();
    }
    const long before = ResidentBytes();
    for (auto _ : state) {
        view->repaint();
    }
    const long after = ResidentBytes();
    state.counters["rss_before_MB"] = double(before) / kMiB;
    state.counters["rss_after_MB"] = double(after) / kMiB;
    state.counters["rss_growth_KB"] = double(after - before) / 1024;
}

void BM_RepaintStandardData8(benchmark::State& state) {
    RepaintFrame(state, Frame(FRAME_KIND_VALID, 0x123, 8));
}

void BM_RepaintExtendedData2(benchmark::State& state) {
    RepaintFrame(state, Frame(FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0x1ABCDEFF, 2));
}

void BM_RepaintExtendedRemote(benchmark::State& state) {
    RepaintFrame(state,
                 Frame(FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE, 0x1ABCDEFF, 0));
}

} // namespace

BENCHMARK(BM_RepaintStandardData8)->Iterations(kPaints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintExtendedData2)->Iterations(kPaints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintExtendedRemote)->Iterations(kPaints)->Unit(benchmark::kMicrosecond);
