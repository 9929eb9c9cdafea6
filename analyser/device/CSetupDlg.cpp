#include "analyser/device/CSetupDlg.h"

#include "analyser/device/DecimalText.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/device/HexText.h"
#include "analyser/device/VeskDll.h"
#include "platform/dialog/MessageBox.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

constexpr int IDC_PRESET = 1026;
constexpr int IDC_SJW = 1137;
constexpr int IDC_TSEG1 = 1138;
constexpr int IDC_TSEG2 = 1139;
constexpr int IDC_CLKDIV = 1140;
constexpr int IDC_ART = 1142;
constexpr int IDC_ABOR = 1143;
constexpr int IDC_BTR = 1144;
constexpr int IDC_ADVANCED = 1145;
constexpr int IDC_BAUD_ERROR = 1146;
constexpr int IDC_DEVICE_NAME = 1147;
constexpr int IDC_SAMPLE_POINT = 1159;

constexpr std::array kPresets{"50", "100", "125", "250", "500", "1000"};
constexpr std::array kClockDividers{"1", "2", "3", "5", "9", "17", "33", "65"};
constexpr int kSjwCount = 4;       // 0 to 3
constexpr int kTseg1Count = 15;    // 1 to 15
constexpr int kTseg2Count = 8;     // 0 to 7
constexpr int kFallbackPreset = 1; // "100"

constexpr uint8_t kDefaultBtr = 23;
constexpr int kBtrMin = 1;
constexpr int kBtrMax = 1024; // the byte exchange refuses above 255 already
constexpr int kDeviceNameChars = 10;
constexpr int kSamplePointChars = 8;
constexpr QRgb kNoticeRed = qRgb(255, 0, 0);

const QString kBaudrateIncorrect = QStringLiteral("Baudrate incorrect");

bool IsDigitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The library's timing for a rate in kbit/s; a rate whose bit/s do not fit its argument has none.
bool CalcTimingForKbps(int kbps, BitTimingRecord& timing) {
    const int64_t bitRate = int64_t{kbps} * 1000;
    if (bitRate < std::numeric_limits<int32_t>::min() ||
        bitRate > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    return VeskDLL::CalcBusTiming(static_cast<int32_t>(bitRate), &timing) == 0;
}

void ShowNameError(QWidget* owner, const QString& text) {
    platform::MessageBox(owner, text, QStringLiteral("ERROR"), platform::MsgIcon::Exclamation);
}

} // namespace

CSetupDlg::CSetupDlg(QString keptDeviceName, QWidget* parent)
    : platform::TemplateDialog(resources::SetupDialogTemplate(), parent),
      m_keptDeviceName(std::move(keptDeviceName)) {}

CSetupDlg::~CSetupDlg() = default;

void CSetupDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Control(IDC_PRESET, m_comboPreset);
    dx.Control(IDC_TSEG1, m_comboTseg1);
    dx.Control(IDC_TSEG2, m_comboTseg2);
    dx.Control(IDC_SJW, m_comboSjw);
    dx.Control(IDC_BTR, m_editBtr);
    dx.Check(IDC_ADVANCED, m_advanced);
    dx.Check(IDC_ABOR, m_abor);
    dx.Check(IDC_ART, m_art);
    dx.Control(IDC_CLKDIV, m_comboClkDiv);
    dx.Text(IDC_BTR, m_btr);
    dx.MinMaxInt(m_btr, kBtrMin, kBtrMax);
    dx.Control(IDC_BAUD_ERROR, m_staticBaudError);
    dx.Text(IDC_DEVICE_NAME, m_deviceName);
    dx.MaxChars(m_deviceName, kDeviceNameChars);
    dx.Control(IDC_SAMPLE_POINT, m_staticSamplePoint);
    dx.Text(IDC_SAMPLE_POINT, m_samplePointText);
    dx.MaxChars(m_samplePointText, kSamplePointChars);
}

bool CSetupDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();
    ConnectHandlers();
    OnCtlColor();
    FillBoxes();
    m_deviceName = m_keptDeviceName;
    m_btr = kDefaultBtr;
    ShowBaudError(false);
    if (!LoadSettings()) {
        ShowErrorBox(this, QStringLiteral("Cannot read the settings of the device."));
    }
    UpdateData(false);
    OnAdvanced();
    return true;
}

void CSetupDlg::ConnectHandlers() {
    connect(m_comboPreset, &QComboBox::activated, this, [this] { OnSelChangeBaudrate(); });
    // The user's typing only: texts the handlers put into the box start nothing.
    connect(m_comboPreset->lineEdit(), &QLineEdit::textEdited, this,
            [this] { OnEditChangeBaudrate(); });
    for (QComboBox* box : {m_comboSjw, m_comboTseg1, m_comboTseg2, m_comboClkDiv}) {
        connect(box, &QComboBox::activated, this, [this] { OnTimingChanged(); });
    }
    connect(m_editBtr, &QLineEdit::textChanged, this, [this] { OnTimingChanged(); });
    if (auto* advanced = control<QAbstractButton>(IDC_ADVANCED)) {
        connect(advanced, &QAbstractButton::clicked, this, [this] { OnAdvanced(); });
    }
}

