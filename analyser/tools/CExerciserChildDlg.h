#pragma once
// The exerciser's response panel (template 323): programs the device to answer one frame, the
// "Input     Frame", with another, the "Response Frame", by itself. A child of the exerciser,
// seen while the exerciser is in advanced mode; it lives and dies with the exerciser.

#include "analyser/tools/FrameControls.h"
#include "platform/dialog/TemplateWidget.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWheelEvent;

namespace platform {
class HandlerGuard;
}

class CExerciserChildDlg : public platform::TemplateWidget {
    Q_OBJECT
public:
    // Control ids of the panel.
    static constexpr int IDC_ENABLE = 1111;
    static constexpr int IDC_INPUT_TYPE = 1112;
    static constexpr int IDC_INPUT_ID = 1113;
    static constexpr int IDC_INPUT_DLC = 1114;
    static constexpr int IDC_INPUT_DATA = 1115; // to 1122
    static constexpr int IDC_RESPONSE_TYPE = 1123;
    static constexpr int IDC_RESPONSE_ID = 1124;
    static constexpr int IDC_RESPONSE_DLC = 1125;
    static constexpr int IDC_RESPONSE_DATA = 1126; // to 1133
    static constexpr int IDC_APPLY = 1134;

    // Scroll codes of OnVScroll.
    enum ScrollCode {
        SB_LINEUP,
        SB_LINEDOWN,
        SB_PAGEUP,
        SB_PAGEDOWN,
        SB_THUMBPOSITION,
        SB_THUMBTRACK,
        SB_ENDSCROLL
    };

    explicit CExerciserChildDlg(QWidget* parent = nullptr);
    ~CExerciserChildDlg() override;

    // The running-handler count of the window that hosts the panel, which must not be deleted
    // while a handler of the panel shows a box; none for a panel on its own.
    void SetHandlerGuard(platform::HandlerGuard* guard) { m_handlers = guard; }

    // "Enable" clicked or a type or length chosen: the controls follow the check box, the
    // types and the lengths.
    void OnUpdateControls();
    // "Apply": hands both frames and the state of "Enable" to the device. With "Enable" on, a
    // frame the device would refuse is named in a box and nothing is sent; a refusal of the
    // device is reported too.
    void OnApply();
    // The first size notification fixes the content height.
    void OnSize();
    // Scrolls the contents by the code's step, kept within the content height. The panel always
    // fits its window, so it shows no scroll bar and nothing scrolls.
    void OnVScroll(ScrollCode code, int thumbPosition);
    // The wheel never scrolls the panel: consumed, nothing done.
    bool OnMouseWheel();

    int ScrollPosition() const { return m_scrollPosition; }

    uint8_t m_firstSize = 1;
    int m_contentHeight = -1000;
    QComboBox* m_inputTypeCombo = nullptr;
    QComboBox* m_responseTypeCombo = nullptr;
    QLineEdit* m_inputIdEdit = nullptr;
    QLineEdit* m_responseIdEdit = nullptr;
    QComboBox* m_inputDlcCombo = nullptr;
    QComboBox* m_responseDlcCombo = nullptr;
    QCheckBox* m_enableCheck = nullptr;
    std::array<QLineEdit*, MAX_DATA_LENGTH> m_inputDataEdit{};
    std::array<QLineEdit*, MAX_DATA_LENGTH> m_responseDataEdit{};
    int m_enable = 0; // "Enable" starts off: the device answers nothing until asked to
    QPushButton* m_applyButton = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    FrameControls InputFrame() const;
    FrameControls ResponseFrame() const;
    void ConnectHandlers();
    // Names the first field of the two frames that the device would refuse; false when none.
    bool ReportRefusedField();

    platform::HandlerGuard* m_handlers = nullptr;
    int m_scrollPosition = 0;
};
