#pragma once
// The exerciser (template 322): four rows, each a CAN frame that "Send" puts on the bus once and
// "Auto" hands to the device's periodic slot of the row (row n is slot n - 1) until "Stop"; "Set"
// passes the rows' intervals. "Advanced  Mode" makes the window taller and so reveals the
// response panel below the rows.
//
// A modeless window of the main window's. "Close" and Escape hide it and leave its slots
// running; the caption's close box stops them first. The main frame retires it with
// DestroyWhenIdle, which never deletes it under one of its own handlers.

#include "analyser/tools/CExerciserChildDlg.h"
#include "analyser/tools/FrameControls.h"
#include "platform/dialog/HandlerGuard.h"
#include "platform/dialog/TemplateDialog.h"

#include <QPointer>
#include <QSize>

#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWheelEvent;

class CExerciserDlg : public platform::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 4;
    static constexpr unsigned kMinInterval = 1;
    static constexpr unsigned kMaxInterval = 1000;
    static constexpr unsigned kStartInterval = 100;

    // A dialog of `parent`, which owns it. Create() builds it.
    explicit CExerciserDlg(QWidget* parent = nullptr);
    ~CExerciserDlg() override;

    // The byte of a data edit's text: an empty text is 0; a text of exactly two characters
    // gives the two digits from `position`, any other text the one at `position` (none past
    // the end). A digit counts as the low four bits of its code, letters a to f and A to F
    // as 10 to 15.
    static uint8_t HexToByte(const QString& text, int position);

    // Fills m_txRecord[slot] from the row's controls, zero-filled first; 0, or -1 while the
    // row's combo boxes are not filled (the record then stays as it was).
    int BuildMessage(int slot);

    // Handlers, one per control of the message map; the row ones take the row's slot.
    void OnAdvancedMode();
    // "Auto" starts periodic sending and reads "Stop" once the device took the frame and the
    // start; a refusal is reported in a box. "Stop" stops it.
    void OnAuto(int slot);
    void OnReset(int slot);
    void OnSend(int slot);
    void OnSet();
    void OnBnClickedOk();
    void OnSelChangeRow();
    // Any change of an identifier or data edit: the first character other than "0" to "9" and
    // "A" to "F" is reported and cut off, an identifier above its type's largest replaced.
    // The texts it replaces are checked again by the same pass, so one character gives one
    // box and no box opens inside another.
    void OnChangeHexEdit();
    void OnChangeInterval();
    // The caption's close box, and the main frame at disconnection and exit: stops slots 0 to
    // 3 in the device, then hides the dialog.
    void OnClose() override;

    // Whether a slot that this dialog started still runs.
    bool HasRunningSlots() const;
    // Hides the dialog now and deletes it once none of its handlers runs: a handler waiting in
    // a box sees IsRetired() when the box returns and stops.
    void DestroyWhenIdle();
    bool IsRetired() const { return m_handlers.IsRetired(); }

    // Client sizes of the two modes; the response panel lies at the normal mode's bottom edge.
    QSize NormalSize() const;
    QSize AdvancedSize() const;

    std::array<QComboBox*, kRows> m_typeCombo{};
    std::array<QLineEdit*, kRows> m_idEdit{};
    std::array<QComboBox*, kRows> m_dlcCombo{};
    std::array<std::array<QLineEdit*, MAX_DATA_LENGTH>, kRows> m_dataEdit{};
    std::array<QPushButton*, kRows> m_resetButton{};
    std::array<QPushButton*, kRows> m_sendButton{};
    std::array<QPushButton*, kRows> m_autoButton{};
    std::array<QLineEdit*, kRows> m_intervalEdit{};
    std::array<unsigned, kRows> m_interval{};
    std::array<CanFrameRecord, kRows> m_txRecord{};
    uint8_t m_advanced = 0;
    QPushButton* m_setButton = nullptr;
    CExerciserChildDlg m_responsePanel;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void OnOK() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    FrameControls Row(int slot) const;
    void ConnectHandlers();
    void CreateResponsePanel();
    void ShowMode();
    // One pass over all 36 edits; false when the dialog was retired while a box was up.
    bool CheckHexEdits();
    // Reports and cuts off the first character other than a hexadecimal digit; false when
    // the dialog was retired while the box was up.
    bool CutAtNonHexDigit(QLineEdit& edit);
    bool StartPeriodicSending(int slot);
    void StopPeriodicSending();
    // After a box: whether the dialog is still there and wanted.
    bool StillOpen(const QPointer<CExerciserDlg>& self) const;

    platform::HandlerGuard m_handlers; // the panel's handlers count too
    std::array<bool, kRows> m_slotRunning{};
    bool m_hexCheckRunning = false;
    bool m_hexRecheck = false;
};
