#pragma once

#include "platform/dialog/TemplateDialog.h"

#include <QString>

// The about box: product name, version and copyright line from the program's own version block.
class CAboutDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QString m_strCopyright;
    QString m_strVersion;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void ShowVersionInfo();
};
