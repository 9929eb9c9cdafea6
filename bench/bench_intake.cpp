// Figures of the frame intake: frames per second into a full page (stored only, and shown with
// a refill of the 25 rows), the memory of a full store, and the time to clear it.
#include "analyser/capture/CVeskDoc.h"
#include "analyser/views/CVeskView.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class NullMainFrame : public MainFrameLink {
public:
    void SetStatusFlags(uint8_t mask, uint8_t set) override { flags = set ? flags | mask : flags; }
    void SetStoreProgress(int position) override { progress = position; }
    void RefreshErrorView() override {}
    uint8_t flags = 0;
    int progress = 0;
};

class NullBar : public BarLink {
public:
    void SetRxTxCount(uint32_t tx, uint32_t rx) override { sum = tx + rx; }
    void SetPageCountText(const QString& text) override { last = text.size(); }
    void SetPageNumberText(const QString&) override {}
    void EnablePageButton(int, bool) override {}
    uint32_t sum = 0;
    qsizetype last = 0;
};

CanFrameRecord Frame(uint32_t n) {
    CanFrameRecord record{};
    record.kind = FRAME_KIND_VALID | (n % 4 == 0 ? FRAME_KIND_EXTENDED : 0);
    record.id = 0x100 + n % 40; // a bus with 40 identifiers
    record.dlc = 8;
    for (int k = 0; k < 8; ++k) {
        record.data[k] = static_cast<uint8_t>(n + k);
    }
    record.timestamp = uint64_t(n / 1000) << 32 | (n % 1000) * 1000;
    return record;
}

// A document and its view as the program wires them; the view is shown on the offscreen
// platform so that row repaints are real requests.
struct Capture {
    Capture() {
        doc.OnNewDocument();
        doc.SetMainFrame(&frame);
        doc.SetBarDlg(&bar);
        doc.SetView(&view);
        view.SetDocument(&doc);
        view.resize(1030, 700);
        view.show();
        view.OnInitialUpdate();
    }
    void FillPage() {
        for (uint32_t n = 0; n < FRAMES_PER_PAGE; ++n) {
            view.OnFrameReceived(Frame(n), DISPLAY_HINT_SHOW);
        }
    }
    NullMainFrame frame;
    NullBar bar;
    CVeskView view;
    CVeskDoc doc;
};

void RunIntake(benchmark::State& state, int hint, bool paint) {
    Capture capture;
    capture.FillPage();
    uint32_t n = FRAMES_PER_PAGE;
    for (auto _ : state) {
        if (capture.doc.m_frameCount >= MAX_STORED_FRAMES) {
            state.PauseTiming();
            capture.doc.ClearAll();
            capture.FillPage();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(capture.view.OnFrameReceived(Frame(n++), hint));
        if (paint) {
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IntakeStoredAtFullPage(benchmark::State& state) {
    RunIntake(state, DISPLAY_HINT_STORE, false);
}
void BM_IntakeShownAtFullPage(benchmark::State& state) {
    RunIntake(state, DISPLAY_HINT_SHOW, false);
}
void BM_IntakeShownAtFullPagePainted(benchmark::State& state) {
    RunIntake(state, DISPLAY_HINT_SHOW, true);
}

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Memory of a full store: heap in use and resident set, each as the growth over an empty
// document. Runs first, before other benchmarks leave freed memory behind.
void BM_FullStoreMemory(benchmark::State& state) {
    for (auto _ : state) {
        const long rssBefore = ResidentBytes();
        const size_t heapBefore = mallinfo2().uordblks;
        auto capture = std::make_unique<Capture>();
        for (uint32_t n = 0; n < MAX_STORED_FRAMES; ++n) {
            capture->view.OnFrameReceived(Frame(n), DISPLAY_HINT_STORE);
        }
        state.counters["heap_MB"] = double(mallinfo2().uordblks - heapBefore) / (1 << 20);
        state.counters["rss_MB"] = double(ResidentBytes() - rssBefore) / (1 << 20);
        state.counters["frames"] = capture->doc.m_frameCount;
    }
}

void BM_ClearAllOfAFullStore(benchmark::State& state) {
    Capture capture;
    for (auto _ : state) {
        state.PauseTiming();
        capture.doc.ClearAll();
        capture.FillPage();
        for (uint32_t n = FRAMES_PER_PAGE; n < MAX_STORED_FRAMES; ++n) {
            capture.view.OnFrameReceived(Frame(n), DISPLAY_HINT_STORE);
        }
        state.ResumeTiming();
        capture.doc.ClearAll();
    }
}

} // namespace

BENCHMARK(BM_FullStoreMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntakeStoredAtFullPage);
BENCHMARK(BM_IntakeShownAtFullPage);
BENCHMARK(BM_IntakeShownAtFullPagePainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearAllOfAFullStore)->Unit(benchmark::kMillisecond)->Iterations(10);
