#pragma once

#include "analyser/DeferredDisplay.h"
#include "analyser/capture/CVeskDoc.h"
#include "analyser/capture/MainFrameLink.h"
#include "analyser/device/ConnectionLink.h"
#include "analyser/views/CVeskView.h"
#include "platform/notify/DeviceNotificationRegistration.h"
#include "platform/progress/ProgressControl.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class CBarDlg;
class CErrorViewDlg;
class CExerciserDlg;
class CRxWnd;

namespace platform {
class DeviceNotificationService;
class MenuBuilder;
class StatusBar;
} // namespace platform

// Tells the status thread to keep running; cleared when the frame closes.
extern std::atomic<uint8_t> g_statusThreadRunning;

// The main window: status bar, control bar, receive window, status icon and its thread, device
// arrival and removal, and the order in which everything is taken down.
class CMainFrame : public QMainWindow, public MainFrameLink, public ConnectionLink {
    Q_OBJECT
public:
    // The status-flags values with an icon of their own (STATUS_* bits); any other value shows
    // the idle icon.
    enum class StatusIconCase : uint8_t {
        Disconnected = 0,
        Received = STATUS_CONNECTED | STATUS_RX_ACTIVITY,
        Transmitted = STATUS_CONNECTED | STATUS_TX_ACTIVITY,
        ReceivedAndTransmitted = STATUS_CONNECTED | STATUS_RX_ACTIVITY | STATUS_TX_ACTIVITY,
        BusError = STATUS_CONNECTED | STATUS_BUS_ERROR,
        BusErrorReceived = STATUS_CONNECTED | STATUS_BUS_ERROR | STATUS_RX_ACTIVITY,
        BusErrorTransmitted = STATUS_CONNECTED | STATUS_BUS_ERROR | STATUS_TX_ACTIVITY,
        BusErrorReceivedAndTransmitted =
            STATUS_CONNECTED | STATUS_BUS_ERROR | STATUS_RX_ACTIVITY | STATUS_TX_ACTIVITY,
    };

    // `notifications` delivers device-interface arrivals and removals; it outlives the frame.
    explicit CMainFrame(platform::DeviceNotificationService* notifications);
    ~CMainFrame() override;

    // Builds the frame's parts in their order; -1 when the status bar cannot be made.
    int OnCreate();
    // The document and view the frame shows (its active document and view).
    void SetActiveDocument(CVeskDoc* doc) { m_doc = doc; }
    void SetActiveView(CVeskView* view);
    CVeskDoc* GetActiveDocument() const override { return m_doc; }
    CVeskView* GetActiveView() const override { return m_view; }
    QWidget* MainWindow() override { return this; }

    bool IsConnected() const override;
    void SetStatusFlags(uint8_t mask, uint8_t set) override;
    uint8_t StatusFlags() const { return m_statusFlags.load(); }
    void SetStoreProgress(int position) override;
    void RefreshErrorView() override;
    void SetDeviceTexts(const QString& instanceId, const QString& serial) override;
    platform::StatusBar* GetStatusPanes() const override { return m_wndStatusBar; }
    void Disconnect();
    void UpdateConnectionUI() override;
    void BeginRxBatch() override { m_display.Begin(); }
    void EndRxBatch(bool frameShown) override { m_display.End(frameShown); }
    // Where the frame and its bar write what a batch changes.
    DeferredDisplay& Display() { return m_display; }

    // Handlers, named as the window messages and commands they stand for.
    int OnUpdateStatusIcon(uint8_t value);
    void OnSize();
    void OnClose();
    void OnExerciser();
    void OnDeviceArrival(const QString& path);
    void OnDeviceRemoval(const QString& path);
    // A double-click on the status bar at `pos` (its own coordinates).
    void OnStatusBarDoubleClick(QPoint pos);

    // The menu built from menu 128, with its command routing.
    platform::MenuBuilder* Menu() const { return m_menu; }

    // The size a new main window opens at: three quarters of the desktop's free area, as the
    // desktop's default placement gives it, but never below the minimum tracking size.
    static QSize DefaultSize(const QRect& available);

    // The icon resource id for a whole status-flags value.
    static int StatusIconId(uint8_t value);
    // The removal rule: 9 characters from index 26 of the path, "&" as "A", upper case.
    static QString InstanceIdFromPath(const QString& path);

    platform::StatusBar* m_wndStatusBar = nullptr;
    CBarDlg* m_wndControlBar = nullptr;
    CRxWnd* m_pRxWnd = nullptr;
    platform::ProgressControl* m_wndProgress = nullptr;
    QString m_deviceInstanceId;
    // The error status dialog opened last from the status bar; replaced while it is hidden.
    QPointer<CErrorViewDlg> m_pErrorDlg;
    QString m_deviceSerial;
    QIcon m_hStatusIcon;
    int m_statusIconId = 0; // resource id of m_hStatusIcon
    std::atomic<uint8_t> m_statusFlags{0};
    // The exerciser of the menu command; at most one exists. Closed and retired at disconnection
    // and exit, visible or not, while the device can still hear its slots stop.
    QPointer<CExerciserDlg> m_pExerciserDlg;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateStatusBar();
    void CreateProgress();
    void CreateControlBar();
    void CreateReceiveWindow();
    void CreateStatusIcon();
    void StartStatusThread();
    void StopStatusThread();
    void RegisterDeviceNotifications();
    void CreateMenu();
    void OnCommand(int id);
    void OnUpdateCommand(int id, QAction* action);
    void OnAppAbout();
    void PlaceProgress();
    // Stops the exerciser's periodic slots, then hides it and deletes it once none of its
    // handlers runs.
    void CloseExerciser();
    void StatusThreadProc();

    DeferredDisplay m_display;
    platform::DeviceNotificationService* m_notifications;
    platform::DeviceNotificationRegistration m_deviceNotification;
    platform::MenuBuilder* m_menu = nullptr;
    CVeskDoc* m_doc = nullptr;
    CVeskView* m_view = nullptr;
    QWidget* m_clientArea = nullptr; // the control bar above the view
    std::thread m_statusThread;
    std::mutex m_statusStopMutex;
    std::condition_variable m_statusStop;
    bool m_closed = false;
};
