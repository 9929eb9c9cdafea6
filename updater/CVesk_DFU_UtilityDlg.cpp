#include "updater/CVesk_DFU_UtilityDlg.h"

#include "common/CGlobalFunctions.h"
#include "platform/dialog/DataExchange.h"
#include "platform/dialog/DialogUnits.h"
#include "platform/dialog/FileDialog.h"
#include "platform/dialog/MessageBox.h"
#include "platform/notify/DeviceNotificationService.h"
#include "resources/updater/UpdaterIcon.h"
#include "resources/updater/UpdaterTemplates.h"
#include "updater/DfuImage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

using namespace resources;

namespace {

const QString kCaptionError = QStringLiteral("ERROR");
const QString kCaptionChecksum = QStringLiteral("ERROR-CheckSum");
const QString kCaptionFile = QStringLiteral("ERROR-File");

constexpr std::uint8_t kLocationReturnsToNormal = 0x01;

// The window's size limits in the pixels of the template font's design metrics: base units of 6
// by 13 pixels ("MS Shell Dlg", 8 points, 96 dots an inch).
const QSize kSmallestWindow(475, 200);
const QSize kLargestWindow(600, 300);
constexpr int kDesignBaseX = 6;
constexpr int kDesignBaseY = 13;

} // namespace

CVesk_DFU_UtilityDlg::CVesk_DFU_UtilityDlg(platform::HidBackend& backend,
                                           platform::DeviceNotificationService& notifications,
                                           QWidget* parent)
    : TemplateDialog(VeskDfuUtilityDialogTemplate(), parent), m_hIcon(UpdaterIcon()),
      m_hidClassGuid(platform::kHidInterfaceClassGuid), m_backend(backend),
      m_notifications(notifications), m_bootLoaderTimer(new QTimer(this)) {
    m_bootLoaderTimer->setSingleShot(true);
    m_checksum.SetEndHandler([this](ChecksumRun::End end) { OnChecksumEnd(end); });
    connect(m_bootLoaderTimer, &QTimer::timeout, this, [this] { EndBootLoaderWait(); });
}

CVesk_DFU_UtilityDlg::~CVesk_DFU_UtilityDlg() {
    ShutDown(false);
}

void CVesk_DFU_UtilityDlg::DoDataExchange(platform::DataExchange& dx) {
    TemplateDialog::DoDataExchange(dx);
    dx.Text(IDC_PATH, m_path);
    dx.Control(IDC_PATH, m_pathEdit);
    dx.Control(IDC_PROGRESS, m_progress);
    dx.Control(IDC_UPDATE, m_updateButton);
    dx.Text(IDC_WARNING, m_warning);
    dx.Control(IDC_WARNING, m_warningStatic);
    dx.Control(IDC_DEVICE_LIST, m_deviceList);
    dx.Radio(IDC_MODE_DFU, m_mode);
    dx.Control(IDC_OPEN_CLOSE_DEVICE, m_openCloseButton);
    dx.Text(IDC_VERSION, m_version);
    dx.Control(IDC_BROWSE, m_browseButton);
    dx.Control(IDC_CLOSE, m_closeButton);
}

bool CVesk_DFU_UtilityDlg::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    setWindowIcon(m_hIcon);
    m_openKind = 0;
    m_warning =
        QStringLiteral("Warning:\r\nDo not turn off the power during updating the firmware.");
    m_pDfuDevice = std::make_unique<CDfuDevice>(m_backend);
    m_pHidDevice = std::make_unique<CHidDevice>(m_backend);
    // The worker waits for requests on the device objects, so it starts once they are made.
    m_transfer.Start(*m_pDfuDevice, *m_pHidDevice);
    ShowVersion();
    UpdateData(false);
    OnCtlColor();
    ConnectHandlers();
    RegisterForDeviceNotification();
    FillDeviceList();
    UpdateControls();
    setMinimumSize(WindowPixels(kSmallestWindow));
    setMaximumSize(WindowPixels(kLargestWindow));
    resize(WindowPixels(kSmallestWindow));
    KeepUnseenControlsOutOfFocus();
    return true;
}

void CVesk_DFU_UtilityDlg::KeepUnseenControlsOutOfFocus() {
    // The radio pair and "Change Mode" lie below the lowest edge the window can reach: what the
    // user can never see, the keyboard must not reach either.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->geometry().top() >= maximumHeight()) {
            control->setFocusPolicy(Qt::NoFocus);
        }
    }
}

