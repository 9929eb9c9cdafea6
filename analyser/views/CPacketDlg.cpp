#include "analyser/views/CPacketDlg.h"

#include "analyser/views/CPacketView.h"
#include "analyser/views/CVeskView.h"
#include "analyser/views/FrameLayout.h"
#include "analyser/views/ToBitString.h"
#include "resources/analyser/AnalyserTemplates.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

constexpr int kClientMargin = 10; // right of and below the hosted view

constexpr int kStandardIdBits = 11;
constexpr int kExtendedIdHighBits = 11;
constexpr int kExtendedIdLowBits = 18;
constexpr int kDlcBits = 4;
constexpr int kByteBits = 8;

// The texts the hosted view draws for one frame; empty where a layout has no field.
struct FrameTexts {
    std::array<QString, CPacketView::kFieldCount> fields;
    std::array<QString, CPacketView::kBitCount> bits;
    std::array<QString, CPacketView::kMaxDataBytes> bytes;
    std::array<QString, CPacketView::kByteBitCount> byteBits;
};

// The lowest `count` bits of `value`, most significant first, into texts from `first` on.
template <size_t N>
void PutBits(std::array<QString, N>& texts, int first, uint32_t value, int count) {
    const QString all = ToBitString(value);
    for (int k = 0; k < count; ++k) {
        texts[static_cast<size_t>(first + k)] = all.mid(all.size() - count + k, 1);
    }
}

void PutStandardTexts(FrameTexts& t, const CAN_Packet& frame, const QString& rtr) {
    const QString zero = QStringLiteral("0");
    t.fields[1] = QString::asprintf("0x%04X", frame.m_id);
    PutBits(t.bits, 1, frame.m_id, kStandardIdBits);
    t.fields[2] = t.bits[12] = rtr;
    t.fields[3] = t.bits[13] = zero;
    t.fields[4] = t.bits[14] = zero;
    t.fields[5] = QString::number(frame.m_dlc);
    PutBits(t.bits, 15, frame.m_dlc, kDlcBits);
}

void PutExtendedTexts(FrameTexts& t, const CAN_Packet& frame, const QString& rtr) {
    const QString zero = QStringLiteral("0");
    const QString one = QStringLiteral("1");
    // Both identifier fields show the whole identifier; the bit row splits it.
    const QString id = QString::asprintf("0x%08X", frame.m_id);
    t.fields[1] = id;
    PutBits(t.bits, 1, frame.m_id >> kExtendedIdLowBits, kExtendedIdHighBits);
    t.fields[2] = t.bits[12] = one;
    t.fields[3] = t.bits[13] = one;
    t.fields[4] = id;
    PutBits(t.bits, 14, frame.m_id, kExtendedIdLowBits);
    t.fields[5] = t.bits[32] = rtr;
    t.fields[6] = t.bits[33] = zero;
    t.fields[7] = t.bits[34] = zero;
    t.fields[8] = QString::number(frame.m_dlc);
    PutBits(t.bits, 35, frame.m_dlc, kDlcBits);
}

// The data bytes; a length above 8 (a loaded log can carry one) reads no byte beyond the eighth.
void PutDataTexts(FrameTexts& t, const CAN_Packet& frame) {
    const int count = std::min<int>(frame.m_dlc, CPacketView::kMaxDataBytes);
    for (int i = 0; i < count; ++i) {
        const uint8_t byte = frame.m_data[static_cast<size_t>(i)];
        t.bytes[static_cast<size_t>(i)] = QString::asprintf("0x%02X", byte);
        PutBits(t.byteBits, kByteBits * i, byte, kByteBits);
    }
}

FrameTexts TextsOf(const CAN_Packet& frame) {
    FrameTexts t;
    t.fields[0] = t.bits[0] = QStringLiteral("0"); // start of frame
    // The direction bit plays no part.
    const QString rtr =
        (frame.m_kind & FRAME_KIND_REMOTE) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    switch (LayoutOfKind(frame.m_kind)) {
    case FrameLayout::Standard:
        PutStandardTexts(t, frame, rtr);
        break;
    case FrameLayout::Extended:
        PutExtendedTexts(t, frame, rtr);
        break;
    case FrameLayout::None:
        break;
    }
    PutDataTexts(t, frame);
    return t;
}

} // namespace

