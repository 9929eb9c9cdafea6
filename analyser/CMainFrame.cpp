/*
 * Builds the main window's parts, routes menu commands to the document and view, and keeps the
 * connection state. That state lives in one atomic flags byte, which a background thread samples
 * every 100 ms; it posts changes to the user-interface thread, which alone touches the widgets.
 * Device arrivals open the connection dialog, and removal of the device in use ends in Disconnect.
 * OnCreate has to run before SetActiveView, and OnClose takes the parts down in a fixed order.
 */
#include "analyser/CMainFrame.h"

#include "analyser/CAboutDlg.h"
#include "analyser/CBarDlg.h"
#include "analyser/device/CErrorViewDlg.h"
#include "analyser/device/CRxWnd.h"
#include "analyser/device/DeviceLibrary.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/tools/CExerciserDlg.h"
#include "platform/dialog/MessageBox.h"
#include "platform/menu/MenuBuilder.h"
#include "platform/notify/DeviceNotificationService.h"
#include "platform/statusbar/StatusBar.h"
#include "resources/ResourceIcons.h"
#include "resources/analyser/AnalyserIds.h"
#include "resources/analyser/AnalyserResources.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <chrono>

// Global rather than per frame, so it serves one running frame at a time.
std::atomic<uint8_t> g_statusThreadRunning{0};

namespace {
constexpr int kProgressId = 316;
constexpr int kProgressRange = 2500; // 50,000 frames / 20
constexpr int kIconPane = 4;
constexpr int kProgressPane = 3;
constexpr QSize kMinimumSize(1030, 500);
// Differs from kStatusIconSize, so the size test in OnUpdateStatusIcon lets the first update paint
// even if the icon id has not changed.
constexpr QSize kStartIconSize(15, 15);
constexpr QSize kStatusIconSize(17, 15);
constexpr auto kStatusPeriod = std::chrono::milliseconds(100);

} // namespace

CMainFrame::CMainFrame(platform::DeviceNotificationService* notifications)
    : m_notifications(notifications) {
    setMinimumSize(kMinimumSize);
    if (const QScreen* desktop = screen()) {
        resize(DefaultSize(desktop->availableGeometry()));
    }
}

QSize CMainFrame::DefaultSize(const QRect& available) {
    // A free area of 1920 x 1040 gives 1440 x 780; 1280 x 720 gives 960 x 540, widened to 1030 x
    // 540 because each side is raised to its minimum separately.
    return (available.size() * 3 / 4).expandedTo(kMinimumSize);
}

CMainFrame::~CMainFrame() {
    // Covers a frame destroyed without OnClose: the thread uses this object, and destroying a
    // std::thread that is still joinable terminates the program.
    StopStatusThread();
}

// The order matters: the progress control is a child of the status bar, the first icon has to be
// in place before the thread can post another, and the arrival handler uses the control bar, so
// notifications come last.
int CMainFrame::OnCreate() {
    CreateMenu();
    CreateStatusBar();
    if (m_wndStatusBar == nullptr) {
        return -1;
    }
    CreateProgress();
    CreateControlBar();
    CreateReceiveWindow();
    CreateStatusIcon();
    StartStatusThread();
    RegisterDeviceNotifications();
    return 0;
}

void CMainFrame::CreateMenu() {
    m_menu = new platform::MenuBuilder(
        resources::AnalyserMenu(), menuBar(), [this](int id) { OnCommand(id); },
        [this](int id, QAction* action) { OnUpdateCommand(id, action); });
}

void CMainFrame::CreateStatusBar() {
    auto* bar = new platform::StatusBar(this);
    setStatusBar(bar);
    m_wndStatusBar = bar;
    connect(bar, &platform::StatusBar::doubleClicked, this,
            [this](QPoint pos) { OnStatusBarDoubleClick(pos); });
    // The progress control merely lies over its pane and is not part of the pane layout, so it has
    // to be moved after every layout.
    connect(bar, &platform::StatusBar::panesLaidOut, this, [this] { PlaceProgress(); });

    bar->SetIndicators({1, 2, 3, 4, 5});
    const int widths[] = {50, 200, 50, 100, 50};
    // Pane index i gets id i + 1 and string i + 1: the progress pane, index 3, has id 4 and width
    // 100.
    for (int i = 0; i < 5; ++i) {
        bar->SetPaneInfo(i, i + 1, platform::StatusBar::kStretch, widths[i]);
        bar->SetPaneText(i, resources::AnalyserString(i + 1));
    }
}

