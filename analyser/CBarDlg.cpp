#include "analyser/CBarDlg.h"

#include "analyser/CMainFrame.h"
#include "analyser/capture/CVeskDoc.h"
#include "analyser/device/CConnectDlg.h"
#include "analyser/device/CSetupDlg.h"
#include "analyser/device/DecimalText.h"
#include "analyser/views/CIconButton.h"
#include "analyser/views/CVeskView.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int IDC_PAGE = 1013;
constexpr int IDC_PAGE_COUNT = 1016;
constexpr int IDC_TX_COUNT = 1017;
constexpr int IDC_RX_COUNT = 1018;
constexpr int IDC_CLEAR = 1034;
constexpr int IDC_GO = 1035;
constexpr int IDC_INDEX_LIST = 1135;
constexpr int IDC_ID_LIST = 1136;

constexpr int ICON_CONNECT = 324;    // a plug
constexpr int ICON_DISCONNECT = 325; // the plug struck through
constexpr int kBarIconSide = 32;
constexpr int kHandOverMs = 100;
constexpr int kPageTextLimit = 4;
constexpr int kPageCountTextDrop = 3; // the page-count text stands 3 pixels lower
constexpr QPoint kToolWindowOffset(200, 100);

// Brings a visible tool window to the front with the focus.
void FocusWindow(QWidget& window) {
    window.raise();
    window.activateWindow();
}

// Moves the text rectangle of a multi-line edit `dy` pixels down, top and bottom alike.
void MoveTextRectDown(QPlainTextEdit& edit, int dy) {
    // The viewport's margins are the text rectangle; only a subclass may set them.
    struct TextRect : QPlainTextEdit {
        using QAbstractScrollArea::setViewportMargins;
    };
    const auto setMargins = static_cast<void (QAbstractScrollArea::*)(int, int, int, int)>(
        &TextRect::setViewportMargins);
    (edit.*setMargins)(0, dy, 0, -dy);
}

} // namespace

CBarDlg::CBarDlg(CMainFrame& mainFrame)
    : platform::TemplateWidget(resources::ControlBarTemplate(), &mainFrame),
      m_mainFrame(mainFrame) {
    for (const int id : {IDC_CONNECT, IDC_DISCONNECT}) {
        setControlFactory(id, [](QWidget* parent) { return new CIconButton(parent); });
    }
    m_handOverTimer.setInterval(kHandOverMs);
    connect(&m_handOverTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_HAND_OVER); });
}

CBarDlg::~CBarDlg() = default;

void CBarDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateWidget::DoDataExchange(dx);
    dx.Control(IDC_CONNECT, m_btnConnect);
    dx.Control(IDC_DISCONNECT, m_btnDisconnect);
    dx.Control(ID_PREV_PAGE, m_btnPrevPage);
    dx.Control(ID_NEXT_PAGE, m_btnNextPage);
    dx.Control(IDC_SETUP, m_btnSetup);
    dx.Control(IDC_TX_COUNT, m_stTxCount);
    dx.Control(IDC_RX_COUNT, m_stRxCount);
    dx.Control(IDC_PAGE_COUNT, m_edPageCount);
    dx.Control(IDC_PAGE, m_edPage);
    dx.Radio(IDC_INDEX_LIST, m_listMode);
}

bool CBarDlg::OnInitDialog() {
    platform::TemplateWidget::OnInitDialog();

    m_btnConnect->SetIcon(ICON_CONNECT);
    m_btnConnect->SetIconSize(kBarIconSide, kBarIconSide);
    m_btnDisconnect->SetIcon(ICON_DISCONNECT);
    m_btnDisconnect->SetIconSize(kBarIconSide, kBarIconSide);
    UpdateData(false);

    SetRxTxCount(0, 0);
    m_handOverTimer.start();

    MoveTextRectDown(*m_edPageCount, kPageCountTextDrop);
    SetDlgItemText(IDC_PAGE_COUNT, QStringLiteral("/1"));
    m_btnDisconnect->setEnabled(false);
    m_edPage->setMaxLength(kPageTextLimit);
    SetDlgItemText(IDC_PAGE, QStringLiteral("1"));
    m_btnPrevPage->setEnabled(false);
    m_btnNextPage->setEnabled(false);
    m_btnSetup->setEnabled(false);

    ConnectHandlers();
    return true;
}

void CBarDlg::ConnectHandlers() {
    const auto onClick = [this](int id, void (CBarDlg::*handler)()) {
        if (auto* button = control<QAbstractButton>(id)) {
            connect(button, &QAbstractButton::clicked, this,
                    [this, handler] { (this->*handler)(); });
        }
    };
    onClick(IDC_CONNECT, &CBarDlg::OnConnect);
    onClick(IDC_DISCONNECT, &CBarDlg::OnDisconnect);
    onClick(IDC_CLEAR, &CBarDlg::OnClear);
    onClick(ID_PREV_PAGE, &CBarDlg::OnPrevPage);
    onClick(ID_NEXT_PAGE, &CBarDlg::OnNextPage);
    onClick(IDC_GO, &CBarDlg::OnGo);
    onClick(IDC_SETUP, &CBarDlg::OnSetup);
    onClick(IDC_INDEX_LIST, &CBarDlg::OnDisplayList);
    onClick(IDC_ID_LIST, &CBarDlg::OnDisplayList);
}

// What the document writes ----------------------------------------------------------------------

