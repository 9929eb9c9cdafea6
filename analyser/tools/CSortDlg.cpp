#include "analyser/tools/CSortDlg.h"

#include "analyser/capture/CVeskDoc.h"
#include "analyser/views/CVeskView.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QComboBox>

namespace {
constexpr int IDC_KEY = 1024;
constexpr int IDC_ORDER = 1025;
} // namespace

CSortDlg::CSortDlg(CVeskDoc& doc, CVeskView& view, QWidget* parent)
    : platform::TemplateDialog(resources::SortDialogTemplate(), parent), m_doc(doc), m_view(view) {}

CSortDlg::~CSortDlg() = default;

void CSortDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Control(IDC_ORDER, m_orderCombo);
    dx.Control(IDC_KEY, m_keyCombo);
}

bool CSortDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();
    m_orderCombo->insertItem(0, QStringLiteral("Ascending"));
    m_orderCombo->insertItem(1, QStringLiteral("Descending"));
    m_orderCombo->setCurrentIndex(0);
    m_keyCombo->insertItem(0, QStringLiteral("No."));
    m_keyCombo->insertItem(1, QStringLiteral("ID"));
    m_keyCombo->setCurrentIndex(0);
    return true;
}

void CSortDlg::OnOK() {
    OnBnClickedOk();
}

void CSortDlg::OnBnClickedOk() {
    const int key = m_keyCombo->currentIndex();
    const int order = m_orderCombo->currentIndex();
    // Key 0 gives SORT_NUMBER_*, key 1 SORT_ID_*; order 0 ascending, 1 descending.
    m_doc.SortFrames(key * 2 + order + 1);
    m_view.UpdateScrollSizes(ScrollCode::RebuildFromTop);
    m_doc.ClearDisplayRows();
    m_doc.ShowPage(&m_view);
    m_view.UpdateScrollSizes(ScrollCode::PageFromTop);
    platform::TemplateDialog::OnOK();
}
