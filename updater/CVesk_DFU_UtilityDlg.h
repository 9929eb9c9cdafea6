#pragma once

#include "platform/dialog/TemplateDialog.h"
#include "platform/notify/DeviceClassGuid.h"
#include "platform/notify/DeviceInterfaceNotification.h"
#include "platform/notify/DeviceNotificationRegistration.h"
#include "updater/CDfuDevice.h"
#include "updater/CHidDevice.h"
#include "updater/ChecksumRun.h"
#include "updater/FirmwareTransfer.h"
#include "updater/TransferObserver.h"

#include <QFile>
#include <QIcon>
#include <QSize>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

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
// warning and the version line. It owns both device objects, the checksum run and the firmware
// transfer with its worker, and follows HID device arrivals and removals. Its handlers call into
// the checksum run and the transfer, and it shows what they report.
//
// Threads: every handler runs on the UI thread, and so do the transfer's reports (it observes
// the transfer); every device write of an update is the worker's. While a transfer runs, the
// user cannot close the dialog (OnCancel and OnOK are refused, as the disabled Close button
// says). Closing it (OnCancel, OnOK or destruction) stops and joins the worker and both device
// readers before the device objects go away.
class CVesk_DFU_UtilityDlg : public platform::TemplateDialog, private TransferObserver {
    Q_OBJECT

public:
    // The system's timings (the others are the transfer's and the checksum run's); tests and
    // measurements shorten them.
    static constexpr std::chrono::milliseconds kDefaultReconnectPause =
        FirmwareTransfer::kDefaultReconnectPause;
    static constexpr std::chrono::milliseconds kDefaultBootLoaderTimeout{30000};
    static constexpr std::size_t kMaxListLines = 30;

    // `backend` and `notifications` must outlive the dialog.
    CVesk_DFU_UtilityDlg(platform::HidBackend& backend,
                         platform::DeviceNotificationService& notifications,
                         QWidget* parent = nullptr);
    ~CVesk_DFU_UtilityDlg() override;

    // Longest wait for each reply of the device and for the boot-loader object to open.
    void SetReplyTimeout(std::chrono::milliseconds timeout) { m_transfer.SetReplyTimeout(timeout); }
    // Pause after the boot-loader device arrived, before it is opened.
    void SetReconnectPause(std::chrono::milliseconds pause) { m_transfer.SetReconnectPause(pause); }
    // Longest wait for the boot-loader device to arrive after the mode switch.
    void SetBootLoaderTimeout(std::chrono::milliseconds timeout) { m_bootLoaderTimeout = timeout; }
    // Longest run of the checksum tool.
    void SetChecksumTimeout(std::chrono::milliseconds timeout) { m_checksum.SetTimeout(timeout); }
    // The pause before each step of the transfer and after each block.
    void SetStepPause(std::chrono::milliseconds pause) { m_transfer.SetStepPause(pause); }
    // The checksum tool's program (argument 0); "checksum" by default.
    void SetChecksumProgram(std::string program) { m_checksum.SetProgram(std::move(program)); }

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
    void FitDropDownToLines();
    void UpdateControls();
    void KeepUnseenControlsOutOfFocus();
    // The device object of m_openKind; null when none is open.
    CHidDeviceBase* OpenDevice();
    std::uint8_t CloseOpenDevice();
    // Closes the open device once its interface has left, as after a restart.
    void CloseOpenDeviceIfGone();
    // From the transfer's start until the last box of the update is closed.
    bool TransferRuns() const;
    QSize WindowPixels(QSize designPixels) const;
    void ShutDown(bool reportCloseErrors);
    void CloseDevicesAtExit(bool reportCloseErrors);

    // The Update handler and what follows it on the UI thread.
    void OnUpdate();
    bool CheckImageFile();
    void EndChecking();
    void OnChecksumEnd(ChecksumRun::End end);
    void OnChecksumFinished();
    void OnChecksumTimeout();
    bool ReadImage();
    void ShowTooLarge();
    void SwitchOrTransfer();
    void EndBootLoaderWait();
    void ShowNetConnect();
    void RecordReconnected();
    void ShowCompletion(std::uint8_t location);
    void EndTransferBusy();

    // What the transfer reports.
    void OnModeReportWritten(std::uint8_t mode, bool written) override;
    void OnProgressStep() override { ProgressStep(); }
    void OnProgressPos(int position) override { SetProgressPos(position); }
    void OnShowWarning(bool visible) override { ShowWarning(visible); }
    void OnReconnectWaiting() override;
    void OnReconnectFailed() override { ShowNetConnect(); }
    void OnReconnected() override { RecordReconnected(); }
    void OnTransferRunning() override;
    void OnTimeOut(const QString& text) override;
    void OnCompleted(std::uint8_t location) override { ShowCompletion(location); }

    // Widget work.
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
    ChecksumRun m_checksum; // the tool's run through its redirector
    QComboBox* m_deviceList = nullptr;
    std::uint8_t m_openKind = 0;
    int m_mode = 0;
    std::array<ListEntry, kMaxListLines> m_listEntries{};
    int m_lineCount = 0;
    QPushButton* m_openCloseButton = nullptr;
    bool m_closeOnRemoval = false;
    QString m_version;
    bool m_waitingForBootLoader = false;
    std::uint8_t m_progressStep = 0;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_closeButton = nullptr;

    platform::HidBackend& m_backend;
    platform::DeviceNotificationService& m_notifications;
    platform::DeviceNotificationRegistration m_notification;
    bool m_shutDown = false;

    std::chrono::milliseconds m_bootLoaderTimeout = kDefaultBootLoaderTimeout;
    // The open kind when Update was pressed, while the tool checks the file.
    std::uint8_t m_checkedOpenKind = 0;
    QTimer* m_bootLoaderTimer = nullptr;
    // The serial number of the device that switches into its boot-loader mode: only that device
    // may get the image.
    QString m_switchingSerialNumber;
    // Set when the transfer starts, cleared once the last box of the update is closed: the
    // device object's busy flag ends when the box is posted.
    bool m_transferBusy = false;

    // The update worker and its protocol; stopped and joined before the device objects go.
    FirmwareTransfer m_transfer{*this};
};
