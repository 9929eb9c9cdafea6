// Figures of the capture logs, the receive filter and the sort on a full store of 50,000
// frames: save and load of both log formats, the peak memory of a load, the sort by either key,
// both filters, and the filter dialog with 50,000 distinct identifiers (opening it, moving every
// line across).
#include "support/CVeskDocProbe.h"
#include "support/CaptureHarness.h"
#include "support/FrameRecords.h"

#include "analyser/capture/BinaryLogWriter.h"
#include "analyser/capture/CVeskDoc.h"
#include "analyser/tools/CFilterDlg.h"
#include "analyser/views/CVeskView.h"
#include "platform/recorders/MessageBoxRecorder.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

namespace {

// A document and its view as the program wires them, the view shown on the offscreen platform.
struct Capture : vesk::test::CaptureHarness<CVeskView> {
    // A full store as intake leaves it.
    void Fill(uint32_t identifiers = 40) {
        for (uint32_t n = 0; n < MAX_STORED_FRAMES; ++n) {
            doc.AddFrame(QRect(), nullptr, vesk::test::BusFrame(n, identifiers),
                         DISPLAY_HINT_STORE);
        }
    }
    CVeskDocProbe probe{doc};
};

// Logs of a full store, written once for the whole program.
struct Logs {
    Logs() {
        Capture capture;
        capture.Fill();
        capture.doc.WriteBinaryLog(binary());
        capture.doc.WriteTextLog(text());
        // Written directly: intake looks identifiers up one by one.
        std::vector<std::unique_ptr<CAN_Packet>> frames;
        for (uint32_t n = 0; n < MAX_STORED_FRAMES; ++n) {
            frames.push_back(std::make_unique<CAN_Packet>(
                n, n % 2 == 0 ? 4 : 6, n, 1, std::array<uint8_t, 8>{}, 0, "00", "00:00  000.000"));
        }
        QFile file(distinctIds());
        if (!file.open(QIODevice::WriteOnly) || !BinaryLogWriter(file).Write(frames)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(distinctIds()));
        }
    }
    QString binary() const { return dir.filePath("full.vsk"); }
    QString text() const { return dir.filePath("full.txt"); }
    QString distinctIds() const { return dir.filePath("distinct.vsk"); }
    QTemporaryDir dir;
};

const Logs& TheLogs() {
    static const Logs logs;
    return logs;
}

long StatusKiB(const char* field) {
    long value = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, field, length) == 0) {
                value = std::atol(line + length);
                break;
            }
        }
        std::fclose(status);
    }
    return value;
}

// Starts a new peak of the resident set at the current size; false where the system has none.
bool ResetPeakResident() {
    FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs == nullptr) {
        return false;
    }
    const bool written = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && written;
}

void RunSave(benchmark::State& state, bool binary) {
    Capture capture;
    capture.Fill();
    QTemporaryDir dir;
    const QString path = dir.filePath(binary ? "save.vsk" : "save.txt");
    for (auto _ : state) {
        if (binary) {
            capture.doc.WriteBinaryLog(path);
        } else {
            capture.doc.WriteTextLog(path);
        }
    }
    state.SetItemsProcessed(state.iterations() * MAX_STORED_FRAMES);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1 << 20);
}

void RunLoad(benchmark::State& state, const QString& path) {
    Capture capture;
    for (auto _ : state) {
        capture.doc.OpenLog(path);
    }
    state.SetItemsProcessed(state.iterations() * MAX_STORED_FRAMES);
    state.counters["frames"] = capture.doc.GetFrameCount();
    state.counters["rows"] = static_cast<double>(capture.probe.Rows().size());
}

void BM_SaveBinaryLog(benchmark::State& state) {
    RunSave(state, true);
}
void BM_SaveTextLog(benchmark::State& state) {
    RunSave(state, false);
}
void BM_LoadBinaryLog(benchmark::State& state) {
    RunLoad(state, TheLogs().binary());
}
void BM_LoadTextLog(benchmark::State& state) {
    RunLoad(state, TheLogs().text());
}