void CMainFrame::CreateProgress() {
    m_wndProgress = new platform::ProgressControl(m_wndStatusBar);
    m_wndProgress->setObjectName(QStringLiteral("progress%1").arg(kProgressId));
    m_wndProgress->setRange(0, kProgressRange);
    m_wndProgress->setValue(0);
    PlaceProgress();
    m_wndProgress->show();
}

void CMainFrame::CreateControlBar() {
    // Fixed along the top of the client area, under the menu; the view fills the rest.
    m_clientArea = new QWidget(this);
    auto* layout = new QVBoxLayout(m_clientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_wndControlBar = new CBarDlg(*this);
    // Starts the bar's one-shot 100 ms timer, which hands the bar to the active document.
    // SetActiveDocument has to be called before it fires, since the timer stops even when there is
    // no document.
    m_wndControlBar->Create();
    layout->addWidget(m_wndControlBar);
    setCentralWidget(m_clientArea);
}

void CMainFrame::CreateReceiveWindow() {
    m_pRxWnd = new CRxWnd(*this, this);
    m_pRxWnd->show();
    m_pRxWnd->Register();
}

void CMainFrame::CreateStatusIcon() {
    m_statusIconId = StatusIconId(0);
    m_hStatusIcon = resources::LoadIcon(m_statusIconId);
    m_wndStatusBar->SetPaneIcon(kIconPane, m_hStatusIcon, kStartIconSize);
    m_wndStatusBar->SetPaneTip(kIconPane, QStringLiteral("Error Detection"));
}

void CMainFrame::RegisterDeviceNotifications() {
    // Without a service the frame still works, but connecting is then left to the bar's button.
    if (m_notifications == nullptr) {
        return;
    }
    m_deviceNotification = m_notifications->Register(
        DeviceLibrary::InterfaceClass(), this,
        [this](const platform::DeviceInterfaceNotification& notification) {
            if (notification.change == platform::DeviceChange::Arrival) {
                OnDeviceArrival(notification.devicePath);
            } else {
                OnDeviceRemoval(notification.devicePath);
            }
        });
}

void CMainFrame::SetActiveView(CVeskView* view) {
    m_view = view;
    // Needs the client area made in OnCreate. The layout places the view below the control bar and
    // makes it a child of the client area.
    m_clientArea->layout()->addWidget(view);
    if (m_pRxWnd != nullptr) {
        m_pRxWnd->lower();
    }
}

// Status thread -------------------------------------------------------------------------------

void CMainFrame::StartStatusThread() {
    // Set before the thread starts, or its loop could read 0 and end at once.
    g_statusThreadRunning = 1;
    m_statusThread = std::thread([this] { StatusThreadProc(); });
}

void CMainFrame::StopStatusThread() {
    {
        // Clearing the flag under the mutex keeps the change from falling between the thread's
        // test and its wait. The notification would then be missed and the join held up for the
        // rest of the 100 ms period.
        std::lock_guard lock(m_statusStopMutex);
        g_statusThreadRunning = 0;
    }
    m_statusStop.notify_all();
    // OnClose and the destructor both come here; the second call finds nothing to join.
    if (m_statusThread.joinable()) {
        m_statusThread.join();
    }
}

void CMainFrame::StatusThreadProc() {
    constexpr uint8_t kActivity = STATUS_RX_ACTIVITY | STATUS_TX_ACTIVITY;
    // Zero matches the disconnected icon that CreateStatusIcon has already shown, so nothing is
    // posted until a flag is set.
    uint8_t lastSent = 0;
    std::unique_lock lock(m_statusStopMutex);
    while (g_statusThreadRunning != 0) {
        // Releases the mutex while waiting, so StopStatusThread can take it; the predicate also
        // filters out spurious wake-ups.
        m_statusStop.wait_for(lock, kStatusPeriod, [] { return g_statusThreadRunning == 0; });
        if (g_statusThreadRunning == 0) {
            break;
        }
        const uint8_t value = m_statusFlags.load();
        // Activity bits count as news every time: frames that come back between the icon
        // update and this pass would otherwise leave the arrow standing after the bus went quiet.
        if (value != lastSent || (value & kActivity) != 0) {
            // The value is captured by copy, so the icon shows the flags as sampled here even if
            // they change before the posted call runs.
            lastSent = value;
            // Posted, not waited for: the thread never blocks on the user-interface thread.
            QMetaObject::invokeMethod(
                this, [this, value] { OnUpdateStatusIcon(value); }, Qt::QueuedConnection);
        }
    }
}

int CMainFrame::StatusIconId(uint8_t value) {
    using namespace resources;
    // Compares the whole byte, not single bits. Connected with no other bit set matches no case
    // and gets the idle icon, as does an error bit without the connected bit.
    switch (static_cast<StatusIconCase>(value)) {
    case StatusIconCase::Disconnected:
        return IDI_STATUS_DISCONNECTED;
    case StatusIconCase::Received:
        return IDI_STATUS_RX;
    case StatusIconCase::Transmitted:
        return IDI_STATUS_TX;
    case StatusIconCase::ReceivedAndTransmitted:
        return IDI_STATUS_RX_TX;
    case StatusIconCase::BusError:
        return IDI_STATUS_ERROR;
    case StatusIconCase::BusErrorReceived:
        return IDI_STATUS_ERROR_RX;
    case StatusIconCase::BusErrorTransmitted:
        return IDI_STATUS_ERROR_TX;
    case StatusIconCase::BusErrorReceivedAndTransmitted:
        return IDI_STATUS_ERROR_RX_TX;
    default:
        return IDI_STATUS_IDLE;
    }
}

int CMainFrame::OnUpdateStatusIcon(uint8_t value) {
    const int id = StatusIconId(value);
    // Done before the early return, so activity is used up even when the icon stays the same.
    // After a lone received frame, the next pass reads only the connected bit, sees a change and
    // posts the idle icon.
    SetStatusFlags(STATUS_RX_ACTIVITY | STATUS_TX_ACTIVITY, 0);
    // A busy bus sends the same icon ten times a second: only a new one is loaded and painted.
    if (id == m_statusIconId && m_wndStatusBar->PaneIconSize(kIconPane) == kStatusIconSize) {
        return 0;
    }
    m_statusIconId = id;
    m_hStatusIcon = resources::LoadIcon(m_statusIconId);
    m_wndStatusBar->SetPaneIcon(kIconPane, m_hStatusIcon, kStatusIconSize);
    return 0;
}

// Connection state ----------------------------------------------------------------------------

bool CMainFrame::IsConnected() const {
    return (m_statusFlags.load() & STATUS_CONNECTED) != 0;
}

// `set` is a switch, not a bit pattern: nonzero raises every bit of `mask`, zero clears them all.
// The atomic operations leave the other bits intact when threads write at the same time.
void CMainFrame::SetStatusFlags(uint8_t mask, uint8_t set) {
    if (set != 0) {
        m_statusFlags.fetch_or(mask);
    } else {
        m_statusFlags.fetch_and(static_cast<uint8_t>(~mask));
    }
}

void CMainFrame::SetStoreProgress(int position) {
    // The write may run later, at the end of a batch, so the position is copied and the control
    // tested only when it runs. The position counts in steps of the 0 to 2500 range, not in
    // frames.
    m_display.Write(DeferredDisplay::STORE_PROGRESS, [this, position] {
        // The control repaints only the pixels that change, with the window's next paint.
        if (m_wndProgress != nullptr) {
            m_wndProgress->setValue(position);
        }
    });
}

void CMainFrame::RefreshErrorView() {
    if (m_pErrorDlg && m_pErrorDlg->isVisible() && m_doc != nullptr) {
        m_pErrorDlg->UpdateErrorStatus(m_doc->GetBusStatus());
    }
}

void CMainFrame::SetDeviceTexts(const QString& instanceId, const QString& serial) {
    // Has to be in the form InstanceIdFromPath produces, or OnDeviceRemoval will not recognise the
    // device.
    m_deviceInstanceId = instanceId;
    m_deviceSerial = serial;
}

void CMainFrame::Disconnect() {
    // With the id empty, a further removal notice for the same device is ignored and shows no
    // second message.
    m_deviceInstanceId.clear();
    // Before CloseDevice: a closed device no longer hears its slots stop and goes on sending.
    CloseExerciser();
    if (IsConnected()) {
        DeviceLibrary::CloseDevice();
    }
    // Drops the activity and error bits too, and has to precede UpdateConnectionUI, which reads
    // the connected bit.
    m_statusFlags = 0;
    // A setup dialog belongs to the device it was opened for.
    if (m_wndControlBar != nullptr) {
        m_wndControlBar->CloseSetupDlg();
    }
    UpdateConnectionUI();
}

void CMainFrame::CloseExerciser() {
    CExerciserDlg* dialog = m_pExerciserDlg;
    if (dialog == nullptr) {
        return;
    }
    // Cleared before the dialog is closed, so a nested call finds no exerciser and returns.
    m_pExerciserDlg = nullptr;
    dialog->OnClose();
    dialog->DestroyWhenIdle();
}

void CMainFrame::UpdateConnectionUI() {
    const bool connected = IsConnected();
    if (m_wndControlBar != nullptr) {
        m_wndControlBar->GetDlgItem(CBarDlg::IDC_CONNECT)->setEnabled(!connected);
        m_wndControlBar->GetDlgItem(CBarDlg::IDC_DISCONNECT)->setEnabled(connected);
        m_wndControlBar->GetDlgItem(CBarDlg::IDC_SETUP)->setEnabled(connected);
    }
    if (connected) {
        return;
    }
    // Only on disconnection do panes 0 to 2 go back to their initial strings 1 to 3; while
    // connected their texts are left alone.
    for (int pane = 0; pane < 3; ++pane) {
        m_wndStatusBar->SetPaneText(pane, resources::AnalyserString(pane + 1));
    }
    m_wndStatusBar->repaint();
}

// Device arrival and removal ------------------------------------------------------------------

QString CMainFrame::InstanceIdFromPath(const QString& path) {
    // The text "6&1a2b3c4" at index 26 becomes "6A1A2B3C4". A path of 26 characters or fewer gives
    // an empty text, which matches no kept id.
    return path.mid(26, 9).replace(QLatin1Char('&'), QLatin1Char('A')).toUpper();
}

void CMainFrame::OnDeviceArrival(const QString& /*path*/) {
    if (IsConnected()) {
        return;
    }
    // The path is not examined: any device the library counts is reason enough to open or refresh
    // the connection dialog.
    if (DeviceLibrary::CountDevices() > 0) {
        m_wndControlBar->OnConnect();
    }
}

void CMainFrame::OnDeviceRemoval(const QString& path) {
    // An empty kept text names no device: nothing was chosen since the last disconnection.
    if (m_deviceInstanceId.isEmpty() || InstanceIdFromPath(path) != m_deviceInstanceId) {
        return;
    }
    // Comes before the message, so the device is closed and the buttons are updated by the time
    // the user reads it.
    Disconnect();
    ShowErrorBox(this, QStringLiteral("Device is disconnected"));
}

// Commands --------------------------------------------------------------------------------------

void CMainFrame::OnCommand(int id) {
    switch (id) {
    case resources::ID_APP_EXIT:
        // Goes through closeEvent, so the menu's exit and the window's close button share the same
        // shutdown.
        close();
        break;
    case resources::ID_APP_ABOUT:
        OnAppAbout();
        break;
    case resources::ID_FUNCTION_EXERCISER:
        OnExerciser();
        break;
    case resources::ID_FILE_OPEN_LOG:
        if (m_doc != nullptr) {
            m_doc->OnOpenLog();
        }
        break;
    case resources::ID_FILE_SAVE_AS:
        if (m_doc != nullptr) {
            m_doc->OnFileSaveAs();
        }
        break;
    case resources::ID_FUNCTION_SORT:
        if (m_view != nullptr) {
            m_view->OnSort();
        }
        break;
    case resources::ID_FUNCTION_FILTER:
        if (m_view != nullptr) {
            m_view->OnFilter();
        }
        break;
    default:
        break;
    }
}

void CMainFrame::OnUpdateCommand(int id, QAction* action) {
    switch (id) {
    case resources::ID_FUNCTION_EXERCISER:
        action->setEnabled(IsConnected());
        break;
    case resources::ID_FUNCTION_SORT:
    case resources::ID_FUNCTION_FILTER:
        // Sorting and filtering are offered only while disconnected, the exerciser only while
        // connected.
        action->setEnabled(!IsConnected());
        break;
    default:
        break;
    }
}

void CMainFrame::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CMainFrame::OnExerciser() {
    // A hidden exerciser whose slots run is the one to see again: a new one would read "Auto"
    // over running slots.
    if (m_pExerciserDlg && (m_pExerciserDlg->isVisible() || m_pExerciserDlg->HasRunningSlots())) {
        m_pExerciserDlg->show();
        m_pExerciserDlg->raise();
        m_pExerciserDlg->activateWindow();
        return;
    }
    if (m_pExerciserDlg) {
        // One of its handlers may still be running, so the old dialog deletes itself later while
        // the pointer moves on to the new one.
        m_pExerciserDlg->DestroyWhenIdle();
    }
    m_pExerciserDlg = new CExerciserDlg(this);
    m_pExerciserDlg->Create();
    m_pExerciserDlg->show();
}

void CMainFrame::OnStatusBarDoubleClick(QPoint pos) {
    // Everything right of the icon pane's left edge counts: with the edge at 800, x = 800 is
    // ignored and 801 opens the dialog.
    if (pos.x() <= m_wndStatusBar->GetItemRect(kIconPane).left()) {
        return;
    }
    if (m_pErrorDlg && m_pErrorDlg->isVisible()) {
        return;
    }
    if (m_pErrorDlg) {
        m_pErrorDlg->deleteLater();
    }
    m_pErrorDlg = new CErrorViewDlg(this);
    m_pErrorDlg->Create();
    m_pErrorDlg->show();
    if (m_doc != nullptr) {
        // Fills the new dialog at once; otherwise it would wait for the next RefreshErrorView.
        m_pErrorDlg->UpdateErrorStatus(m_doc->GetBusStatus());
    }
}

// Size and close --------------------------------------------------------------------------------

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    OnSize();
}

