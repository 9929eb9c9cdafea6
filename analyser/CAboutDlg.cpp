/*
 * Fills the about box from the program's version block and shows it through the dialog's data
 * exchange. The two strings are only copied to controls 1158 and 1157 when UpdateData runs, so
 * they have to be set before it.
 */
#include "analyser/CAboutDlg.h"

#include "common/CGlobalFunctions.h"
#include "resources/ResourceIcons.h"
#include "resources/analyser/AnalyserTemplates.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : platform::TemplateDialog(resources::AboutDialogTemplate(), parent) {
    // The icon control names its picture by resource path.
    resources::InitIconResources();
}

void CAboutDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Text(1157, m_strCopyright);
    dx.Text(1158, m_strVersion);
}

bool CAboutDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();
    ShowVersionInfo();
    // False copies members to controls; before ShowVersionInfo it would show two empty texts.
    UpdateData(false);
    return true;
}

void CAboutDlg::ShowVersionInfo() {
    const QString copyright =
        CGlobalFunctions::GetVersionString(nullptr, QStringLiteral("LegalCopyright"));
    const QString product =
        CGlobalFunctions::GetVersionString(nullptr, QStringLiteral("ProductName"));
    const QString version =
        CGlobalFunctions::GetVersionString(nullptr, QStringLiteral("FileVersion"));
    m_strVersion = QStringLiteral("%1, %2").arg(product, version);
    m_strCopyright = copyright;
}
