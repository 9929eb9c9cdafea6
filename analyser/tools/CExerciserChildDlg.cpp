#include "analyser/tools/CExerciserChildDlg.h"

#include "analyser/device/DeviceTransmit.h"
#include "analyser/device/ErrorBox.h"
#include "platform/dialog/HandlerGuard.h"
#include "platform/dialog/TextLimitValidator.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kDataChars = 2;
constexpr int kLinesPerPage = 20;

// Runs a handler of the panel inside its host's guard, when it has one.
class PanelScope {
public:
    explicit PanelScope(platform::HandlerGuard* guard) {
        if (guard != nullptr) {
            m_scope.emplace(*guard);
        }
    }

private:
    std::optional<platform::HandlerGuard::Scope> m_scope;
};

QString ProblemText(FrameControls::Problem problem, const QString& frame, const FrameType& type) {
    if (problem == FrameControls::Problem::NotHex) {
        return QStringLiteral("Input Hex values only!");
    }
    const QString kindOfFrame = (type.format & FRAME_KIND_EXTENDED) != 0
                                    ? QStringLiteral("an extended frame")
                                    : QStringLiteral("a standard frame");
    return QStringLiteral("%1: the identifier of %2 is at most %3.")
        .arg(frame, kindOfFrame, type.LargestIdText());
}

} // namespace

CExerciserChildDlg::CExerciserChildDlg(QWidget* parent)
    : platform::TemplateWidget(resources::ResponsePanelTemplate(), parent) {}

CExerciserChildDlg::~CExerciserChildDlg() = default;

void CExerciserChildDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateWidget::DoDataExchange(dx);
    dx.Control(IDC_INPUT_TYPE, m_inputTypeCombo);
    dx.Control(IDC_RESPONSE_TYPE, m_responseTypeCombo);
    dx.Control(IDC_INPUT_ID, m_inputIdEdit);
    dx.Control(IDC_RESPONSE_ID, m_responseIdEdit);
    dx.Control(IDC_INPUT_DLC, m_inputDlcCombo);
    dx.Control(IDC_RESPONSE_DLC, m_responseDlcCombo);
    dx.Control(IDC_ENABLE, m_enableCheck);
    for (int k = 0; k < MAX_DATA_LENGTH; ++k) {
        dx.Control(IDC_INPUT_DATA + k, m_inputDataEdit[static_cast<size_t>(k)]);
    }
    for (int k = 0; k < MAX_DATA_LENGTH; ++k) {
        dx.Control(IDC_RESPONSE_DATA + k, m_responseDataEdit[static_cast<size_t>(k)]);
    }
    dx.Check(IDC_ENABLE, m_enable);
    dx.Control(IDC_APPLY, m_applyButton);
}

FrameControls CExerciserChildDlg::InputFrame() const {
    return {m_inputTypeCombo, m_inputIdEdit, m_inputDlcCombo, m_inputDataEdit};
}

FrameControls CExerciserChildDlg::ResponseFrame() const {
    return {m_responseTypeCombo, m_responseIdEdit, m_responseDlcCombo, m_responseDataEdit};
}

bool CExerciserChildDlg::OnInitDialog() {
    platform::TemplateWidget::OnInitDialog();
    ConnectHandlers();
    for (const FrameControls& frame : {InputFrame(), ResponseFrame()}) {
        FillTypeCombo(*frame.type);
        FillLengthCombo(*frame.dlc);
        frame.dlc->setCurrentIndex(MAX_DATA_LENGTH);
        for (QLineEdit* edit : frame.data) {
            platform::TextLimitValidator::Limit(*edit, kDataChars);
        }
        frame.ShowDefaultData();
    }
    m_inputTypeCombo->setCurrentIndex(1); // "STD REMOTE"
    m_responseTypeCombo->setCurrentIndex(FRAME_TYPE_STD_DATA);
    OnUpdateControls();
    m_inputIdEdit->setText(QStringLiteral("123"));
    m_responseIdEdit->setText(QStringLiteral("456"));
    return true;
}

void CExerciserChildDlg::ConnectHandlers() {
    connect(m_applyButton, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_enableCheck, &QCheckBox::clicked, this, [this] { OnUpdateControls(); });
    for (QComboBox* combo :
         {m_inputTypeCombo, m_inputDlcCombo, m_responseTypeCombo, m_responseDlcCombo}) {
        connect(combo, &QComboBox::activated, this, [this] { OnUpdateControls(); });
    }
}

void CExerciserChildDlg::OnUpdateControls() {
    PanelScope scope(m_handlers);
    UpdateData(true);
    const bool enable = m_enable != 0;
    for (const FrameControls& frame : {InputFrame(), ResponseFrame()}) {
        frame.EnableTypeIdLength(enable);
        if (enable) {
            frame.LimitIdentifier();
            frame.EnableDataByTypeAndLength();
        } else {
            frame.EnableData(false);
        }
    }
}

void CExerciserChildDlg::OnApply() {
    PanelScope scope(m_handlers);
    UpdateData(true);
    const bool enable = m_enable != 0;
    const std::optional<CanFrameRecord> match = InputFrame().Record(0, false);
    const std::optional<CanFrameRecord> answer = ResponseFrame().Record(FRAME_KIND_TX, true);
    if (!match || !answer) {
        return;
    }
    // An earlier response would otherwise stay active while the user believes this one is.
    if (enable && ReportRefusedField()) {
        return;
    }
    if (DeviceTransmit::SetAutoResponse(enable, *match, *answer) != 0) {
        ShowErrorBox(this, QStringLiteral("The device did not take the response function."));
    }
}

bool CExerciserChildDlg::ReportRefusedField() {
    const std::array<std::pair<FrameControls, bool>, 2> frames{
        {{InputFrame(), false}, {ResponseFrame(), true}}};
    const std::array<QString, 2> names{QStringLiteral("Input Frame"),
                                       QStringLiteral("Response Frame")};
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& [frame, remoteData] = frames[i];
        const FrameControls::Problem problem = frame.Check(remoteData);
        if (problem != FrameControls::Problem::None) {
            ShowErrorBox(this, ProblemText(problem, names[i], *frame.Type()));
            return true;
        }
    }
    return false;
}

void CExerciserChildDlg::resizeEvent(QResizeEvent* event) {
    platform::TemplateWidget::resizeEvent(event);
    OnSize();
}

void CExerciserChildDlg::OnSize() {
    if (m_firstSize == 1) {
        m_contentHeight = height();
        m_firstSize = 0;
    }
}

void CExerciserChildDlg::OnVScroll(ScrollCode code, int thumbPosition) {
    const int p = m_scrollPosition;
    int step = 0;
    switch (code) {
    case SB_LINEUP:
        step = -1;
        break;
    case SB_LINEDOWN:
        step = 1;
        break;
    case SB_PAGEUP:
        step = -kLinesPerPage;
        break;
    case SB_PAGEDOWN:
        step = kLinesPerPage;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        step = thumbPosition - p;
        break;
    case SB_ENDSCROLL:
        break;
    }
    // The range runs from 0 to the content height, a page being the client height.
    const int bottomLimit = std::max(0, m_contentHeight) - height();
    if (p + step < 0) {
        step = -p;
    } else if (p + step > bottomLimit) {
        step = std::max(0, bottomLimit) - p;
    }
    m_scrollPosition = p + step;
    scroll(0, -step);
}

bool CExerciserChildDlg::OnMouseWheel() {
    return true;
}

void CExerciserChildDlg::wheelEvent(QWheelEvent* event) {
    OnMouseWheel();
    event->accept();
}
