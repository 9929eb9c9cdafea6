#pragma once
// What the benchmarks of Vesk View share: the user-interface thread's processor time, waiting as
// the program runs, connecting as a person would, and private device folders for the run.
#include "analyser/CBarDlg.h"
#include "analyser/CMainFrame.h"
#include "analyser/CVeskApp.h"
#include "analyser/capture/CVeskDoc.h"
#include "analyser/device/CConnectDlg.h"
#include "analyser/views/CIconButton.h"
#include "support/ProcessUntil.h"
#include "veskdll/VeskSimControl.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

namespace vesk::bench {

// Processor time (user and system) of the calling thread so far, in seconds.
inline double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Waits as the program runs: in its event loop, which handles each event when it comes.
template <typename Condition> bool RunUntil(Condition condition, std::chrono::milliseconds limit) {
    return vesk::test::WaitUntil(condition, limit, vesk::test::RunEvents{});
}

// Starts the program as its command line would, with its main window at 1280 x 1000, and waits
// for the control bar. False without a main window.
inline bool StartProgram(CVeskApp& app) {
    if (!app.InitInstance({})) {
        return false;
    }
    app.MainFrame()->resize(1280, 1000);
    RunUntil([&] { return app.Document()->GetBarDlg() != nullptr; }, std::chrono::seconds(5));
    return true;
}

// "Connect" on the control bar, then OK in the connection dialog on the first device.
inline bool ConnectThroughTheBar(CVeskApp& app) {
    CBarDlg* bar = app.MainFrame()->m_wndControlBar;
    bar->m_btnConnect->click();
    if (!bar->m_pConnectDlg || !bar->m_pConnectDlg->isVisible()) {
        return false;
    }
    bar->m_pConnectDlg->control<QPushButton>(1)->click();
    return app.MainFrame()->IsConnected();
}

// Settings and lock folders of the run's own, inside `home`, so that the run leaves the user's
// simulated devices as they were; one device with `traffic` ("off", "demo", "full").
inline bool UsePrivateDevices(const QTemporaryDir& home, const char* traffic) {
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("config")), 1);
    if (VeskSim_SetLockFolder(qPrintable(home.filePath("locks"))) != VESK_STATUS_OK) {
        return false;
    }
    setenv("VESKDLL_TRAFFIC", traffic, 1);
    setenv("VESKDLL_DEVICES", "1", 1);
    VeskSim_Reset();
    return true;
}

} // namespace vesk::bench
