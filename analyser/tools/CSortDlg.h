#pragma once
// The sort's dialog (template 312), modal and made anew for each use: "Sort" key ("No." or
// "ID") "by" order ("Ascending" or "Descending"). OK reorders the display list in place and
// shows the same page positions again; Cancel changes nothing.

#include "platform/dialog/TemplateDialog.h"

class CVeskDoc;
class CVeskView;
class QComboBox;

class CSortDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // A dialog on `doc`, shown in `view`; both outlive it.
    CSortDlg(CVeskDoc& doc, CVeskView& view, QWidget* parent = nullptr);
    ~CSortDlg() override;

    // OK: CVeskDoc::SortFrames with the code of key and order, then the page built again.
    void OnBnClickedOk();

    QComboBox* m_orderCombo = nullptr; // 1025: "Ascending", "Descending"
    QComboBox* m_keyCombo = nullptr;   // 1024: "No.", "ID"

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CVeskDoc& m_doc;
    CVeskView& m_view;
};
