#pragma once
// The error status dialog (template 321): the transmit and receive error counters, the last
// error code, the error mode and the five error counts of the device's CAN controller. Modeless;
// Close and Escape hide it. It keeps no value of its own: it shows the last record handed to it.

#include "analyser/device/DeviceRecords.h"
#include "platform/dialog/TemplateDialog.h"

class QLabel;
class QTreeWidget;

class CErrorViewDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // `parent` owns it and may be null.
    explicit CErrorViewDlg(QWidget* parent = nullptr);
    ~CErrorViewDlg() override;

    // Shows one status record: the counters as "%d", the last error code and the error mode by
    // their texts, the five counts in the list.
    void UpdateErrorStatus(BusStatusRecord status);

    QLabel* m_stTec = nullptr;
    QLabel* m_stRec = nullptr;
    QLabel* m_stLec = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_stMode = nullptr;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    // Lays out the list with its two columns and five rows and asks the device for a fresh
    // status, which reaches the dialog later through the main frame.
    bool OnInitDialog() override;
};
