// Vesk View on a fully loaded 1 Mbit/s bus: how long a page turn waits and takes while frames
// pour in, whether every delivered frame reaches the store before it is full, and the share of
// one core the user-interface thread uses, with the paint passes that thread runs. The program is
// started and connected as a person would, through the control bar and the connection dialog, on a
// simulated device.
#include "AnalyserBench.h"

#include "analyser/capture/CVeskDoc.h"
#include "analyser/device/VeskDll.h"
#include "analyser/views/CVeskView.h"
#include "platform/recorders/MessageBoxRecorder.h"
#include "platform/statusbar/StatusBar.h"
#include "veskdll/VeskSimControl.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace vesk::bench;
using Clock = std::chrono::steady_clock;

// The measured span ends before the store is full, so that every delivered frame must be stored.
constexpr uint32_t kMeasuredFrames = 40000;
constexpr auto kMeasuredAtMost = std::chrono::seconds(10);
constexpr auto kTurnEvery = std::chrono::milliseconds(200);

// Counts the paint passes of the program's windows and the widgets they paint.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++widgetPaints;
        } else if (event->type() == QEvent::UpdateRequest && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->isWindow()) {
            ++passes;
        }
        return false;
    }
    uint64_t passes = 0;
    uint64_t widgetPaints = 0;
};

void BM_FullBusAtOneMegabit(benchmark::State& state) {
    for (auto _ : state) {
        platform::MessageBoxRecorder boxes;
        CVeskApp app;
        if (!StartProgram(app)) {
            state.SkipWithError("no main window");
            return;
        }
        CMainFrame* frame = app.MainFrame();
        CVeskDoc* doc = app.Document();
        CVeskView* view = app.View();

        // The device takes a new bit rate when it is opened again.
        BitTimingRecord timing{};
        if (!ConnectThroughTheBar(app) || VeskDLL::CalcBusTiming(1000000, &timing) != 0 ||
            VeskDLL::WriteBusTiming(timing, BusTimingExtra{}, 0) != 0) {
            state.SkipWithError("cannot set 1 Mbit/s");
            return;
        }
        frame->m_wndControlBar->OnDisconnect();
        // What the first connection delivered.
        vesk::test::RunEventLoop(std::chrono::milliseconds(100));
        frame->m_wndControlBar->OnClear();
        if (!ConnectThroughTheBar(app)) {
            state.SkipWithError("cannot connect");
            return;
        }
        if (frame->m_wndStatusBar->PaneText(2) != QStringLiteral("1000Kbps")) {
            state.SkipWithError("the device does not run at 1 Mbit/s");
            return;
        }

        // Page turns requested as a click would be: queued behind whatever is waiting.
        std::vector<double> waits;
        std::vector<double> handled;
        PageDirection direction = PageDirection::Previous;
        QTimer turns;
        turns.setInterval(kTurnEvery);
        QObject::connect(&turns, &QTimer::timeout, view, [&] {
            const auto posted = Clock::now();
            QMetaObject::invokeMethod(
                view,
                [&, posted] {
                    const auto began = Clock::now();
                    view->ChangePage(direction);
                    direction = direction == PageDirection::Previous ? PageDirection::Next
                                                                     : PageDirection::Previous;
                    const auto done = Clock::now();
                    waits.push_back(
                        std::chrono::duration<double, std::milli>(began - posted).count());
                    handled.push_back(
                        std::chrono::duration<double, std::milli>(done - posted).count());
                },
                Qt::QueuedConnection);
        });

        PaintCounter paints;
        qApp->installEventFilter(&paints);
        const double cpuBefore = ThreadCpuSeconds();
        const auto wallBefore = Clock::now();
        turns.start();
        RunUntil([&] { return doc->GetFrameCount() >= kMeasuredFrames; }, kMeasuredAtMost);
        turns.stop();
        qApp->removeEventFilter(&paints);
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();

        // Stop the device, then let the program take in what is still on its way.
        VeskDLL::StartDevice(0);
        const uint64_t delivered = VeskSim_GetDeliveredCount();
        RunUntil([&] { return doc->GetRxCount() + doc->GetTxCount() >= delivered; },
                 std::chrono::seconds(10));
        const uint64_t stored = doc->GetFrameCount();

        state.counters["ui_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["paint_passes_per_s"] = double(paints.passes) / wall;
        state.counters["widget_paints_per_pass"] =
            paints.passes == 0 ? 0.0 : double(paints.widgetPaints) / double(paints.passes);
        state.counters["frames_per_s"] = double(stored) / wall;
        state.counters["store_full"] = stored >= MAX_STORED_FRAMES ? 1 : 0;
        state.counters["delivered"] = double(delivered);
        state.counters["stored"] = double(stored);
        state.counters["lost"] = double(delivered) - double(stored);
        state.counters["page_turns"] = double(handled.size());
        if (!handled.empty()) {
            state.counters["turn_max_ms"] = *std::max_element(handled.begin(), handled.end());
            state.counters["turn_wait_max_ms"] = *std::max_element(waits.begin(), waits.end());
            std::sort(handled.begin(), handled.end());
            state.counters["turn_median_ms"] = handled[handled.size() / 2];
        }
        frame->close();
    }
}

} // namespace

BENCHMARK(BM_FullBusAtOneMegabit)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const QTemporaryDir home;
    if (!vesk::bench::UsePrivateDevices(home, "full")) {
        return 2;
    }

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