// The resident set's peak growth while a full store is loaded into an empty document, beside
// the heap the loaded store holds and the file's size. Runs first, on memory handed back to
// the system.
void RunLoadPeakMemory(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        auto capture = std::make_unique<Capture>();
        malloc_trim(0);
        const size_t heapBefore = mallinfo2().uordblks;
        const long residentBefore = StatusKiB("VmRSS:");
        if (!ResetPeakResident()) {
            state.SkipWithError("no /proc/self/clear_refs");
            return;
        }
        capture->doc.OpenLog(path);
        const long peak = StatusKiB("VmHWM:");
        const double storeMB = double(mallinfo2().uordblks - heapBefore) / (1 << 20);
        const double fileMB = double(QFileInfo(path).size()) / (1 << 20);
        state.counters["peak_growth_MB"] = double(peak - residentBefore) / 1024;
        state.counters["store_MB"] = storeMB;
        state.counters["file_MB"] = fileMB;
        state.counters["bound_MB"] = storeMB + fileMB;
        state.counters["frames"] = capture->doc.GetFrameCount();
    }
}

void BM_LoadBinaryLogPeakMemory(benchmark::State& state) {
    RunLoadPeakMemory(state, TheLogs().binary());
}
void BM_LoadTextLogPeakMemory(benchmark::State& state) {
    RunLoadPeakMemory(state, TheLogs().text());
}

// Sorts a shuffled display list of 50,000 entries.
void RunSort(benchmark::State& state, int code) {
    Capture capture;
    capture.Fill();
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        capture.probe.ShuffleDisplay(random);
        state.ResumeTiming();
        capture.doc.SortFrames(code);
    }
    state.SetItemsProcessed(state.iterations() * MAX_STORED_FRAMES);
}

void BM_SortByNumber(benchmark::State& state) {
    RunSort(state, SORT_NUMBER_DESC);
}
void BM_SortById(benchmark::State& state) {
    RunSort(state, SORT_ID_ASC);
}

// The selection filter with half of the 40 identifiers' data pairs excluded.
void BM_SelectionFilter(benchmark::State& state) {
    Capture capture;
    capture.Fill();
    for (uint32_t id = 0x100; id < 0x100 + 40; id += 2) {
        capture.doc.AddFilterID(4, id);
        capture.doc.AddFilterID(6, id);
    }
    for (auto _ : state) {
        capture.doc.ApplySelectionFilter();
    }
    state.SetItemsProcessed(state.iterations() * MAX_STORED_FRAMES);
    state.counters["shown"] = capture.doc.GetDisplayCount();
}

void BM_RangeFilter(benchmark::State& state) {
    Capture capture;
    capture.Fill();
    for (auto _ : state) {
        capture.doc.ApplyRangeFilter(RANGE_FILTER_STANDARD | RANGE_FILTER_EXTENDED, 0x100, 0x113,
                                     0x110, 0x1FFFFFFF);
    }
    state.SetItemsProcessed(state.iterations() * MAX_STORED_FRAMES);
    state.counters["shown"] = capture.doc.GetDisplayCount();
}

// The filter dialog on 50,000 distinct identifiers: opened (its lists filled), then every line
// moved to "Excluded ID" and back.
void BM_FilterDialogOpen(benchmark::State& state) {
    Capture capture;
    capture.doc.OpenLog(TheLogs().distinctIds());
    for (auto _ : state) {
        CFilterDlg dialog(capture.doc, capture.view);
        dialog.Create();
        benchmark::DoNotOptimize(dialog.m_includedList->count());
    }
    state.counters["lines"] = capture.doc.GetIDListCount();
}

void BM_FilterDialogMoveAll(benchmark::State& state) {
    Capture capture;
    capture.doc.OpenLog(TheLogs().distinctIds());
    CFilterDlg dialog(capture.doc, capture.view);
    dialog.Create();
    for (auto _ : state) {
        dialog.m_includedList->selectAll();
        dialog.OnMoveRight();
        state.PauseTiming();
        dialog.m_excludedList->selectAll();
        dialog.OnMoveLeft();
        state.ResumeTiming();
    }
    state.counters["lines"] = dialog.m_includedList->count();
}

// Boxes (a failed save, a bad log) would wait for a person; here they are recorded.
platform::MessageBoxRecorder g_boxes;

} // namespace

BENCHMARK(BM_LoadBinaryLogPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTextLogPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBinaryLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBinaryLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTextLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTextLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortById)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilterDialogMoveAll)->Unit(benchmark::kMillisecond)->Iterations(3);
