#pragma once

#include "platform/dialog/TemplateDialog.h"
#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceInterfaceNotification.h"
#include "platform/notify/DeviceNotificationRegistration.h"
#include "updater/CDfuDevice.h"
#include "updater/CHidDevice.h"
#include "updater/CRedirector.h"

#include <QFile>
#include <QIcon>
#include <QSize>
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace platform {
class DeviceNotificationService;
class HidBackend;
} // namespace platform

// The updater's main dialog (template 102): the attached interface devices in both modes, the
// Open/Close Device button, the image path with Browse, Update, the progress bar, the red power
// warning and the version line. It owns both device objects, the checksum tool's redirector and
// the update worker, and follows HID device arrivals and removals.
//
// Threads: every handler runs on the UI thread. The update worker runs the reconnection and the
// transfer; it never touches a widget but hands enabling, progress, the warning and its message
// boxes to the UI thread, in order. Closing the dialog (OnCancel, OnOK or destruction) stops and
// joins the worker and both device readers before the device objects go away.
class CVesk_DFU_UtilityDlg : public platform::TemplateDialog {
    Q_OBJECT

public:
    // The system's timings; tests and measurements shorten them before Create.
    static constexpr std::chrono::milliseconds kDefaultReplyTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultReconnectPause{10000};
    static constexpr std::chrono::milliseconds kDefaultBootLoaderTimeout{30000};
    static constexpr std::chrono::milliseconds kDefaultChecksumTimeout{60000};
    static constexpr std::chrono::milliseconds kDefaultStepPause{10};
    // The reconnection pause is made in this many steps, each with a progress step.
    static constexpr int kReconnectSteps = 20;
    static constexpr std::size_t kMaxListLines = 30;

    // `backend` and `notifications` must outlive the dialog.
    CVesk_DFU_UtilityDlg(platform::HidBackend& backend,
                         platform::DeviceNotificationService& notifications,
                         QWidget* parent = nullptr);
    ~CVesk_DFU_UtilityDlg() override;

    // Longest wait for each reply of the device and for the boot-loader object to open.
    void SetReplyTimeout(std::chrono::milliseconds timeout) { m_replyTimeout.store(timeout); }
    // Pause after the boot-loader device arrived, before it is opened.
    void SetReconnectPause(std::chrono::milliseconds pause);
    // Longest wait for the boot-loader device to arrive after the mode switch.
    void SetBootLoaderTimeout(std::chrono::milliseconds timeout) { m_bootLoaderTimeout = timeout; }
    // Longest run of the checksum tool.
    void SetChecksumTimeout(std::chrono::milliseconds timeout) { m_checksumTimeout = timeout; }
    // The pause before each step of the transfer and after each block.
    void SetStepPause(std::chrono::milliseconds pause) { m_stepPause.store(pause); }
    // The checksum tool's program (argument 0); "checksum" by default.
    void SetChecksumProgram(std::string program) { m_checksumProgram = std::move(program); }

    // For tests and measurements, UI thread: the device objects (null once the dialog has
    // closed) and the kind of the open device (0, MODE_NORMAL or MODE_DFU).
    const CDfuDevice* DfuDevice() const { return m_pDfuDevice.get(); }
    const CHidDevice* HidDevice() const { return m_pHidDevice.get(); }
    std::uint8_t OpenKind() const { return m_openKind; }

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct ListEntry {
        std::uint8_t kind = 0; // MODE_NORMAL or MODE_DFU
        std::uint8_t index = 0;
    };

    // Dialog handlers and device handling.
    void ConnectHandlers();
    void OnCtlColor(); // the warning's text in red
    void OnBnClickedClose();
    void OnBrowse();
    void OnOpenCloseDevice();
    void OnDeviceChange(const platform::DeviceInterfaceNotification& notification);
    void OnDeviceArrival();
    void OnDeviceRemoval();
    void RegisterForDeviceNotification();
    void ShowVersion();
    void FillDeviceList();
    void UpdateControls();
    std::uint8_t CloseOpenDevice();
    QSize WindowPixels(QSize designPixels) const;
    void ShutDown(bool reportCloseErrors);
    void CloseDevicesAtExit(bool reportCloseErrors);

