#include "analyser/tools/CExerciserDlg.h"

#include "analyser/device/DeviceTransmit.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/device/HexText.h"
#include "platform/dialog/TextLimitValidator.h"
#include "resources/analyser/AnalyserTemplates.h"
#include "resources/analyser/ExerciserIds.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

using resources::kExerciserRows;

constexpr int kDataChars = 2;
constexpr int kIntervalChars = 4;
const QString kAuto = QStringLiteral("Auto");
const QString kStop = QStringLiteral("Stop");

size_t At(int slot) {
    return static_cast<size_t>(slot);
}

// Identifier texts of a new dialog, and of Reset.
const std::array<QString, CExerciserDlg::kRows> kOpeningIds{
    QStringLiteral("123"), QStringLiteral("7AB"), QStringLiteral("12345678"),
    QStringLiteral("1ABCDEFF")};
const std::array<QString, CExerciserDlg::kRows> kResetIds{
    QStringLiteral("123"), QStringLiteral("7AB"), QStringLiteral("7AB"), QStringLiteral("7AB")};

} // namespace

CExerciserDlg::CExerciserDlg(QWidget* parent)
    : platform::TemplateDialog(resources::ExerciserDialogTemplate(), parent), m_handlers(*this) {
    m_responsePanel.SetHandlerGuard(&m_handlers);
}

CExerciserDlg::~CExerciserDlg() = default;

uint8_t CExerciserDlg::HexToByte(const QString& text, int position) {
    const qsizetype digits = text.size() == 2 ? 2 : 1;
    if (position < 0 || position >= text.size()) {
        return 0;
    }
    return static_cast<uint8_t>(HexStrToUInt(text.mid(position, digits)));
}

void CExerciserDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    for (int slot = 0; slot < kRows; ++slot) {
        const resources::ExerciserRowIds& ids = kExerciserRows[At(slot)];
        dx.Control(ids.type, m_typeCombo[At(slot)]);
        dx.Control(ids.id, m_idEdit[At(slot)]);
        dx.Control(ids.dlc, m_dlcCombo[At(slot)]);
    }
    for (int slot = 0; slot < kRows; ++slot) {
        for (size_t k = 0; k < MAX_DATA_LENGTH; ++k) {
            dx.Control(kExerciserRows[At(slot)].data[k], m_dataEdit[At(slot)][k]);
        }
    }
    for (int slot = 0; slot < kRows; ++slot) {
        dx.Control(kExerciserRows[At(slot)].interval, m_intervalEdit[At(slot)]);
    }
    // Every interval is stored before the first one is tested.
    for (int slot = 0; slot < kRows; ++slot) {
        dx.Text(kExerciserRows[At(slot)].interval, m_interval[At(slot)]);
    }
    for (unsigned interval : m_interval) {
        dx.MinMaxInt(static_cast<int>(interval), static_cast<int>(kMinInterval),
                     static_cast<int>(kMaxInterval));
    }
    for (int slot = 0; slot < kRows; ++slot) {
        const resources::ExerciserRowIds& ids = kExerciserRows[At(slot)];
        dx.Control(ids.reset, m_resetButton[At(slot)]);
        dx.Control(ids.send, m_sendButton[At(slot)]);
        dx.Control(ids.autoSend, m_autoButton[At(slot)]);
    }
    dx.Control(resources::IDC_EXERCISER_SET, m_setButton);
}

FrameControls CExerciserDlg::Row(int slot) const {
    return {m_typeCombo[At(slot)], m_idEdit[At(slot)], m_dlcCombo[At(slot)], m_dataEdit[At(slot)]};
}

bool CExerciserDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();
    // Wired before the controls are filled: the change handlers run while the dialog opens.
    ConnectHandlers();
    for (int slot = 0; slot < kRows; ++slot) {
        const FrameControls row = Row(slot);
        FillTypeCombo(*row.type);
        FillLengthCombo(*row.dlc);
        row.type->setCurrentIndex(slot / 2 * 2);
        row.dlc->setCurrentIndex(MAX_DATA_LENGTH);
        for (QLineEdit* edit : row.data) {
            platform::TextLimitValidator::Limit(*edit, kDataChars);
        }
        row.ShowDefaultData();
        m_interval[At(slot)] = kStartInterval;
        platform::TextLimitValidator::Limit(*m_intervalEdit[At(slot)], kIntervalChars);
    }
    OnSelChangeRow();
    for (int slot = 0; slot < kRows; ++slot) {
        m_idEdit[At(slot)]->setText(kOpeningIds[At(slot)]);
    }
    for (int slot = 0; slot < kRows; ++slot) {
        DeviceTransmit::SetPeriodicInterval(slot, static_cast<uint16_t>(kStartInterval));
    }
    m_advanced = 0;
    ShowMode();
    CreateResponsePanel();
    UpdateData(false);
    m_setButton->setEnabled(false);
    return true;
}

