// Vesk View transmitting from the exerciser: four rows handed to the device's periodic slots at
// 1 ms each, every frame echoed back into the frame list (4,000 frames a second). Whether the
// list keeps pace (the frames delivered but not yet stored, sampled as it runs) and the share
// of one core the user-interface thread uses. No other node is on the bus.
#include "AnalyserBench.h"

#include "analyser/capture/CVeskDoc.h"
#include "analyser/tools/CExerciserDlg.h"
#include "platform/recorders/MessageBoxRecorder.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

using namespace vesk::bench;
using Clock = std::chrono::steady_clock;

// Within the store: every delivered frame must be stored.
constexpr uint32_t kMeasuredFrames = 24000;
constexpr auto kMeasuredAtMost = std::chrono::seconds(15);
constexpr auto kSampleEvery = std::chrono::milliseconds(20);

void BM_ExerciserFourSlotsAtOneMillisecond(benchmark::State& state) {
    const QTemporaryDir home;
    if (!UsePrivateDevices(home, "off")) {
        state.SkipWithError("no private device folders");
        return;
    }
    for (auto _ : state) {
        platform::MessageBoxRecorder boxes;
        CVeskApp app;
        if (!StartProgram(app)) {
            state.SkipWithError("no main window");
            return;
        }
        CMainFrame* frame = app.MainFrame();
        CVeskDoc* doc = app.Document();
        if (!ConnectThroughTheBar(app)) {
            state.SkipWithError("cannot connect");
            return;
        }
        frame->OnExerciser();
        CExerciserDlg* dialog = frame->m_pExerciserDlg;
        for (QLineEdit* interval : dialog->m_intervalEdit) {
            interval->setText(QStringLiteral("1"));
        }
        dialog->m_setButton->click();

        const auto stored = [&] {
            return uint64_t{doc->GetRxCount()} + doc->GetTxCount();
        };
        uint64_t backlogMax = 0;
        QTimer sampler;
        sampler.setInterval(kSampleEvery);
        QObject::connect(&sampler, &QTimer::timeout, frame, [&] {
            const uint64_t delivered = VeskSim_GetDeliveredCount();
            backlogMax = std::max(backlogMax, delivered - std::min(delivered, stored()));
        });

        const double cpuBefore = ThreadCpuSeconds();
        const auto wallBefore = Clock::now();
        sampler.start();
        for (QPushButton* button : dialog->m_autoButton) {
            button->click();
        }
        RunUntil([&] { return doc->GetFrameCount() >= kMeasuredFrames; }, kMeasuredAtMost);
        sampler.stop();
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();

        // The close box stops the slots; then the program takes in what is on its way.
        dialog->close();
        const uint64_t delivered = VeskSim_GetDeliveredCount();
        RunUntil([&] { return stored() >= delivered; }, std::chrono::seconds(10));

        state.counters["ui_cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frames_per_s"] = double(doc->GetFrameCount()) / wall;
        state.counters["backlog_max"] = double(backlogMax);
        state.counters["delivered"] = double(delivered);
        state.counters["lost"] = double(delivered) - double(stored());
        state.counters["boxes"] = double(boxes.boxes().size());
        frame->close();
    }
}

} // namespace

BENCHMARK(BM_ExerciserFourSlotsAtOneMillisecond)->Iterations(1)->Unit(benchmark::kMillisecond);
