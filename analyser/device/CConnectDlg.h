#pragma once
// The connection dialog (template 313): lists the interface devices the library reports and opens
// the one picked. A successful open is the only way into the connected state. Modeless: closing
// it, Cancel and a successful OK hide it.

#include "platform/dialog/TemplateDialog.h"

class ConnectionLink;
class QComboBox;

class CConnectDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // A dialog of `mainFrame`, whose state it sets; `parent` owns it and may be null.
    explicit CConnectDlg(ConnectionLink& mainFrame, QWidget* parent = nullptr);
    ~CConnectDlg() override;

    // Lists the attached devices anew as name "(" serial "): " instance, the first selected.
    // Without any (or when counting fails) it hides, says "Cannot find device(s)" and cancels,
    // unless it was opened again while the box was up.
    void FindDevices();
    // OK: opens the selected device; on success the connected state, the status panes, the
    // device's texts in the main frame, a zero bus status and a started capture, then hides.
    // "Device already in use" when another process holds it; other failures keep it open
    // without a word.
    void OnBnClickedOk();

    QComboBox* m_deviceCombo = nullptr;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;

private:
    void EnterConnectedState(const QString& deviceLine);

    ConnectionLink& m_mainFrame;
};