void CExerciserDlg::ConnectHandlers() {
    for (int slot = 0; slot < kRows; ++slot) {
        connect(m_autoButton[At(slot)], &QPushButton::clicked, this,
                [this, slot] { OnAuto(slot); });
        connect(m_resetButton[At(slot)], &QPushButton::clicked, this,
                [this, slot] { OnReset(slot); });
        connect(m_sendButton[At(slot)], &QPushButton::clicked, this,
                [this, slot] { OnSend(slot); });
        for (QComboBox* combo : {m_typeCombo[At(slot)], m_dlcCombo[At(slot)]}) {
            connect(combo, &QComboBox::activated, this, [this] { OnSelChangeRow(); });
        }
        connect(m_idEdit[At(slot)], &QLineEdit::textChanged, this, [this] { OnChangeHexEdit(); });
        for (QLineEdit* edit : m_dataEdit[At(slot)]) {
            connect(edit, &QLineEdit::textChanged, this, [this] { OnChangeHexEdit(); });
        }
        connect(m_intervalEdit[At(slot)], &QLineEdit::textChanged, this,
                [this] { OnChangeInterval(); });
    }
    connect(control<QPushButton>(resources::IDC_EXERCISER_ADVANCED), &QPushButton::clicked, this,
            [this] { OnAdvancedMode(); });
    connect(m_setButton, &QPushButton::clicked, this, [this] { OnSet(); });
}

void CExerciserDlg::CreateResponsePanel() {
    m_responsePanel.setParent(this);
    m_responsePanel.Create();
    const QSize normal = NormalSize();
    m_responsePanel.setFixedSize(normal.width(), m_responsePanel.sizeHint().height());
    m_responsePanel.move(0, normal.height());
    m_responsePanel.lower();
    m_responsePanel.show();
}

QSize CExerciserDlg::NormalSize() const {
    return controls().pixelSize();
}

QSize CExerciserDlg::AdvancedSize() const {
    return NormalSize() + QSize(0, m_responsePanel.sizeHint().height());
}

void CExerciserDlg::ShowMode() {
    setFixedSize(m_advanced != 0 ? AdvancedSize() : NormalSize());
}

// Rows ------------------------------------------------------------------------------------------

void CExerciserDlg::OnSelChangeRow() {
    for (int slot = 0; slot < kRows; ++slot) {
        const FrameControls row = Row(slot);
        const QString caption = m_autoButton[At(slot)]->text();
        if (caption == kStop) {
            row.EnableTypeIdLength(false);
            row.EnableData(false);
            m_resetButton[At(slot)]->setEnabled(false);
            m_sendButton[At(slot)]->setEnabled(false);
        } else if (caption == kAuto) {
            row.EnableTypeIdLength(true);
            m_resetButton[At(slot)]->setEnabled(true);
            m_sendButton[At(slot)]->setEnabled(true);
            row.LimitIdentifier();
            row.ClampIdentifier();
            row.EnableDataByTypeAndLength();
        }
    }
}

void CExerciserDlg::OnChangeHexEdit() {
    if (m_hexCheckRunning) {
        // A text the running pass replaced, or one changed while its box was up: the running
        // pass goes over all edits once more.
        m_hexRecheck = true;
        return;
    }
    const platform::HandlerGuard::Scope scope(m_handlers);
    m_hexCheckRunning = true;
    bool open = true;
    do {
        m_hexRecheck = false;
        open = CheckHexEdits();
    } while (open && m_hexRecheck);
    m_hexCheckRunning = false;
}

bool CExerciserDlg::CheckHexEdits() {
    for (const auto& rowData : m_dataEdit) {
        for (QLineEdit* edit : rowData) {
            if (!CutAtNonHexDigit(*edit)) {
                return false;
            }
        }
    }
    for (int slot = 0; slot < kRows; ++slot) {
        const FrameControls row = Row(slot);
        if (row.Type() == nullptr) {
            continue; // the dialog is still opening
        }
        row.LimitIdentifier();
        // The characters first: a clamp of a text about to be cut would be cut again.
        if (!CutAtNonHexDigit(*row.id)) {
            return false;
        }
        row.ClampIdentifier();
    }
    return true;
}