CPacketDlg::CPacketDlg(QWidget* parent)
    : platform::TemplateDialog(resources::PacketDialogTemplate(), parent) {}

CPacketDlg::~CPacketDlg() = default;

void CPacketDlg::SetOwnerView(CVeskView* view) {
    m_pOwnerView = view;
}

void CPacketDlg::DoDataExchange(platform::DataExchange& dx) {
    platform::TemplateDialog::DoDataExchange(dx);
    dx.Control(IDC_FRAME_NUMBER, m_stNumber);
    dx.Control(IDC_PREV_FRAME, m_btnPrev);
    dx.Control(IDC_NEXT_FRAME, m_btnNext);
}

void CPacketDlg::templateCreated() {
    platform::TemplateDialog::templateCreated();
    // The view's place is fixed in pixels: the client area holds it whatever the desktop font
    // makes of the template's dialog units.
    const QSize room(kViewRect.x() + kViewRect.width() + kClientMargin,
                     kViewRect.y() + kViewRect.height() + kClientMargin);
    setFixedSize(size().expandedTo(room));
    connect(control<QPushButton>(IDC_CLOSE), &QPushButton::clicked, this,
            &CPacketDlg::OnBnClickedClose);
    connect(control<QPushButton>(IDC_PREV_FRAME), &QPushButton::clicked, this,
            &CPacketDlg::OnPrevFrame);
    connect(control<QPushButton>(IDC_NEXT_FRAME), &QPushButton::clicked, this,
            &CPacketDlg::OnNextFrame);
}

bool CPacketDlg::OnInitDialog() {
    platform::TemplateDialog::OnInitDialog();
    CreateHostedView();
    return true;
}

void CPacketDlg::CreateHostedView() {
    // A new view draws nothing until SetPacket fills it.
    auto* view = new CPacketView(this);
    view->setGeometry(kViewRect);
    view->show();
    m_pView = view;
}

void CPacketDlg::ReplaceHostedView() {
    delete m_pView.data();
    CreateHostedView();
}

void CPacketDlg::SetPacket(CAN_Packet frame, uint32_t number, FrameEdge edge) {
    m_packet = std::move(frame);
    m_frameNumber = number;
    if (m_stNumber != nullptr) {
        m_stNumber->setText(QString::number(m_packet.m_number));
    }
    if (m_btnPrev != nullptr && m_btnNext != nullptr) {
        m_btnPrev->setEnabled(edge != FRAME_EDGE_FIRST);
        m_btnNext->setEnabled(edge != FRAME_EDGE_LAST);
    }
    if (m_pView) {
        const FrameTexts texts = TextsOf(m_packet);
        m_pView->SetFields(m_packet.m_kind, m_packet.m_dlc, texts.fields, texts.bits, texts.bytes,
                           texts.byteBits);
        m_pView->update();
    }
}

void CPacketDlg::OnPrevFrame() {
    ReplaceHostedView();
    if (m_pOwnerView) {
        m_pOwnerView->OnShowPrevFrame(m_frameNumber);
    }
}

void CPacketDlg::OnNextFrame() {
    ReplaceHostedView();
    if (m_pOwnerView) {
        m_pOwnerView->OnShowNextFrame(m_frameNumber);
    }
}

void CPacketDlg::OnBnClickedClose() {
    OnOK();
}

void CPacketDlg::OnOK() {
    DestroyWindow();
}

void CPacketDlg::OnCancel() {
    DestroyWindow();
}

void CPacketDlg::OnClose() {
    DestroyWindow();
}

void CPacketDlg::DestroyWindow() {
    if (m_pOwnerView && m_pOwnerView->m_pPacketDlg == this) {
        m_pOwnerView->m_pPacketDlg = nullptr;
    }
    hide();
    // A handler of the dialog may be running: the object goes once control is back in the loop.
    deleteLater();
}