void CSetupDlg::OnCtlColor() {
    QPalette palette = m_staticBaudError->palette();
    palette.setColor(QPalette::WindowText, QColor(kNoticeRed));
    m_staticBaudError->setPalette(palette);
}

void CSetupDlg::FillBoxes() {
    for (size_t i = 0; i < kPresets.size(); ++i) {
        m_comboPreset->insertItem(static_cast<int>(i), QString::fromLatin1(kPresets[i]));
    }
    for (size_t i = 0; i < kClockDividers.size(); ++i) {
        m_comboClkDiv->insertItem(static_cast<int>(i), QString::fromLatin1(kClockDividers[i]));
    }
    for (int i = 0; i < kSjwCount; ++i) {
        m_comboSjw->insertItem(i, QString::number(i));
    }
    for (int i = 0; i < kTseg1Count; ++i) {
        m_comboTseg1->insertItem(i, QString::number(i + 1));
    }
    for (int i = 0; i < kTseg2Count; ++i) {
        m_comboTseg2->insertItem(i, QString::number(i));
    }
    // Filling a box selects nothing: the selections are the timing's.
    for (QComboBox* box : {m_comboPreset, m_comboClkDiv, m_comboSjw, m_comboTseg1, m_comboTseg2}) {
        box->setCurrentIndex(-1);
    }
}

bool CSetupDlg::LoadSettings() {
    BitTimingRecord timing{};
    BusTimingExtra extra{};
    uint8_t options = 0;
    if (VeskDLL::ReadBusTiming(&timing, &extra, &options) != 0) {
        return false;
    }
    int32_t kbps = 0;
    if (VeskDLL::GetBitRate(&kbps, timing) != 0) {
        return false;
    }
    SelectRate(kbps);
    m_art = (options & TIMING_OPT_ART) != 0 ? 1 : 0;
    m_abor = (options & TIMING_OPT_ABOR) != 0 ? 1 : 0;
    // The timing the device runs with, not one worked out anew for its rate: OK keeps it unless
    // the user changes it.
    ShowTiming(timing);
    ShowSamplePoint(timing);
    UpdateData(false);
    return true;
}

void CSetupDlg::SelectRate(int32_t kbps) {
    for (int i = 0; i < m_comboPreset->count(); ++i) {
        if (DecimalTextToInt(m_comboPreset->itemText(i)) == kbps) {
            m_comboPreset->setCurrentIndex(i);
            return;
        }
    }
    m_comboPreset->insertItem(m_comboPreset->count(), QString::number(kbps));
    m_comboPreset->setCurrentIndex(m_comboPreset->count() - 1);
}

// Handlers ----------------------------------------------------------------------------------------

void CSetupDlg::OnSelChangeBaudrate() {
    ApplyRateText(m_comboPreset->itemText(m_comboPreset->currentIndex()), false);
}

void CSetupDlg::OnEditChangeBaudrate() {
    ApplyRateText(m_comboPreset->currentText(), true);
}

void CSetupDlg::ApplyRateText(const QString& text, bool typed) {
    UpdateData(true);
    ShowBaudError(false);
    int kbps = DecimalTextToInt(text);
    if (kbps == 0) {
        if (!typed) {
            ShowErrorBox(this, QStringLiteral("Out of range"));
            return;
        }
        // "100" is selected and worked out, so the timing shown is always the rate shown.
        m_comboPreset->setCurrentIndex(kFallbackPreset);
        ShowErrorBox(this, QStringLiteral("Out of range"));
        kbps = DecimalTextToInt(m_comboPreset->itemText(kFallbackPreset));
    }
    BitTimingRecord timing{};
    if (!CalcTimingForKbps(kbps, timing)) {
        if (typed) {
            ShowBaudError(true);
        } else {
            ShowErrorBox(this, QStringLiteral("Calc Fail"));
        }
        return;
    }
    ShowSamplePoint(timing);
    ShowTiming(timing);
    UpdateData(false);
}

void CSetupDlg::OnTimingChanged() {
    UpdateData(true);
    const BitTimingRecord timing = TimingFromControls();
    int32_t kbps = 0;
    if (VeskDLL::GetBitRate(&kbps, timing) == 0) {
        m_comboPreset->setEditText(QString::number(kbps));
        // The preset text is now the timing's own rate, which has a timing.
        ShowBaudError(false);
    }
    ShowSamplePoint(timing);
    UpdateData(false);
}

void CSetupDlg::OnAdvanced() {
    UpdateData(true);
    const bool advanced = m_advanced != 0;
    for (QWidget* timingControl : std::initializer_list<QWidget*>{
             m_comboClkDiv, m_comboSjw, m_comboTseg1, m_comboTseg2, m_editBtr}) {
        timingControl->setEnabled(advanced);
    }
    m_comboPreset->setEnabled(!advanced);
}