bool CExerciserDlg::CutAtNonHexDigit(QLineEdit& edit) {
    if (FirstNonHexDigit(edit.text()) < 0) {
        return true;
    }
    const QPointer<CExerciserDlg> self(this);
    ShowErrorBox(this, QStringLiteral("Input Hex values only!"), platform::MsgIcon::Exclamation);
    if (!StillOpen(self)) {
        return false;
    }
    const QString text = edit.text();
    if (const qsizetype at = FirstNonHexDigit(text); at >= 0) {
        edit.setText(text.left(at));
    }
    return true;
}

int CExerciserDlg::BuildMessage(int slot) {
    const std::optional<CanFrameRecord> record = Row(slot).Record(FRAME_KIND_TX, true);
    if (!record) {
        return -1;
    }
    m_txRecord[At(slot)] = *record;
    return 0;
}

void CExerciserDlg::OnSend(int slot) {
    if (BuildMessage(slot) == 0) {
        DeviceTransmit::SendFrame(m_txRecord[At(slot)]);
    }
}

void CExerciserDlg::OnAuto(int slot) {
    const platform::HandlerGuard::Scope scope(m_handlers);
    QPushButton* button = m_autoButton[At(slot)];
    if (button->text() == kAuto) {
        if (StartPeriodicSending(slot)) {
            button->setText(kStop);
        } else {
            const QPointer<CExerciserDlg> self(this);
            ShowErrorBox(this, QStringLiteral("The device did not start sending row %1 "
                                              "periodically.")
                                   .arg(slot + 1));
            if (!StillOpen(self)) {
                return;
            }
        }
    } else if (button->text() == kStop) {
        button->setText(kAuto);
        m_slotRunning[At(slot)] = false;
        DeviceTransmit::EnablePeriodicFrame(slot, false);
    }
    OnSelChangeRow();
}

bool CExerciserDlg::StartPeriodicSending(int slot) {
    if (BuildMessage(slot) != 0 ||
        DeviceTransmit::SetPeriodicFrame(slot, m_txRecord[At(slot)]) != 0 ||
        DeviceTransmit::EnablePeriodicFrame(slot, true) != 0) {
        return false;
    }
    m_slotRunning[At(slot)] = true;
    return true;
}

void CExerciserDlg::OnReset(int slot) {
    const FrameControls row = Row(slot);
    row.type->setCurrentIndex(FRAME_TYPE_STD_DATA);
    row.id->setText(kResetIds[At(slot)]);
    row.dlc->setCurrentIndex(MAX_DATA_LENGTH);
    row.ShowDefaultData();
}

// Intervals, mode and closing -------------------------------------------------------------------

void CExerciserDlg::OnSet() {
    const platform::HandlerGuard::Scope scope(m_handlers);
    const QPointer<CExerciserDlg> self(this);
    const bool exchanged = UpdateData(true);
    if (!StillOpen(self) || !exchanged) {
        return;
    }
    for (int slot = 0; slot < kRows; ++slot) {
        DeviceTransmit::SetPeriodicInterval(slot, static_cast<uint16_t>(m_interval[At(slot)]));
    }
    m_setButton->setEnabled(false);
}

void CExerciserDlg::OnChangeInterval() {
    m_setButton->setEnabled(true);
}

void CExerciserDlg::OnAdvancedMode() {
    m_advanced = m_advanced == 0 ? 1 : 0;
    ShowMode();
}

void CExerciserDlg::OnOK() {
    OnBnClickedOk();
}

void CExerciserDlg::OnBnClickedOk() {
    const platform::HandlerGuard::Scope scope(m_handlers);
    platform::TemplateDialog::OnOK();
}

void CExerciserDlg::OnClose() {
    StopPeriodicSending();
    platform::TemplateDialog::OnClose();
}

void CExerciserDlg::StopPeriodicSending() {
    for (int slot = 0; slot < kRows; ++slot) {
        DeviceTransmit::EnablePeriodicFrame(slot, false);
        m_slotRunning[At(slot)] = false;
    }
}

bool CExerciserDlg::HasRunningSlots() const {
    return std::find(m_slotRunning.begin(), m_slotRunning.end(), true) != m_slotRunning.end();
}

void CExerciserDlg::DestroyWhenIdle() {
    hide();
    m_handlers.DeleteWhenIdle();
}

bool CExerciserDlg::StillOpen(const QPointer<CExerciserDlg>& self) const {
    return !self.isNull() && !m_handlers.IsRetired();
}

void CExerciserDlg::wheelEvent(QWheelEvent* event) {
    m_responsePanel.OnMouseWheel();
    platform::TemplateDialog::wheelEvent(event);
}
