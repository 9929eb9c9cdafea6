// Figures of the frame intake: frames per second into a full page (stored only, and shown with
// a refill of the 25 rows), the same through the document alone with rows that have no window
// (also with many identifiers), the identifier index alone, the memory of a full store, and the
// time to clear it.
#include "analyser/capture/CVeskDoc.h"
#include "analyser/views/CVeskView.h"
#include "support/CaptureHarness.h"
#include "support/FakeView.h"
#include "support/FrameRecords.h"
#include "support/ResidentMemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A document and its view as the program wires them; the view is shown on the offscreen
// platform so that row repaints are real requests.
struct Capture : vesk::test::CaptureHarness<CVeskView> {
    Capture() : CaptureHarness(QSize(1030, 700)) {}
    void FillPage() {
        for (uint32_t n = 0; n < FRAMES_PER_PAGE; ++n) {
            view.OnFrameReceived(vesk::test::BusFrame(n), DISPLAY_HINT_SHOW);
        }
    }
};

void RunIntake(benchmark::State& state, int hint, bool paint) {
    Capture capture;
    capture.FillPage();
    uint32_t n = FRAMES_PER_PAGE;
    for (auto _ : state) {
        if (capture.doc.GetFrameCount() >= MAX_STORED_FRAMES) {
            state.PauseTiming();
            capture.doc.ClearAll();
            capture.FillPage();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(capture.view.OnFrameReceived(vesk::test::BusFrame(n++), hint));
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

// The document alone, its rows without windows: what intake costs apart from the widgets. The
// hints are those the view passes on a full page; the frames carry `identifiers` identifiers.
void RunWindowlessIntake(benchmark::State& state, int hint, uint32_t identifiers = 40) {
    vesk::test::CaptureHarness<vesk::test::FakeView> capture;
    const QRect rowRect(10, 30, 850, 40);
    const auto fillPage = [&] {
        for (uint32_t n = 0; n < FRAMES_PER_PAGE; ++n) {
            capture.doc.AddFrame(rowRect.translated(0, 50 * static_cast<int>(n)), &capture.view,
                                 vesk::test::BusFrame(n), DISPLAY_HINT_SHOW);
        }
    };
    fillPage();
    uint32_t n = FRAMES_PER_PAGE;
    for (auto _ : state) {
        if (capture.doc.GetFrameCount() >= MAX_STORED_FRAMES) {
            state.PauseTiming();
            capture.doc.ClearAll();
            fillPage();
            state.ResumeTiming();
        }
        capture.doc.AddFrame(rowRect, hint == DISPLAY_HINT_STORE ? nullptr : &capture.view,
                             vesk::test::BusFrame(n++, identifiers), hint);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WindowlessIntakeStoredAtFullPage(benchmark::State& state) {
    RunWindowlessIntake(state, DISPLAY_HINT_STORE);
}
void BM_WindowlessIntakeScrolledAtFullPage(benchmark::State& state) {
    RunWindowlessIntake(state, DISPLAY_HINT_SCROLL);
}
// As many identifiers as the argument: the full bus of the simulated device sends 1028.
void BM_WindowlessIntakeStoredManyIdentifiers(benchmark::State& state) {
    RunWindowlessIntake(state, DISPLAY_HINT_STORE, static_cast<uint32_t>(state.range(0)));
}

// The identifier index alone, as intake asks it: the entry of every frame's identifier, the
// identifiers in the order the bus sends them (each in turn) or scattered.
void RunFindIDListEntry(benchmark::State& state, bool scattered) {
    const auto identifiers = static_cast<uint32_t>(state.range(0));
    vesk::test::CaptureHarness<vesk::test::FakeView> capture;
    for (uint32_t n = 0; n < identifiers; ++n) {
        capture.doc.AddFrame(QRect(), nullptr, vesk::test::BusFrame(n, identifiers),
                             DISPLAY_HINT_STORE);
    }
    uint32_t n = 0;
    for (auto _ : state) {
        const uint32_t k = scattered ? (n * 2654435761u) % identifiers : n % identifiers;
        benchmark::DoNotOptimize(capture.doc.FindIDListEntry(0x100 + k));
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
void BM_FindIDListEntryInTurn(benchmark::State& state) {
    RunFindIDListEntry(state, false);
}
void BM_FindIDListEntryScattered(benchmark::State& state) {
    RunFindIDListEntry(state, true);
}

// Memory of a full store: heap in use and resident set, each as the growth over an empty
// document. Runs first, before other benchmarks leave freed memory behind.
void BM_FullStoreMemory(benchmark::State& state) {
    for (auto _ : state) {
        const long rssBefore = ResidentBytes();
        const size_t heapBefore = mallinfo2().uordblks;
        auto capture = std::make_unique<Capture>();
        for (uint32_t n = 0; n < MAX_STORED_FRAMES; ++n) {
            capture->view.OnFrameReceived(vesk::test::BusFrame(n), DISPLAY_HINT_STORE);
        }
        state.counters["heap_MB"] = double(mallinfo2().uordblks - heapBefore) / (1 << 20);
        state.counters["rss_MB"] = double(ResidentBytes() - rssBefore) / (1 << 20);
        state.counters["frames"] = capture->doc.GetFrameCount();
    }
}

void BM_ClearAllOfAFullStore(benchmark::State& state) {
    Capture capture;
    for (auto _ : state) {
        state.PauseTiming();
        capture.doc.ClearAll();
        capture.FillPage();
        for (uint32_t n = FRAMES_PER_PAGE; n < MAX_STORED_FRAMES; ++n) {
            capture.view.OnFrameReceived(vesk::test::BusFrame(n), DISPLAY_HINT_STORE);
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
BENCHMARK(BM_WindowlessIntakeStoredAtFullPage);
BENCHMARK(BM_WindowlessIntakeScrolledAtFullPage);
BENCHMARK(BM_WindowlessIntakeStoredManyIdentifiers)->Arg(1028)->Arg(30000);
BENCHMARK(BM_FindIDListEntryInTurn)->Arg(1028)->Arg(30000);
BENCHMARK(BM_FindIDListEntryScattered)->Arg(1028)->Arg(30000);
BENCHMARK(BM_ClearAllOfAFullStore)->Unit(benchmark::kMillisecond)->Iterations(10);
