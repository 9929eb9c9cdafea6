#pragma once
// A document wired to a real view and to fakes of the main frame and the control bar that
// record what the document writes to them. A fresh fixture per test.

#include "analyser/capture/CVeskDoc.h"
#include "analyser/views/CVeskView.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

class FakeMainFrame : public MainFrameLink {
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

class FakeBar : public BarLink {
public:
    void SetRxTxCount(uint32_t txCount, uint32_t rxCount) override {
        tx = txCount;
        rx = rxCount;
    }
    void SetPageCountText(const QString& text) override { pageCount = text; }
    void SetPageNumberText(const QString& text) override { pageNumber = text; }
    void EnablePageButton(int id, bool enable) override { enabled[id] = enable; }

    uint32_t tx = 0;
    uint32_t rx = 0;
    QString pageCount;
    QString pageNumber;
    std::map<int, bool> enabled;
};

// Record of one frame; `dlc` defaults to the number of data bytes given.
inline CanFrameRecord MakeRecord(uint8_t kind, uint32_t id,
                                 std::initializer_list<uint8_t> data = {}, int dlc = -1,
                                 uint64_t timestamp = 0) {
    CanFrameRecord record{};
    record.kind = kind;
    record.id = id;
    record.dlc = static_cast<uint8_t>(dlc >= 0 ? dlc : static_cast<int>(data.size()));
    int k = 0;
    for (uint8_t byte : data) {
        record.data[k++] = byte;
    }
    record.timestamp = timestamp;
    return record;
}

// A received standard data frame with one data byte.
inline CanFrameRecord RxFrame(uint32_t id = 0x100) {
    return MakeRecord(FRAME_KIND_VALID, id, {0x11});
}

class CaptureTest : public ::testing::Test {
protected:
    CaptureTest() {
        doc.OnNewDocument();
        doc.SetMainFrame(&frame);
        doc.SetBarDlg(&bar);
        doc.SetView(&view);
        view.SetDocument(&doc);
        view.resize(1000, 700);
        view.show();
        view.OnInitialUpdate();
    }

    // Frames through the view as the receive window hands them over.
    void Receive(int count, int hint = DISPLAY_HINT_SHOW, uint32_t id = 0x100) {
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(view.OnFrameReceived(RxFrame(id), hint), 0);
        }
    }

    // The frame numbers the rows show, top to bottom.
    std::vector<uint32_t> RowNumbers() const {
        std::vector<uint32_t> numbers;
        for (const auto& row : doc.m_rows) {
            numbers.push_back(row->GetNumber());
        }
        return numbers;
    }

    static std::vector<uint32_t> Range(uint32_t first, uint32_t end) {
        std::vector<uint32_t> numbers;
        for (uint32_t n = first; n < end; ++n) {
            numbers.push_back(n);
        }
        return numbers;
    }

    FakeMainFrame frame;
    FakeBar bar;
    CVeskView view;
    CVeskDoc doc; // last, so its rows go before the view
};