QSize CVesk_DFU_UtilityDlg::WindowPixels(QSize designPixels) const {
    // The sizes were made for the template font's metrics on the system it was drawn on; through
    // dialog units they keep the same controls inside the window and the same ones out of it.
    const platform::DialogUnits units(font());
    return {platform::DialogUnits::mulDiv(designPixels.width(), units.baseX(), kDesignBaseX),
            platform::DialogUnits::mulDiv(designPixels.height(), units.baseY(), kDesignBaseY)};
}

void CVesk_DFU_UtilityDlg::OnCtlColor() {
    QPalette palette = m_warningStatic->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_warningStatic->setPalette(palette);
}

void CVesk_DFU_UtilityDlg::ConnectHandlers() {
    connect(m_closeButton, &QPushButton::clicked, this, [this] { OnBnClickedClose(); });
    connect(m_browseButton, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_updateButton, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(m_openCloseButton, &QPushButton::clicked, this, [this] { OnOpenCloseDevice(); });
}

void CVesk_DFU_UtilityDlg::ShowVersion() {
    m_version = QStringLiteral("Version: %1").arg(CGlobalFunctions::GetFileVersion());
}

void CVesk_DFU_UtilityDlg::RegisterForDeviceNotification() {
    m_notification = m_notifications.Register(
        m_hidClassGuid, this, [this](const platform::DeviceInterfaceNotification& notification) {
            OnDeviceChange(notification);
        });
}

void CVesk_DFU_UtilityDlg::FillDeviceList() {
    const int normalCount = m_pHidDevice->Enumerate() & 0xFF;
    const int bootLoaderCount = m_pDfuDevice->Enumerate() & 0xFF;
    if (m_waitingForBootLoader) {
        ProgressStep();
        return;
    }
    m_lineCount = std::min<int>(normalCount + bootLoaderCount, kMaxListLines);
    m_deviceList->clear();
    for (int i = 0; i < m_lineCount; ++i) {
        const bool normal = i < normalCount;
        const int index = normal ? i : i - normalCount;
        const CHidDeviceBase& device =
            normal ? static_cast<const CHidDeviceBase&>(*m_pHidDevice) : *m_pDfuDevice;
        m_listEntries[static_cast<std::size_t>(i)] = {normal ? MODE_NORMAL : MODE_DFU,
                                                      static_cast<std::uint8_t>(index)};
        m_deviceList->addItem(device.ProductName(index) + QStringLiteral(": ") +
                              device.SerialNumber(index));
    }
    m_deviceList->setCurrentIndex(0);
    FitDropDownToLines();
}

void CVesk_DFU_UtilityDlg::FitDropDownToLines() {
    // The box is narrower than a long product name, and some styles make the drop-down only as
    // wide as the box.
    QAbstractItemView* view = m_deviceList->view();
    int widest = 0;
    for (int row = 0; row < m_deviceList->count(); ++row) {
        widest =
            std::max(widest, view->sizeHintForIndex(m_deviceList->model()->index(row, 0)).width());
    }
    const int scrollBar = m_deviceList->count() > m_deviceList->maxVisibleItems()
                              ? view->verticalScrollBar()->sizeHint().width()
                              : 0;
    view->setMinimumWidth(widest + 2 * view->frameWidth() + scrollBar);
}

void CVesk_DFU_UtilityDlg::UpdateControls() {
    UpdateData(true);
    if (m_openKind != 0) {
        m_updateButton->setEnabled(false);
        m_deviceList->setEnabled(false);
        m_openCloseButton->setEnabled(true);
        m_openCloseButton->setText(QStringLiteral("Close Device"));
        m_updateButton->setEnabled(!m_path.isEmpty());
    } else {
        m_updateButton->setEnabled(false);
        m_deviceList->setEnabled(true);
        m_openCloseButton->setEnabled(true);
        m_openCloseButton->setText(QStringLiteral("Open Device"));
    }
    m_openCloseButton->setEnabled(m_deviceList->count() >= 1);
    const bool busy = TransferRuns();
    // While the tool checks the file, neither the file nor the device may change under it.
    const bool checking = m_checksum.IsRunning();
    if (busy || checking) {
        m_openCloseButton->setEnabled(false);
        m_deviceList->setEnabled(false);
        m_updateButton->setEnabled(false);
    }
    m_browseButton->setEnabled(!busy && !checking);
    m_pathEdit->setEnabled(!checking);
    m_closeButton->setEnabled(!busy);
}

void CVesk_DFU_UtilityDlg::OnOpenCloseDevice() {
    if (m_openKind == 0) {
        const int line = m_deviceList->currentIndex();
        if (line >= 0 && line < m_lineCount) {
            const ListEntry entry = m_listEntries[static_cast<std::size_t>(line)];
            CHidDeviceBase& device = entry.kind == MODE_NORMAL
                                         ? static_cast<CHidDeviceBase&>(*m_pHidDevice)
                                         : *m_pDfuDevice;
            const std::uint8_t result = device.Open(entry.index);
            if (result != 0) {
                ShowOpenError(result);
            } else {
                m_openKind = entry.kind;
            }
        }
    } else {
        const std::uint8_t result = CloseOpenDevice();
        if (result != 0) {
            ShowOpenError(result);
        }
        m_openKind = 0;
    }
    UpdateControls();
}

CHidDeviceBase* CVesk_DFU_UtilityDlg::OpenDevice() {
    switch (m_openKind) {
    case MODE_NORMAL:
        return m_pHidDevice.get();
    case MODE_DFU:
        return m_pDfuDevice.get();
    default:
        return nullptr;
    }
}

std::uint8_t CVesk_DFU_UtilityDlg::CloseOpenDevice() {
    CHidDeviceBase* device = OpenDevice();
    return device != nullptr ? device->Close() : 0;
}

void CVesk_DFU_UtilityDlg::CloseOpenDeviceIfGone() {
    if (CHidDeviceBase* device = OpenDevice()) {
        device->Enumerate();
        if (device->IsOpenDeviceListed()) {
            return; // another interface left
        }
    }
    const std::uint8_t result = CloseOpenDevice();
    if (result != 0) {
        ShowOpenError(result);
    } else {
        m_openKind = 0;
    }
    m_closeOnRemoval = false;
}

bool CVesk_DFU_UtilityDlg::TransferRuns() const {
    return m_transferBusy || (m_pDfuDevice && m_pDfuDevice->IsBusy());
}

void CVesk_DFU_UtilityDlg::OnBrowse() {
    const QString path = platform::GetOpenFileName(
        nullptr, {},
        QStringLiteral("DFU file(*.HEX, *.BIN) | *.HEX;*.BIN;*.hex;*.bin |All File(s)(*.*)|*.*||"),
        QStringLiteral("*.axf"), QStringLiteral("DFU"));
    if (!path.isEmpty()) {
        m_path = path;
        UpdateData(false);
    }
    UpdateControls();
}

void CVesk_DFU_UtilityDlg::OnBnClickedClose() {
    OnCancel();
}

void CVesk_DFU_UtilityDlg::OnDeviceChange(
    const platform::DeviceInterfaceNotification& notification) {
    if (notification.change == platform::DeviceChange::Arrival) {
        OnDeviceArrival();
    } else {
        OnDeviceRemoval();
    }
    FillDeviceList();
    UpdateControls();
}

void CVesk_DFU_UtilityDlg::OnDeviceArrival() {
    FillDeviceList();
    if (!m_waitingForBootLoader) {
        return;
    }
    // Other interfaces, and other boot-loader devices (one left there by an earlier update),
    // may arrive while the device is away: only the device that switched ends the wait.
    if (m_pDfuDevice->FindSerialNumber(m_switchingSerialNumber) < 0) {
        return;
    }
    m_waitingForBootLoader = false;
    m_bootLoaderTimer->stop();
    ProgressStep();
    m_transfer.PostReconnectRequest(m_switchingSerialNumber);
}

void CVesk_DFU_UtilityDlg::OnDeviceRemoval() {
    if (m_closeOnRemoval) {
        CloseOpenDeviceIfGone();
    }
}

void CVesk_DFU_UtilityDlg::OnOK() {
    // Refused as the disabled Close button is: the device would be left half-written.
    if (TransferRuns()) {
        return;
    }
    ShutDown(true);
    TemplateDialog::OnOK();
}

void CVesk_DFU_UtilityDlg::OnCancel() {
    if (TransferRuns()) {
        return; // as OnOK
    }
    ShutDown(true);
    TemplateDialog::OnCancel();
}

void CVesk_DFU_UtilityDlg::ShutDown(bool reportCloseErrors) {
    if (m_shutDown) {
        return;
    }
    m_shutDown = true;
    m_notification.reset();
    m_bootLoaderTimer->stop();
    m_checksum.Stop();
    m_transfer.Stop(); // ends any wait or pause and joins the worker
    CloseDevicesAtExit(reportCloseErrors);
    m_pHidDevice.reset(); // each joins its reader
    m_pDfuDevice.reset();
}

void CVesk_DFU_UtilityDlg::CloseDevicesAtExit(bool reportCloseErrors) {
    for (CHidDeviceBase* device : {static_cast<CHidDeviceBase*>(m_pDfuDevice.get()),
                                   static_cast<CHidDeviceBase*>(m_pHidDevice.get())}) {
        if (device == nullptr || !device->IsOpen()) {
            continue;
        }
        const std::uint8_t result = device->Close();
        if (result != 0 && reportCloseErrors) {
            platform::MessageBox(this,
                                 QStringLiteral("Error code = %1").arg(result, 2, 10, QChar('0')),
                                 {}, platform::MsgIcon::Exclamation);
        }
    }
}

// ---- Update, UI thread ----

void CVesk_DFU_UtilityDlg::OnUpdate() {
    UpdateData(true);
    m_updateButton->setEnabled(false);
    m_progressStep = 0;
    // The dialog answers while the tool runs: what is read and where it goes are fixed now.
    m_checkedOpenKind = m_openKind;
    if (!CheckImageFile()) {
        return;
    }
    if (!m_checksum.Start(m_path)) {
        ShowStop(QStringLiteral("Can not found checksum.exe"), kCaptionChecksum);
        return;
    }
    UpdateControls();
}

bool CVesk_DFU_UtilityDlg::CheckImageFile() {
    // Before the tool runs, as it writes its checksum into the file: a file that is refused
    // stays as it was.
    QString reason;
    switch (CheckDfuImageFile(m_path, reason)) {
    case DfuImageFileCheck::Usable:
        return true;
    case DfuImageFileCheck::TooLarge:
        ShowTooLarge();
        return false;
    case DfuImageFileCheck::CannotOpen:
        break;
    }
    ShowStop(QStringLiteral("The firmware file \"%1\" cannot be read and written: %2.")
                 .arg(m_path, reason),
             kCaptionFile);
    return false;
}

void CVesk_DFU_UtilityDlg::EndChecking() {
    UpdateControls();
    // As after every press of Update: it stays disabled until the next refresh of the controls.
    m_updateButton->setEnabled(false);
}

void CVesk_DFU_UtilityDlg::OnChecksumEnd(ChecksumRun::End end) {
    EndChecking();
    if (end == ChecksumRun::End::TimedOut) {
        OnChecksumTimeout();
    } else {
        OnChecksumFinished();
    }
}

void CVesk_DFU_UtilityDlg::OnChecksumTimeout() {
    ShowStop(QStringLiteral("The checksum tool did not finish within %1 seconds.")
                 .arg(std::chrono::duration<double>(m_checksum.Timeout()).count()),
             kCaptionChecksum);
}

void CVesk_DFU_UtilityDlg::OnChecksumFinished() {
    if (m_openKind != m_checkedOpenKind) {
        // The device was closed meanwhile: the checked file has nowhere to go.
        UpdateControls();
        return;
    }
    // An image whose place the markers do not give would go to no place the device knows.
    if (!m_checksum.IsFirmwareImage()) {
        ShowStop(QStringLiteral("This is not Vesk firmware file"), kCaptionChecksum);
        return;
    }
    m_pDfuDevice->SetLocation(m_checksum.GetLocation());
    if (!ReadImage()) {
        return;
    }
    m_progress->setRange(0, static_cast<int>(m_pDfuDevice->BlockCount()) +
                                FirmwareTransfer::kProgressSteps);
    ProgressStep();
    SwitchOrTransfer();
}

bool CVesk_DFU_UtilityDlg::ReadImage() {
    m_imageFile.setFileName(m_checksum.Path());
    if (!m_imageFile.open(QIODevice::ReadOnly)) {
        ShowStop(QStringLiteral("File Open Error"), kCaptionFile);
        return false;
    }
    const DfuImageLoad result = LoadDfuImage(m_imageFile, *m_pDfuDevice);
    m_imageFile.close();
    switch (result) {
    case DfuImageLoad::Loaded:
        return true;
    case DfuImageLoad::TooLarge: // it grew after the check
        ShowTooLarge();
        return false;
    case DfuImageLoad::ReadFailed:
        break;
    }
    ShowStop(QStringLiteral("File Open Error"), kCaptionFile);
    return false;
}

void CVesk_DFU_UtilityDlg::ShowTooLarge() {
    ShowStop(QStringLiteral("The firmware file is too large: at most %1 bytes fit.")
                 .arg(MaxDfuImageFileSize()),
             kCaptionFile);
}

void CVesk_DFU_UtilityDlg::SwitchOrTransfer() {
    if (m_openKind == MODE_NORMAL) {
        m_switchingSerialNumber = m_pHidDevice->OpenDeviceSerialNumber();
        // All set before the report goes out, so that the removal it causes finds them.
        m_closeOnRemoval = true;
        m_waitingForBootLoader = true;
        m_bootLoaderTimer->start(m_bootLoaderTimeout);
        m_transfer.PostModeReport(MODE_DFU);
    } else if (m_openKind == MODE_DFU) {
        m_transfer.StartTransfer();
    }
}

void CVesk_DFU_UtilityDlg::EndBootLoaderWait() {
    if (!m_waitingForBootLoader) {
        return;
    }
    m_waitingForBootLoader = false;
    m_bootLoaderTimer->stop();
    // The update is over; a later removal closes nothing, but a device that has gone is closed.
    CloseOpenDeviceIfGone();
    m_closeOnRemoval = false;
    ShowNetConnect();
}

void CVesk_DFU_UtilityDlg::ShowNetConnect() {
    ShowStop(QStringLiteral("Net Connect"), kCaptionError);
    FillDeviceList();
    UpdateControls();
}

void CVesk_DFU_UtilityDlg::RecordReconnected() {
    if (m_openKind == 0) {
        m_openKind = MODE_DFU;
    }
    UpdateControls();
}

void CVesk_DFU_UtilityDlg::ShowCompletion(std::uint8_t location) {
    platform::MessageBox(this, QStringLiteral("Firmware uploaded.\r\nNow Rebooting."),
                         QStringLiteral("Update Complete "), platform::MsgIcon::None,
                         platform::MsgButtons::Ok);
    if (m_shutDown) {
        return;
    }
    // The device restarts now, told to (location 0x01) or by itself: its removal closes it. Set
    // before the report goes out, so that the removal it causes always finds it.
    m_closeOnRemoval = true;
    if (location == kLocationReturnsToNormal) {
        m_transfer.PostModeReport(MODE_NORMAL);
    }
    CloseOpenDeviceIfGone(); // it may have left already, under the box or before it
    EndTransferBusy();
}

void CVesk_DFU_UtilityDlg::EndTransferBusy() {
    m_transferBusy = false;
    FillDeviceList();
    UpdateControls();
}

// ---- What the transfer reports ----

void CVesk_DFU_UtilityDlg::OnModeReportWritten(std::uint8_t mode, bool written) {
    // A switch that never went out brings no boot-loader device: the wait ends now.
    if (mode == MODE_DFU && !written) {
        EndBootLoaderWait();
    }
}

void CVesk_DFU_UtilityDlg::OnReconnectWaiting() {
    m_openCloseButton->setEnabled(false);
    m_updateButton->setEnabled(false);
}

void CVesk_DFU_UtilityDlg::OnTransferRunning() {
    m_transferBusy = true;
    UpdateControls();
}

void CVesk_DFU_UtilityDlg::OnTimeOut(const QString& text) {
    ShowStop(text, kCaptionError);
    if (!m_shutDown) {
        EndTransferBusy();
    }
}

// ---- Widget work ----

void CVesk_DFU_UtilityDlg::ProgressStep() {
    SetProgressPos(m_progressStep);
    ++m_progressStep;
}

void CVesk_DFU_UtilityDlg::SetProgressPos(int position) {
    // Like the system's progress control, a position outside the range is clamped.
    m_progress->setValue(std::clamp(position, m_progress->minimum(), m_progress->maximum()));
}

void CVesk_DFU_UtilityDlg::ShowWarning(bool visible) {
    m_warningStatic->setVisible(visible);
}

void CVesk_DFU_UtilityDlg::ShowStop(const QString& text, const QString& caption) {
    platform::MessageBox(this, text, caption, platform::MsgIcon::Stop, platform::MsgButtons::Ok);
}

void CVesk_DFU_UtilityDlg::ShowOpenError(std::uint8_t result) {
    platform::MessageBox(this, QStringLiteral("Open Error (code : %1)").arg(result), {},
                         platform::MsgIcon::Exclamation);
}
