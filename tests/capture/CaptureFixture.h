#pragma once
// A document wired to a real view and to fakes of the main frame and the control bar that
// record what the document writes to them. A fresh fixture per test.

#include "analyser/capture/CVeskDoc.h"
#include "analyser/views/CListSquare.h"
#include "analyser/views/CVeskView.h"
#include "support/CVeskDocProbe.h"
#include "support/CaptureHarness.h"
#include "support/FrameRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using vesk::test::EXT_DATA;
using vesk::test::EXT_REMOTE;
using vesk::test::MakeRecord;
using vesk::test::Range;
using vesk::test::RxFrame;
using vesk::test::STD_DATA;
using vesk::test::STD_REMOTE;

class CaptureTest : public ::testing::Test, protected vesk::test::CaptureHarness<CVeskView> {
protected:
    // Frames through the view as the receive window hands them over.
    void Receive(int count, int hint = DISPLAY_HINT_SHOW, uint32_t id = 0x100) {
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(view.OnFrameReceived(RxFrame(id), hint), 0);
        }
    }

    // Row k of the document, top to bottom.
    CListSquare* Row(size_t k) const { return dynamic_cast<CListSquare*>(probe.Rows()[k].get()); }
    size_t RowListSize() const { return probe.Rows().size(); }
    const CAN_Packet& LastFrame() const { return *probe.Frames().back(); }

    // A frame of `kind` with one data byte stored without row work.
    void Store(uint8_t kind, uint32_t id) {
        doc.AddFrame(QRect(), nullptr, MakeRecord(kind, id, {0x11}), DISPLAY_HINT_STORE);
    }

    // The frame numbers of the display list, in its order.
    std::vector<uint32_t> Display() const { return probe.DisplayNumbers(); }
    // The frame numbers the rows show, top to bottom.
    std::vector<uint32_t> RowNumbers() const { return probe.RowNumbers<CListSquare>(); }

    CVeskDocProbe probe{doc};
};