void CSetupDlg::OnOK() {
    OnBnClickedOk();
}

void CSetupDlg::OnBnClickedOk() {
    if (!UpdateData(true)) {
        return;
    }
    const BitTimingRecord timing = TimingFromControls();
    if (!CheckDeviceName() || !CheckTiming(timing)) {
        return;
    }
    const QStringList notWritten = WriteSettings(timing);
    if (!notWritten.isEmpty()) {
        ShowErrorBox(this, notWritten.join(QLatin1Char('\n')));
        return;
    }
    ShowErrorBox(this, QStringLiteral("To apply the changes you need to make sure to reboot."),
                 platform::MsgIcon::Exclamation);
    platform::TemplateDialog::OnOK();
}

bool CSetupDlg::CheckDeviceName() {
    // An unchanged name is taken as it is and not sent.
    if (m_deviceName != m_keptDeviceName && !IsDigitsOnly(m_deviceName)) {
        ShowNameError(this, QStringLiteral("Enter numbers only."));
        return false;
    }
    if (m_deviceName.isEmpty()) {
        ShowNameError(this, QStringLiteral(
                                "Please enter a device name.\nNo space allowed in the beginning."));
        return false;
    }
    return true;
}

bool CSetupDlg::CheckTiming(const BitTimingRecord& timing) {
    // BTR 1 to 255 is the data exchange's; the rest is checked here.
    if (m_staticBaudError->isEnabled()) {
        ShowErrorBox(this, kBaudrateIncorrect);
        return false;
    }
    if (!TimingBoxesSelected()) {
        ShowErrorBox(this, QStringLiteral("Choose a preset, or SJW, TSEG1, TSEG2 and ClkDiv."));
        return false;
    }
    int32_t kbps = 0;
    if (VeskDLL::GetBitRate(&kbps, timing) != 0) {
        ShowErrorBox(this, kBaudrateIncorrect);
        return false;
    }
    return true;
}

QStringList CSetupDlg::WriteSettings(const BitTimingRecord& timing) {
    QStringList notWritten;
    if (m_deviceName != m_keptDeviceName) {
        // A field of 10 bytes, zero-filled behind the name; ten digits fill it without a zero.
        const QByteArray ansi = CStringToAnsi(m_deviceName);
        std::array<char, kDeviceNameChars> field{};
        std::copy_n(ansi.constData(), std::min<qsizetype>(ansi.size(), kDeviceNameChars),
                    field.begin());
        if (VeskDLL::WriteDeviceSerial(field.data(), kDeviceNameChars) != 0) {
            notWritten << QStringLiteral("The device name was not written.");
        }
    }
    if (VeskDLL::WriteBusTiming(timing, BusTimingExtra{}, OptionsFromControls()) != 0) {
        notWritten << QStringLiteral("The bus timing was not written.");
    }
    return notWritten;
}

// Controls and records
// -----------------------------------------------------------------------------

void CSetupDlg::ShowBaudError(bool shown) {
    m_staticBaudError->setEnabled(shown);
    m_staticBaudError->setText(shown ? kBaudrateIncorrect : QString());
}

BitTimingRecord CSetupDlg::TimingFromControls() const {
    // A box without a selection gives the index -1, taken as one byte.
    const auto byteOf = [](int value) {
        return static_cast<uint8_t>(value);
    };
    return BitTimingRecord{
        m_btr, byteOf(m_comboSjw->currentIndex()), byteOf(m_comboTseg1->currentIndex() + 1),
        byteOf(m_comboTseg2->currentIndex()), byteOf(m_comboClkDiv->currentIndex())};
}

void CSetupDlg::ShowTiming(const BitTimingRecord& timing) {
    m_comboClkDiv->setCurrentIndex(timing.clkDiv);
    m_comboSjw->setCurrentIndex(timing.sjw);
    m_comboTseg1->setCurrentIndex(timing.tseg1 - 1);
    m_comboTseg2->setCurrentIndex(timing.tseg2);
    m_btr = timing.btr;
}

void CSetupDlg::ShowSamplePoint(const BitTimingRecord& timing) {
    float percent = 0.0f;
    VeskDLL::GetSamplePoint(&percent, timing);
    m_samplePointText = QString::asprintf("%3.2f %%", static_cast<double>(percent));
}

bool CSetupDlg::TimingBoxesSelected() const {
    const auto selected = [](const QComboBox* box) {
        return box->currentIndex() >= 0;
    };
    return selected(m_comboSjw) && selected(m_comboTseg1) && selected(m_comboTseg2) &&
           selected(m_comboClkDiv);
}

uint8_t CSetupDlg::OptionsFromControls() const {
    uint8_t options = 0;
    if (m_abor != 0) {
        options |= TIMING_OPT_ABOR;
    }
    if (m_art != 0) {
        options |= TIMING_OPT_ART;
    }
    return options;
}