// Intake writes the counters and the page count with every frame: during a batch of frames only
// the last of each is shown.
void CBarDlg::SetRxTxCount(uint32_t tx, uint32_t rx) {
    m_mainFrame.Display().Write(DeferredDisplay::COUNTERS, [this, tx, rx] {
        SetDlgItemText(IDC_TX_COUNT, QString::number(static_cast<int>(tx)));
        SetDlgItemText(IDC_RX_COUNT, QString::number(static_cast<int>(rx)));
    });
}

void CBarDlg::SetPageCountText(const QString& text) {
    m_mainFrame.Display().Write(DeferredDisplay::PAGE_COUNT,
                                [this, text] { SetTextWhenChanged(IDC_PAGE_COUNT, text); });
}

void CBarDlg::SetPageNumberText(const QString& text) {
    m_mainFrame.Display().Write(DeferredDisplay::PAGE_NUMBER,
                                [this, text] { SetTextWhenChanged(IDC_PAGE, text); });
}

void CBarDlg::SetTextWhenChanged(int id, const QString& text) {
    // Intake writes the page texts with every frame; a multi-line edit lays its whole text out
    // again on each write, so the same text is not written twice.
    if (GetDlgItemText(id) != text) {
        SetDlgItemText(id, text);
    }
}

void CBarDlg::EnablePageButton(PageButtonId id, bool enable) {
    if (QWidget* button = GetDlgItem(id)) {
        button->setEnabled(enable);
    }
}

// Handlers ----------------------------------------------------------------------------------------

void CBarDlg::OnTimer(int id) {
    if (id == TIMER_HAND_OVER) {
        if (CVeskDoc* doc = m_mainFrame.GetActiveDocument()) {
            doc->SetBarDlg(this);
        }
        m_handOverTimer.stop();
    }
}

QPoint CBarDlg::ToolWindowPlace() const {
    const QWidget* view = m_mainFrame.GetActiveView();
    const QWidget* anchor = view != nullptr ? view : static_cast<const QWidget*>(&m_mainFrame);
    return anchor->mapToGlobal(QPoint(0, 0)) + kToolWindowOffset;
}

void CBarDlg::OnConnect() {
    if (m_pConnectDlg && m_pConnectDlg->isVisible()) {
        FocusWindow(*m_pConnectDlg);
        m_pConnectDlg->FindDevices();
        return;
    }
    // A hidden dialog may still be on the stack inside a box of its own, so it is never
    // replaced: the one dialog is opened again as if new, FindDevices listing afresh.
    if (!m_pConnectDlg) {
        m_pConnectDlg = new CConnectDlg(m_mainFrame, &m_mainFrame);
        m_pConnectDlg->Create();
    }
    m_pConnectDlg->setResult(0);
    m_pConnectDlg->move(ToolWindowPlace());
    m_pConnectDlg->show();
    m_pConnectDlg->FindDevices();
}

void CBarDlg::OnSetup() {
    if (m_pSetupDlg && m_pSetupDlg->isVisible()) {
        FocusWindow(*m_pSetupDlg);
        return;
    }
    if (m_pSetupDlg) {
        m_pSetupDlg->deleteLater();
    }
    m_pSetupDlg = new CSetupDlg(m_mainFrame.m_deviceSerial, &m_mainFrame);
    m_pSetupDlg->Create();
    m_pSetupDlg->move(ToolWindowPlace());
    m_pSetupDlg->show();
}

void CBarDlg::CloseSetupDlg() {
    if (m_pSetupDlg && m_pSetupDlg->isVisible()) {
        m_pSetupDlg->EndDialog(platform::IDCANCEL);
    }
}

void CBarDlg::OnDisconnect() {
    m_mainFrame.Disconnect();
}

void CBarDlg::OnClear() {
    CVeskView* view = m_mainFrame.GetActiveView();
    CVeskDoc* doc = m_mainFrame.GetActiveDocument();
    if (view == nullptr || doc == nullptr) {
        return;
    }
    view->UpdateScrollSizes(ScrollCode::RebuildFromTop);
    doc->ClearAll();
    doc->ResetCounters();
    doc->UpdateCounters();
    doc->ResetPageCount();
    doc->UpdatePageCount();
    view->ClosePacketDlg();
    view->EnablePageButtons(PageButtons::None);
}

void CBarDlg::OnDisplayList() {
    CVeskView* view = m_mainFrame.GetActiveView();
    CVeskDoc* doc = m_mainFrame.GetActiveDocument();
    if (view == nullptr || doc == nullptr) {
        return;
    }
    UpdateData(true);
    view->UpdateScrollSizes(ScrollCode::RebuildFromTop);
    doc->ClearDisplayRows();
    doc->SetListMode(ListModeChosen());
    doc->BuildDisplayList();
    doc->ShowPage(view);
    view->UpdateScrollSizes(ScrollCode::PageFromTop);
}

ListMode CBarDlg::ListModeChosen() const {
    // The radio group's first button is the index list, the second the identifier list.
    return static_cast<ListMode>(m_listMode + LIST_MODE_INDEX);
}

void CBarDlg::OnGo() {
    if (CVeskView* view = m_mainFrame.GetActiveView()) {
        // A negative number wraps as the unsigned page argument does, beyond every page count.
        view->GoToPage(static_cast<unsigned>(DecimalTextToInt(GetDlgItemText(IDC_PAGE))));
    }
}

void CBarDlg::OnPrevPage() {
    if (CVeskView* view = m_mainFrame.GetActiveView()) {
        view->ChangePage(PageDirection::Previous);
    }
}

void CBarDlg::OnNextPage() {
    if (CVeskView* view = m_mainFrame.GetActiveView()) {
        view->ChangePage(PageDirection::Next);
    }
}