    // The Update handler and what follows it on the UI thread.
    void OnUpdate();
    std::vector<std::string> ChecksumArguments() const;
    void EndChecking();
    void OnChecksumFinished(unsigned run);
    void OnChecksumTimeout();
    bool ReadImage();
    void SwitchOrTransfer();
    void OnBootLoaderTimeout();
    void ShowNetConnect();
    void RecordReconnected();
    void ShowCompletion(std::uint8_t location);

    // The update worker.
    void WorkerThreadProc(std::stop_token stop);
    void WaitForRequest(std::stop_token stop);
    bool Pause(std::stop_token stop, std::chrono::milliseconds pause);
    void PostReconnectRequest(std::uint8_t bootLoaderCount);
    void Reconnect(std::stop_token stop);
    void StartTransfer();
    void RunTransfer(std::stop_token stop);
    int UploadImage(std::stop_token stop);
    void EndWithTimeOut(std::stop_token stop, const QString& text);

    // Widget work, on the UI thread; PostToUi hands it over from the worker in order.
    void PostToUi(std::function<void()> work);
    void ProgressStep();
    void SetProgressPos(int position);
    void ShowWarning(bool visible);
    void ShowStop(const QString& text, const QString& caption);
    void ShowOpenError(std::uint8_t result);

    QIcon m_hIcon;
    QString m_path;
    QLineEdit* m_pathEdit = nullptr;
    QProgressBar* m_progress = nullptr;
    platform::DeviceClassGuid m_hidClassGuid;
    QFile m_imageFile;
    std::unique_ptr<CDfuDevice> m_pDfuDevice;
    std::unique_ptr<CHidDevice> m_pHidDevice;
    QPushButton* m_updateButton = nullptr;
    QString m_warning;
    QLabel* m_warningStatic = nullptr;
    CRedirector m_redirector;
    QComboBox* m_deviceList = nullptr;
    std::atomic<bool> m_transferRequest{false};
    std::uint8_t m_openKind = 0;
    int m_mode = 0;
    std::array<ListEntry, kMaxListLines> m_listEntries{};
    int m_lineCount = 0;
    QPushButton* m_openCloseButton = nullptr;
    bool m_closeOnRemoval = false;
    QString m_version;
    std::atomic<std::uint8_t> m_reconnectRequest{0};
    bool m_waitingForBootLoader = false;
    std::uint8_t m_progressStep = 0;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_closeButton = nullptr;

    platform::HidBackend& m_backend;
    platform::DeviceNotificationService& m_notifications;
    platform::DeviceNotificationRegistration m_notification;
    bool m_shutDown = false;

    std::atomic<std::chrono::milliseconds> m_replyTimeout{kDefaultReplyTimeout};
    std::atomic<std::chrono::milliseconds> m_reconnectStepPause{kDefaultReconnectPause /
                                                                kReconnectSteps};
    std::atomic<std::chrono::milliseconds> m_stepPause{kDefaultStepPause};
    std::chrono::milliseconds m_bootLoaderTimeout = kDefaultBootLoaderTimeout;
    std::chrono::milliseconds m_checksumTimeout = kDefaultChecksumTimeout;
    std::string m_checksumProgram = "checksum";
    unsigned m_checksumRun = 0; // tells a finished run from one that was given up
    // Set while the tool checks m_checkedPath, taken with the open kind when Update was pressed.
    bool m_checking = false;
    QString m_checkedPath;
    std::uint8_t m_checkedOpenKind = 0;
    QTimer* m_checksumTimer = nullptr;
    QTimer* m_bootLoaderTimer = nullptr;

    // The worker sleeps on it between requests and in its pauses; requests are set under it.
    std::mutex m_requestMutex;
    std::condition_variable_any m_requestPosted;
    std::unique_ptr<std::jthread> m_pWorker; // last: stopped and joined before the rest goes
};
