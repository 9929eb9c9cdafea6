#pragma once
// The detailed frame view (template 310): one frame of the display list drawn as its CAN bit
// fields by a hosted CPacketView, with Previous and Next stepping through the list by way of the
// frame-list view that opened it. A window of its own, owned by the main window; every way of
// closing destroys it.

#include "analyser/capture/CAN_Packet.h"
#include "analyser/capture/FrameNavigation.h"
#include "platform/dialog/TemplateDialog.h"

#include <QPointer>
#include <QRect>

#include <cstdint>

class CPacketView;
class CVeskView;
class QLabel;
class QPushButton;

class CPacketDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    // Control ids of template 310.
    static constexpr int IDC_CLOSE = 1014;
    static constexpr int IDC_PREV_FRAME = 1015;
    static constexpr int IDC_NEXT_FRAME = 1016;
    static constexpr int IDC_FRAME_NUMBER = 1034;
    // Where the hosted view lies in the client area.
    static constexpr QRect kViewRect{10, 50, 1120, 500};

    // `parent` owns the dialog, which is a window of its own; it shows a default frame.
    explicit CPacketDlg(QWidget* parent = nullptr);
    ~CPacketDlg() override;

    // The view that opened the dialog: it receives the navigation steps and its pointer to the
    // dialog is cleared when the dialog closes.
    void SetOwnerView(CVeskView* view);
    // Shows `frame`: "No:" its own number, the buttons by `edge` (Previous disabled on the first
    // entry, Next on the last), and its field, bit and byte texts in the hosted view. `number` is
    // what the next step asks about.
    void SetPacket(CAN_Packet frame, uint32_t number, FrameEdge edge);

    // Closes from outside (the control bar's Clear, the main window's close): clears the owner's
    // pointer, hides the dialog and deletes it once control is back in the event loop.
    void DestroyWindow();

    // Handlers of the buttons.
    void OnBnClickedClose();
    void OnPrevFrame();
    void OnNextFrame();

    QPointer<CPacketView> m_pView; // hosted view, replaced at every step; a child of the dialog
    CAN_Packet m_packet;           // copy of the frame last shown
    QPointer<CVeskView> m_pOwnerView;
    uint32_t m_frameNumber = 0; // number that a step asks the owner about
    QLabel* m_stNumber = nullptr;
    QPushButton* m_btnPrev = nullptr;
    QPushButton* m_btnNext = nullptr;

protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void templateCreated() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void CreateHostedView();
    void ReplaceHostedView();
};
