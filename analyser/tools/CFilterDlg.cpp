#include "analyser/tools/CFilterDlg.h"

#include "analyser/capture/CVeskDoc.h"
#include "analyser/capture/SelectionFilter.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/device/HexText.h"
#include "analyser/tools/ListLines.h"
#include "analyser/views/CVeskView.h"
#include "platform/dialog/DialogUnits.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

constexpr int kStandardDigits = 3;
constexpr int kExtendedDigits = 8;
// The part of the template that holds controls: its width and down to below the OK row.
constexpr QSize kShownUnits(248, 216);

} // namespace

CFilterDlg::CFilterDlg(CVeskDoc& doc, CVeskView& view, QWidget* parent)
    : platform::TemplateDialog(resources::FilterDialogTemplate(), parent), m_doc(doc),
      m_view(view) {}

CFilterDlg::~CFilterDlg() = default;

void CFilterDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Control(IDC_STANDARD, m_standardCheck);
    dx.Control(IDC_EXTENDED, m_extendedCheck);
    dx.Control(IDC_STD_FROM, m_stdFromEdit);
    dx.Control(IDC_STD_TO, m_stdToEdit);
    dx.Control(IDC_EXT_FROM, m_extFromEdit);
    dx.Control(IDC_EXT_TO, m_extToEdit);
    dx.Control(IDC_INCLUDED, m_includedList);
    dx.Control(IDC_EXCLUDED, m_excludedList);
    dx.Radio(IDC_SELECTION, m_mode);
    dx.Control(IDC_MOVE_RIGHT, m_moveRightButton);
    dx.Control(IDC_MOVE_LEFT, m_moveLeftButton);
}

bool CFilterDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();
    ConnectHandlers();
    m_standardCheck->setChecked(true);
    m_extendedCheck->setChecked(true);
    m_stdFromEdit->setMaxLength(kStandardDigits);
    m_stdToEdit->setMaxLength(kStandardDigits);
    m_extFromEdit->setMaxLength(kExtendedDigits);
    m_extToEdit->setMaxLength(kExtendedDigits);
    m_stdFromEdit->setText(QStringLiteral("000"));
    m_stdToEdit->setText(QStringLiteral("7FF"));
    m_extFromEdit->setText(QStringLiteral("00000000"));
    m_extToEdit->setText(QStringLiteral("1FFFFFFF"));
    FillIdLists();
    m_mode = 0;
    UpdateData(false);
    OnFilterMode();
    // Sized in the template's own dialog units, so the OK row shows with any desktop font.
    setFixedSize(platform::DialogUnits(font()).toPixels(kShownUnits));
    return true;
}

void CFilterDlg::ConnectHandlers() {
    for (QLineEdit* edit : {m_stdFromEdit, m_stdToEdit, m_extFromEdit, m_extToEdit}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChangeRangeEdit(); });
    }
    connect(m_standardCheck, &QCheckBox::clicked, this, [this] { OnStandard(); });
    connect(m_extendedCheck, &QCheckBox::clicked, this, [this] { OnExtended(); });
    connect(m_moveRightButton, &QPushButton::clicked, this, [this] { OnMoveRight(); });
    connect(m_moveLeftButton, &QPushButton::clicked, this, [this] { OnMoveLeft(); });
    for (const int id : {IDC_SELECTION, IDC_RANGE}) {
        connect(control<QAbstractButton>(id), &QAbstractButton::clicked, this,
                [this] { OnFilterMode(); });
    }
}

void CFilterDlg::OnOK() {
    OnBnClickedOk();
}

// --- lists ---

QString CFilterDlg::LineText(uint8_t format, uint32_t id) {
    switch (format) {
    case 4:
        return QString::asprintf("STD DATA: 0x%03X", id);
    case 5:
        return QString::asprintf("STD REMOTE: 0x%03X", id);
    case 6:
        return QString::asprintf("EXT DATA: 0x%08X", id);
    case 7:
        return QString::asprintf("EXT REMOTE: 0x%08X", id);
    default:
        // Not from a device (a log may hold any kind byte), yet a line of its own.
        return QString::asprintf("FORMAT %u: 0x%08X", unsigned{format}, id);
    }
}

void CFilterDlg::FillIdLists() {
    SelectionFilter excluded;
    const int filterCount = m_doc.GetFilterIDCount();
    excluded.Reserve(static_cast<size_t>(filterCount));
    for (int i = 0; i < filterCount; ++i) {
        const CAN_Packet_ID pair = m_doc.GetFilterID(i);
        excluded.Exclude(pair.m_kind, pair.m_id);
    }
    QStringList included;
    QStringList excludedLines;
    const int count = m_doc.GetIDListCount();
    for (int i = 0; i < count; ++i) {
        const CAN_Packet frame = m_doc.GetIDListFrame(i);
        const auto format = static_cast<uint8_t>(frame.m_kind & FRAME_KIND_FORMAT_MASK);
        (excluded.Hides(frame) ? excludedLines : included).append(LineText(format, frame.m_id));
    }
    ListLines::Add(*m_includedList, included);
    ListLines::Add(*m_excludedList, excludedLines);
}

