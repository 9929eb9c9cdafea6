#pragma once
// The one capture harness of tests and benchmarks: a document wired as the program wires it, to
// fakes of the main frame and the control bar that record what it writes to them, and to a view:
// the program's own (then set up and shown as at start) or a fake that needs no window.

#include "analyser/capture/CVeskDoc.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace vesk::test {

// The frame numbers first, first + 1, ... below end: what a run of rows shows.
inline std::vector<uint32_t> Range(uint32_t first, uint32_t end) {
    std::vector<uint32_t> numbers;
    for (uint32_t n = first; n < end; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

class RecordingMainFrame : public MainFrameLink {
public:
    void SetStatusFlags(uint8_t mask, uint8_t set) override {
        flags = set != 0 ? static_cast<uint8_t>(flags | mask) : static_cast<uint8_t>(flags & ~mask);
    }
    void SetStoreProgress(int position) override { progress = position; }
    void RefreshErrorView() override { ++errorViewRefreshes; }

    uint8_t flags = 0;
    int progress = -1;
    int errorViewRefreshes = 0;
};

class RecordingBar : public BarLink {
public:
    void SetRxTxCount(uint32_t txCount, uint32_t rxCount) override {
        tx = txCount;
        rx = rxCount;
    }
    // Intake writes it with every frame; kept only when it changes, as the bar does.
    void SetPageCountText(const QString& text) override {
        if (pageCount != text) {
            pageCount = text;
        }
    }
    void SetPageNumberText(const QString& text) override { pageNumber = text; }
    void EnablePageButton(PageButtonId id, bool enable) override { enabled[id] = enable; }

    uint32_t tx = 0;
    uint32_t rx = 0;
    QString pageCount;
    QString pageNumber;
    std::map<PageButtonId, bool> enabled;
};

template <typename View> class CaptureHarness {
public:
    explicit CaptureHarness(QSize viewSize = QSize(1000, 700)) {
        doc.OnNewDocument();
        doc.SetMainFrame(&frame);
        doc.SetBarDlg(&bar);
        doc.SetView(&view);
        if constexpr (requires(View & v) { v.OnInitialUpdate(); }) {
            // Shown on the offscreen platform, so that row repaints are real requests.
            view.SetDocument(&doc);
            view.resize(viewSize);
            view.show();
            view.OnInitialUpdate();
        }
    }

    RecordingMainFrame frame;
    RecordingBar bar;
    View view;
    CVeskDoc doc; // last, so that its rows go before the view
};

} // namespace vesk::test