void CMainFrame::OnSize() {
    if (m_wndStatusBar != nullptr && height() > 90) {
        // Raises pane 0 from its initial width of 50 to 100. That can shift the later panes, so
        // the progress control is placed again afterwards.
        m_wndStatusBar->SetPaneInfo(0, 1, platform::StatusBar::kStretch, 100);
    }
    PlaceProgress();
}

void CMainFrame::PlaceProgress() {
    if (m_wndProgress != nullptr && m_wndStatusBar != nullptr) {
        m_wndProgress->setGeometry(m_wndStatusBar->GetItemRect(kProgressPane));
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    OnClose();
    event->accept();
}

void CMainFrame::OnClose() {
    if (m_closed) {
        return;
    }
    // Set before any teardown, so a repeated or nested close does not shut the library down twice.
    m_closed = true;
    // Before the library shuts down, after which the device no longer hears its slots stop.
    CloseExerciser();
    DeviceLibrary::Shutdown();
    if (m_pRxWnd != nullptr) {
        // Pending input goes before the store is emptied, so it cannot refill it.
        m_pRxWnd->DropPending();
    }
    if (m_view != nullptr) {
        // The detailed frame view shows a frame of the store that goes now.
        m_view->ClosePacketDlg();
    }
    if (m_doc != nullptr) {
        m_doc->ClearAll();
    }
    m_wndControlBar->OnDisconnect();
    // Comes after the disconnection; an icon update already posted may still run, which is
    // harmless while the status bar exists.
    StopStatusThread();
}