void CFilterDlg::OnMoveRight() {
    ListLines::MoveSelected(*m_includedList, *m_excludedList);
}

void CFilterDlg::OnMoveLeft() {
    ListLines::MoveSelected(*m_excludedList, *m_includedList);
}

int CFilterDlg::ParseIdEntry(const QString& line, uint8_t* format, uint32_t* id) {
    uint8_t kind = 0;
    if (line.startsWith(QStringLiteral("FORMAT "))) {
        kind = static_cast<uint8_t>(line.mid(7).section(u':', 0, 0).toUInt());
    } else {
        kind = line.startsWith(u'E') ? 6 : line.startsWith(u'S') ? 4 : 0;
        if (line.size() > 4 && line[4] == u'R') {
            kind |= 1;
        }
    }
    uint32_t value = 0;
    const qsizetype first = line.indexOf(u'x');
    if (first >= 0) {
        const qsizetype second = line.indexOf(u'x', first + 1);
        value = HexStrToUInt(line.mid(first + 1, second < 0 ? -1 : second - first - 1));
    }
    *format = kind;
    *id = value;
    return 0;
}

void CFilterDlg::StoreExcludedIds() {
    m_doc.ClearFilterIDs();
    for (int i = 0; i < m_excludedList->count(); ++i) {
        uint8_t format = 0;
        uint32_t id = 0;
        ParseIdEntry(m_excludedList->item(i)->text(), &format, &id);
        m_doc.AddFilterID(format, id);
    }
}

// --- modes and ranges ---

void CFilterDlg::OnFilterMode() {
    UpdateData(true);
    const bool selection = m_mode == 0;
    for (QWidget* control : std::array<QWidget*, 4>{m_includedList, m_excludedList,
                                                    m_moveRightButton, m_moveLeftButton}) {
        control->setEnabled(selection);
    }
    SetRangeControlsEnabled(!selection);
}

void CFilterDlg::SetRangeControlsEnabled(bool enable) {
    // All four edits, whatever the check boxes show.
    for (QWidget* control : std::array<QWidget*, 6>{m_standardCheck, m_extendedCheck, m_stdFromEdit,
                                                    m_stdToEdit, m_extFromEdit, m_extToEdit}) {
        control->setEnabled(enable);
    }
}

void CFilterDlg::OnStandard() {
    const bool on = m_standardCheck->isChecked();
    m_stdFromEdit->setEnabled(on);
    m_stdToEdit->setEnabled(on);
}

void CFilterDlg::OnExtended() {
    const bool on = m_extendedCheck->isChecked();
    m_extFromEdit->setEnabled(on);
    m_extToEdit->setEnabled(on);
}

bool CFilterDlg::CutAtNonHexDigit(QLineEdit& edit) {
    const QString text = edit.text();
    const qsizetype at = FirstNonHexDigit(text);
    if (at < 0) {
        return false;
    }
    ShowErrorBox(this, QStringLiteral("Input Hex values only"));
    // Written back after the box: the change it raises finds valid text.
    edit.setText(text.left(at));
    return true;
}

void CFilterDlg::OnChangeRangeEdit() {
    for (QLineEdit* edit : {m_stdFromEdit, m_stdToEdit, m_extFromEdit, m_extToEdit}) {
        if (edit != nullptr) {
            CutAtNonHexDigit(*edit);
        }
    }
}

uint32_t CFilterDlg::RangeTextToUInt(const QString& text) {
    char digits[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    const qsizetype size = text.size();
    for (qsizetype i = std::max<qsizetype>(0, size - 8); i < size; ++i) {
        digits[8 - (size - i)] = static_cast<char>(text[i].unicode() & 0xFF);
    }
    uint32_t value = 0;
    for (const char digit : digits) {
        value = value << 4 | HexCharToNibble(digit);
    }
    return value;
}

// --- OK ---

void CFilterDlg::OnBnClickedOk() {
    if (m_mode == 1) {
        const uint32_t stdFrom = RangeTextToUInt(m_stdFromEdit->text());
        const uint32_t stdTo = RangeTextToUInt(m_stdToEdit->text());
        const uint32_t extFrom = RangeTextToUInt(m_extFromEdit->text());
        const uint32_t extTo = RangeTextToUInt(m_extToEdit->text());
        uint8_t type = 0;
        if (m_standardCheck->isChecked()) {
            type |= RANGE_FILTER_STANDARD;
        }
        if (m_extendedCheck->isChecked()) {
            type |= RANGE_FILTER_EXTENDED;
        }
        m_doc.ApplyRangeFilter(type, stdFrom, stdTo, extFrom, extTo);
    } else if (m_mode == 0) {
        StoreExcludedIds();
        m_doc.ApplySelectionFilter();
    }
    // The first page of the new list, although the filters select the last one.
    m_view.UpdateScrollSizes(ScrollCode::RebuildFromTop);
    m_doc.ClearDisplayRows();
    m_doc.SetPageRange(0, FRAMES_PER_PAGE);
    m_doc.ShowPage(&m_view);
    m_view.UpdateScrollSizes(ScrollCode::PageFromTop);
    platform::TemplateDialog::OnOK();
}
