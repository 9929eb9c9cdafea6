#include "analyser/device/CErrorViewDlg.h"

#include "analyser/device/VeskDll.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <array>

namespace {

constexpr int IDC_TEC = 1051;
constexpr int IDC_REC = 1052;
constexpr int IDC_LEC = 1053;
constexpr int IDC_MODE = 1054;
constexpr int IDC_ERROR_LIST = 1055;

constexpr int kTypeColumn = 0;
constexpr int kCountColumn = 1;
constexpr int kTypeColumnWidth = 109;
constexpr int kCountColumnWidth = 80;

const std::array<const char*, 5> kErrorTypes{"Stuff Error", "Form Error", "ACK Error", "Bit Error",
                                             "CRC Error"};

QString LastErrorText(uint8_t lec) {
    static const std::array<const char*, 7> texts{"No Error",  "Stuff Error", "Form Error",
                                                  "ACK Error", "Bit Error",   "Bit Error",
                                                  "CRC Error"};
    if (lec < texts.size()) {
        return QString::fromLatin1(texts[lec]);
    }
    return QString::asprintf("Error Code : %d", lec);
}

QString ErrorModeText(uint8_t mode) {
    if (mode == 0) {
        return QStringLiteral("Active");
    }
    if (mode <= 3) {
        return QStringLiteral("Passive");
    }
    if (mode <= 7) {
        return QStringLiteral("Bus Off");
    }
    return QString::asprintf("Error Mode : %d", mode);
}

} // namespace

CErrorViewDlg::CErrorViewDlg(QWidget* parent)
    : platform::TemplateDialog(resources::ErrorViewDialogTemplate(), parent) {}

CErrorViewDlg::~CErrorViewDlg() = default;

void CErrorViewDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Control(IDC_TEC, m_stTec);
    dx.Control(IDC_REC, m_stRec);
    dx.Control(IDC_LEC, m_stLec);
    dx.Control(IDC_ERROR_LIST, m_list);
    dx.Control(IDC_MODE, m_stMode);
}

bool CErrorViewDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();

    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Error Type"), QStringLiteral("Count")});
    // Both columns keep their widths, as a report list does, rather than the last filling the rest.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    for (const int column : {kTypeColumn, kCountColumn}) {
        m_list->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }
    m_list->setColumnWidth(kTypeColumn, kTypeColumnWidth);
    m_list->setColumnWidth(kCountColumn, kCountColumnWidth);
    for (const char* type : kErrorTypes) {
        auto* row = new QTreeWidgetItem(m_list, {QString::fromLatin1(type), QString()});
        row->setTextAlignment(kTypeColumn, Qt::AlignCenter);
        row->setTextAlignment(kCountColumn, Qt::AlignCenter);
    }

    VeskDLL::RequestErrorStatus();
    return true;
}

void CErrorViewDlg::UpdateErrorStatus(BusStatusRecord status) {
    if (!isCreated()) {
        return;
    }
    m_stTec->setText(QString::number(status.tec));
    m_stRec->setText(QString::number(status.rec));
    m_stLec->setText(LastErrorText(status.lec));
    m_stMode->setText(ErrorModeText(status.errorMode));
    const std::array<uint16_t, kErrorTypes.size()> counts{status.stuffErrors, status.formErrors,
                                                          status.ackErrors, status.bitErrors,
                                                          status.crcErrors};
    for (size_t row = 0; row < counts.size(); ++row) {
        m_list->topLevelItem(static_cast<int>(row))
            ->setText(kCountColumn, QString::number(counts[row]));
    }
}
