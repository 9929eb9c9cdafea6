#include "analyser/tools/ViewDialogs.h"

#include "analyser/tools/CFilterDlg.h"
#include "analyser/tools/CSortDlg.h"
#include "analyser/views/CVeskView.h"

void ViewDialogs::RunFilterDialog() {
    // Over the main window, whose frames it works on.
    CFilterDlg dialog(m_doc, m_view, m_view.window());
    dialog.DoModal();
}

void ViewDialogs::RunSortDialog() {
    CSortDlg dialog(m_doc, m_view, m_view.window());
    dialog.DoModal();
}
