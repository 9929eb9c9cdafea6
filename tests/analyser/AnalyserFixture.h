#pragma once

#include "analyser/CBarDlg.h"
#include "analyser/CMainFrame.h"
#include "analyser/CVeskApp.h"
#include "analyser/capture/CVeskDoc.h"
#include "analyser/device/CConnectDlg.h"
#include "analyser/device/VeskDll.h"
#include "analyser/views/CIconButton.h"
#include "analyser/views/CListSquare.h"
#include "analyser/views/CVeskView.h"
#include "platform/recorders/MessageBoxRecorder.h"
#include "support/CVeskDocProbe.h"
#include "support/DeviceSettings.h"
#include "support/FrameRecords.h"
#include "support/ProcessUntil.h"
#include "veskdll/VeskSimControl.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vesk::test {

// A fresh program per test: the simulated devices reset with their settings forgotten, Vesk View
// started as main() starts it, every message box recorded.
class AnalyserFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VESKDLL_TRAFFIC", "off", 1);
        ForgetDeviceSettings();
        VeskSim_Reset();
        app = std::make_unique<CVeskApp>();
        ASSERT_TRUE(app->InitInstance(Arguments()));
        frame = app->MainFrame();
        doc = app->Document();
        view = app->View();
        bar = frame->m_wndControlBar;
    }

    void TearDown() override {
        if (frame != nullptr) {
            frame->close();
        }
        app.reset();
        unsetenv("VESKDLL_DEVICES");
        VeskSim_Reset();
    }

    // The program's arguments; none unless a test says otherwise.
    virtual QStringList Arguments() const { return {}; }

    // A fresh set of `count` simulated devices.
    static void AttachDevices(int count) {
        setenv("VESKDLL_DEVICES", std::to_string(count).c_str(), 1);
        VeskSim_Reset();
    }

    // The control bar hands itself to the document shortly after start.
    void WaitForBar() {
        ASSERT_TRUE(ProcessUntil([&] { return doc->GetBarDlg() == bar; }));
    }

    // "Connect" on the bar: the connection dialog it shows, listing the devices.
    CConnectDlg* ClickConnect() {
        bar->m_btnConnect->click();
        return bar->m_pConnectDlg;
    }

    // Connects through the dialog to the device of combo line `line`, with OK.
    void ConnectThroughDialog(int line = 0) {
        CConnectDlg* dialog = ClickConnect();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        dialog->m_deviceCombo->setCurrentIndex(line);
        dialog->control<QPushButton>(1)->click();
        ASSERT_TRUE(frame->IsConnected());
    }

    // Frames from another node of the open device's bus, until the store holds them all.
    void InjectFrames(
        uint32_t count, uint32_t (*idOf)(uint32_t) = [](uint32_t n) { return 0x100 + n; }) {
        const uint32_t target = doc->GetFrameCount() + count;
        for (uint32_t n = 0; n < count; ++n) {
            ASSERT_EQ(VeskSim_InjectFrame(0, Frame(idOf(n))), 0);
        }
        ASSERT_TRUE(ProcessUntil([&] { return doc->GetFrameCount() == target; }))
            << doc->GetFrameCount() << " of " << target;
    }

    // Opens device 0 and starts it, as the connection dialog does on OK.
    void Connect() {
        ASSERT_EQ(VeskDLL::OpenDevice(0), 0);
        char instance[50] = {};
        VeskDLL::GetDeviceInstanceId(0, instance, sizeof instance);
        frame->m_deviceInstanceId = QString::fromLocal8Bit(instance);
        frame->SetStatusFlags(STATUS_CONNECTED, 1);
        VeskDLL::StartDevice(1);
    }

    // Whether the bar's page-count edit shows `text` on one line that lies whole inside the part
    // of the edit that is seen.
    ::testing::AssertionResult PageCountShowsWhole(const QString& text) const {
        QPlainTextEdit* edit = bar->m_edPageCount;
        edit->ensurePolished();
        if (edit->toPlainText() != text) {
            return ::testing::AssertionFailure() << "shows " << edit->toPlainText().toStdString();
        }
        QTextCursor start(edit->document());
        QTextCursor end(edit->document());
        end.movePosition(QTextCursor::End);
        const QRect first = edit->cursorRect(start);
        const QRect last = edit->cursorRect(end);
        const QRect seen = edit->viewport()->rect();
        if (first.top() != last.top() || !seen.contains(first) || !seen.contains(last)) {
            return ::testing::AssertionFailure()
                   << text.toStdString() << " from (" << first.x() << "," << first.y() << ") to ("
                   << last.x() << "," << last.y() << ") in " << seen.width() << "x"
                   << seen.height();
        }
        return ::testing::AssertionSuccess();
    }

    static CanFrameRecord Frame(uint32_t id, uint8_t kind = FRAME_KIND_VALID, uint8_t dlc = 2) {
        return MakeRecord(kind, id, {1, 2, 3, 4, 5, 6, 7, 8}, dlc);
    }

    // The document's lists, and its row k as the view's row.
    CVeskDocProbe Probe() const { return CVeskDocProbe(*doc); }
    CListSquare* Row(size_t k) const { return dynamic_cast<CListSquare*>(Probe().Rows()[k].get()); }
    size_t RowListSize() const { return Probe().Rows().size(); }
    const CAN_Packet& LastFrame() const { return *Probe().Frames().back(); }

    platform::MessageBoxRecorder boxes;
    std::unique_ptr<CVeskApp> app;
    CMainFrame* frame = nullptr;
    CVeskDoc* doc = nullptr;
    CVeskView* view = nullptr;
    CBarDlg* bar = nullptr;
};

} // namespace vesk::test
