#pragma once
// A capture document and its view, for the dialogs that work on them; every box recorded.

#include "analyser/capture/CVeskDoc.h"
#include "analyser/views/CListSquare.h"
#include "analyser/views/CVeskView.h"
#include "platform/recorders/MessageBoxRecorder.h"
#include "support/CVeskDocProbe.h"
#include "support/CaptureHarness.h"
#include "support/FrameRecords.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using vesk::test::EXT_DATA;
using vesk::test::EXT_REMOTE;
using vesk::test::MakeRecord;
using vesk::test::Range;
using vesk::test::STD_DATA;
using vesk::test::STD_REMOTE;

class ToolsTest : public ::testing::Test, protected vesk::test::CaptureHarness<CVeskView> {
protected:
    // A frame of `kind` with one data byte stored without row work.
    void Store(uint8_t kind, uint32_t id) {
        doc.AddFrame(QRect(), nullptr, MakeRecord(kind, id, {0x11}), DISPLAY_HINT_STORE);
    }
    // The page rebuilt for the index list, as the bar's list choice does.
    void ShowLastPage() {
        doc.ClearDisplayRows();
        doc.BuildDisplayList();
        doc.ShowPage(&view);
    }
    std::vector<uint32_t> Display() const { return probe.DisplayNumbers(); }
    std::vector<uint32_t> RowNumbers() const { return probe.RowNumbers<CListSquare>(); }
    template <class Dialog> static void Click(Dialog& dialog, int id) {
        dialog.template control<QAbstractButton>(id)->click();
    }

    CVeskDocProbe probe{doc};
    platform::MessageBoxRecorder boxes;
};
