#pragma once
// The control bar along the top of the main window, built from template 103: connect and
// disconnect, the transmit and receive counters, clearing the capture, page navigation, the
// choice of list and the bus setup. The document writes counters and page texts into it once the
// bar has handed itself over; the view and the main frame enable its buttons.

#include "analyser/capture/BarLink.h"
#include "analyser/capture/ListMode.h"
#include "platform/dialog/TemplateWidget.h"

#include <QPointer>
#include <QTimer>

#include <cstdint>

class CConnectDlg;
class CSetupDlg;
class CIconButton;
class CMainFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CBarDlg : public platform::TemplateWidget, public BarLink {
    Q_OBJECT
public:
    // Control ids the main frame enables.
    static constexpr int IDC_CONNECT = 1014;
    static constexpr int IDC_DISCONNECT = 1015;
    static constexpr int IDC_SETUP = 1036;
    // Id of the one-shot start-up timer.
    static constexpr int TIMER_HAND_OVER = 2;

    // A bar of `mainFrame`, which is also its parent. Create() builds it.
    explicit CBarDlg(CMainFrame& mainFrame);
    ~CBarDlg() override;

    // BarLink: what the document writes.
    void SetRxTxCount(uint32_t tx, uint32_t rx) override;
    void SetPageCountText(const QString& text) override;
    void SetPageNumberText(const QString& text) override;
    void EnablePageButton(PageButtonId id, bool enable) override;

    // Handlers of the bar's controls and timer. OnConnect also runs when a device arrives while
    // disconnected, OnDisconnect when the main frame closes.
    void OnTimer(int id);
    void OnConnect();
    void OnDisconnect();
    void OnClear();
    void OnPrevPage();
    void OnNextPage();
    void OnGo();
    void OnSetup();
    void OnDisplayList();
    // Hides a visible setup dialog, so it writes to no device it was not opened for.
    void CloseSetupDlg();

    CIconButton* m_btnConnect = nullptr;
    CIconButton* m_btnDisconnect = nullptr;
    QPushButton* m_btnPrevPage = nullptr;
    QPushButton* m_btnNextPage = nullptr;
    QPushButton* m_btnSetup = nullptr;
    QLabel* m_stTxCount = nullptr;
    QLabel* m_stRxCount = nullptr;
    QPlainTextEdit* m_edPageCount = nullptr;
    QLineEdit* m_edPage = nullptr;
    int m_listMode = 0; // the radio group's choice: 0 index list, 1 identifier list
    // The connection dialog, made on the first Connect; a child of the main frame, opened again
    // (not replaced) when it is hidden.
    QPointer<CConnectDlg> m_pConnectDlg;
    // The last setup dialog made, a child of the main frame; replaced by a new one on each
    // Setup while it is hidden, since each opening reads the device anew.
    QPointer<CSetupDlg> m_pSetupDlg;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void ConnectHandlers();
    void SetTextWhenChanged(int id, const QString& text);
    // The list mode of the radio group's choice.
    ListMode ListModeChosen() const;
    // Where a tool window of the bar opens: 200 right of and 100 below the view's top left.
    QPoint ToolWindowPlace() const;

    CMainFrame& m_mainFrame;
    QTimer m_handOverTimer;
};
