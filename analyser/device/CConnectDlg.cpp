#include "analyser/device/CConnectDlg.h"

#include "analyser/device/ConnectionLink.h"
#include "analyser/device/DocumentLink.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/device/StatusFlags.h"
#include "analyser/device/VeskDll.h"
#include "platform/statusbar/StatusBar.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QComboBox>

#include <cstring>

namespace {

constexpr int IDC_DEVICE = 1031;
constexpr int kNameSize = 50;
constexpr int kListInstanceSize = 100;
constexpr int kSerialSize = 20;
constexpr int kOpenInstanceSize = 50;

// "Cannot open device (status 0x06)".
QString OpenFailureText(uint8_t status) {
    return QStringLiteral("Cannot open device (status 0x%1)")
        .arg(QString::number(status, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

// A library text in the program's text, read no further than its buffer.
QString NarrowText(const char* buffer, size_t size) {
    return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(strnlen(buffer, size)));
}

} // namespace

CConnectDlg::CConnectDlg(ConnectionLink& mainFrame, QWidget* parent)
    : platform::TemplateDialog(resources::ConnectDialogTemplate(), parent), m_mainFrame(mainFrame) {
}

CConnectDlg::~CConnectDlg() = default;

void CConnectDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Control(IDC_DEVICE, m_deviceCombo);
}

void CConnectDlg::FindDevices() {
    m_deviceCombo->clear();
    int32_t count = 0;
    const uint8_t status = VeskDLL::GetDeviceCount(&count);
    if (count <= 0 || status != 0) {
        hide();
        ShowErrorBox(m_mainFrame.MainWindow(), QStringLiteral("Cannot find device(s)"));
        // Opened again while the box was up (a device arrived): that listing stands.
        if (!isVisible()) {
            EndDialog(platform::IDCANCEL);
        }
        return;
    }
    char name[kNameSize] = {};
    char instance[kListInstanceSize] = {};
    char serial[kSerialSize] = {};
    for (int32_t i = 0; i < count; ++i) {
        VeskDLL::GetDeviceName(i, name, kNameSize);
        VeskDLL::GetDeviceSerial(i, serial, kSerialSize);
        VeskDLL::GetDeviceInstanceId(i, instance, kListInstanceSize);
        const QString line = NarrowText(name, kNameSize) + QStringLiteral("(") +
                             NarrowText(serial, kSerialSize) + QStringLiteral("): ") +
                             NarrowText(instance, kListInstanceSize);
        m_deviceCombo->insertItem(i, line);
    }
    m_deviceCombo->setCurrentIndex(0);
}

void CConnectDlg::OnOK() {
    OnBnClickedOk();
}

void CConnectDlg::OnBnClickedOk() {
    UpdateData(true);
    DocumentLink* doc = m_mainFrame.GetActiveDocument();
    const int index = m_deviceCombo->currentIndex();
    if (doc != nullptr) {
        doc->SetDeviceIndex(index);
    }
    const uint8_t status = VeskDLL::OpenDevice(index);

    // The texts are kept before the result is looked at: after a failed open the frame holds
    // those of the device tried last.
    char instance[kOpenInstanceSize] = {};
    VeskDLL::GetDeviceInstanceId(index, instance, kOpenInstanceSize);
    char serial[kSerialSize] = {};
    VeskDLL::GetDeviceSerial(index, serial, kSerialSize);
    m_mainFrame.SetDeviceTexts(NarrowText(instance, kOpenInstanceSize),
                               NarrowText(serial, kSerialSize));

    if (status == OPEN_DEVICE_IN_USE) {
        ShowErrorBox(this, QStringLiteral("Device already in use"));
        return;
    }
    if (status != 0) {
        // Every other failure says so too, with the library's code; the dialog stays for another
        // try or Cancel.
        ShowErrorBox(this, OpenFailureText(status));
        return;
    }
    EnterConnectedState(m_deviceCombo->currentText());
    platform::TemplateDialog::OnOK();
}

void CConnectDlg::EnterConnectedState(const QString& deviceLine) {
    BitTimingRecord timing{};
    BusTimingExtra extra{};
    uint8_t options = 0;
    VeskDLL::ReadBusTiming(&timing, &extra, &options);
    int32_t kbps = 0;
    VeskDLL::GetBitRate(&kbps, timing);

    m_mainFrame.SetStatusFlags(STATUS_CONNECTED, 1);
    platform::StatusBar* bar = m_mainFrame.GetStatusPanes();
    bar->SetPaneText(0, QStringLiteral("Connected"));
    bar->SetPaneText(1, deviceLine);
    bar->SetPaneText(2, QString::asprintf("%dKbps", kbps));
    bar->repaint();
    m_mainFrame.UpdateConnectionUI();
    if (DocumentLink* doc = m_mainFrame.GetActiveDocument()) {
        doc->ResetBusStatus();
    }
    VeskDLL::StartDevice(1);
}
