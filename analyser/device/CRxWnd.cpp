#include "analyser/device/CRxWnd.h"

#include "analyser/device/ConnectionLink.h"
#include "analyser/device/DocumentLink.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/device/FrameReceiver.h"
#include "analyser/device/VeskDll.h"
#include "platform/dialog/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstring>

namespace {
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
constexpr qint64 kBatchSpacingMs = 16; // about one screen refresh
} // namespace

CRxWnd::CRxWnd(ConnectionLink& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    setWindowTitle(QStringLiteral("ss"));
    setGeometry(10, 10, 90, 90);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    lower();
    m_batchTimer.setSingleShot(true);
    connect(&m_batchTimer, &QTimer::timeout, this, [this] { HandlePending(); });
}

CRxWnd::~CRxWnd() {
    if (m_registered) {
        VeskDLL::RegisterRxWindow(nullptr);
    }
}

void CRxWnd::Register() {
    const VeskRxWindow handle{&CRxWnd::Deliver, this};
    VeskDLL::RegisterRxWindow(&handle);
    m_registered = true;
}

void CRxWnd::DropPending() {
    m_queue.Clear();
}

void CRxWnd::Deliver(void* context, uint32_t message, const void* record, int32_t hint) {
    auto* self = static_cast<CRxWnd*>(context);
    const size_t size = message == WM_RX_STATUS ? sizeof(BusStatusRecord) : sizeof(CanFrameRecord);
    if (self->m_queue.Push(message, record, size, hint)) {
        self->PostWake();
    }
}

void CRxWnd::PostWake() {
    if (!m_wakePending.exchange(true)) {
        QCoreApplication::postEvent(this, new QEvent(kWakeEvent));
    }
}

bool CRxWnd::event(QEvent* event) {
    if (event->type() == kWakeEvent) {
        OnWake();
        return true;
    }
    return QWidget::event(event);
}

void CRxWnd::OnWake() {
    const qint64 since = m_lastBatch.isValid() ? m_lastBatch.elapsed() : kBatchSpacingMs;
    if (since < kBatchSpacingMs) {
        // No further wake is posted while this one waits: m_wakePending stays set.
        m_batchTimer.start(static_cast<int>(kBatchSpacingMs - since));
        return;
    }
    HandlePending();
}

void CRxWnd::HandlePending() {
    if (m_handling && !m_storeFullBoxUp) {
        // A handler's box is up: what arrives meanwhile waits, in order, until it returns.
        m_wakeDeferred = true;
        m_wakePending = false;
        return;
    }
    // While the store-full warning is up, intake goes on: it refuses every frame, and the
    // warning is not shown a second time.
    m_lastBatch.start();
    m_wakePending = false;
    m_frame.BeginRxBatch();
    bool shown = false;
    bool more = true;
    while (more) {
        const auto message = m_queue.Pop(more);
        if (!message) {
            break;
        }
        shown = shown || (message->message != WM_RX_STATUS && message->hint == DISPLAY_HINT_SHOW);
        if (more) {
            // Should the handler's box run an event loop, that loop comes back here.
            PostWake();
        }
        HandleOne(*message);
    }
    m_frame.EndRxBatch(shown);
    if (m_wakeDeferred) {
        m_wakeDeferred = false;
        PostWake();
    }
}

void CRxWnd::HandleOne(const RxMessage& message) {
    const bool outer = m_handling;
    if (!outer) {
        // While a handler runs (and maybe waits in a box) no more frames wait than the store
        // takes, and the one it then refuses with its warning; those beyond are dropped as a
        // full store drops them. Nothing can empty the store before the handler returns.
        m_queue.LimitFrames(size_t{FreeRoom()} + 1);
    }
    m_handling = true;
    Dispatch(message);
    m_handling = outer;
    if (!outer) {
        m_queue.LimitFrames(std::nullopt);
    }
}

uint32_t CRxWnd::FreeRoom() const {
    const DocumentLink* doc = m_frame.GetActiveDocument();
    return doc != nullptr ? doc->GetFreeRoom() : 0;
}

void CRxWnd::Dispatch(const RxMessage& message) {
    switch (message.message) {
    case WM_RX_FRAME_TIME: {
        CanFrameRecord record;
        std::memcpy(&record, message.record.data(), sizeof record);
        OnRxFrameTime(&record, message.hint);
        break;
    }
    case WM_RX_FRAME: {
        CanFrameRecord record;
        std::memcpy(&record, message.record.data(), sizeof record);
        OnRxFrame(&record, message.hint);
        break;
    }
    case WM_RX_STATUS: {
        BusStatusRecord record;
        std::memcpy(&record, message.record.data(), sizeof record);
        OnRxStatus(&record);
        break;
    }
    default:
        break;
    }
}

namespace {
void CopyFrameFields(const CanFrameRecord& from, CanFrameRecord& to) {
    to.kind = from.kind;
    to.id = from.id;
    to.dlc = from.dlc;
    std::memcpy(to.data, from.data, sizeof to.data);
}
} // namespace

int CRxWnd::OnRxFrameTime(const CanFrameRecord* record, int32_t hint) {
    FrameReceiver* view = m_frame.GetActiveView();
    m_hint = hint;
    CopyFrameFields(*record, m_frameTimeRec);
    m_frameTimeRec.timestamp = record->timestamp;
    if (view != nullptr) {
        HandleIntakeResult(view->OnFrameReceived(m_frameTimeRec, m_hint));
    }
    return 0;
}

int CRxWnd::OnRxFrame(const CanFrameRecord* record, int32_t hint) {
    FrameReceiver* view = m_frame.GetActiveView();
    m_hint = hint;
    CopyFrameFields(*record, m_frameRec);
    if (view != nullptr) {
        HandleIntakeResult(view->OnFrameReceived(m_frameRec, m_hint));
    }
    return 0;
}

int CRxWnd::OnRxStatus(const BusStatusRecord* record) {
    DocumentLink* doc = m_frame.GetActiveDocument();
    m_status = *record;
    if (!m_frame.IsConnected() || doc == nullptr) {
        return 0;
    }
    doc->SetErrorStatus(m_status);
    return 0;
}

void CRxWnd::HandleIntakeResult(uint8_t result) {
    if (result == 1) {
        ShowStoreFullWarning();
    } else if (result == 0) {
        m_storeFullWarned = 0;
    }
}

void CRxWnd::ShowStoreFullWarning() {
    if (m_storeFullWarned != 0) {
        return;
    }
    m_storeFullWarned = 1;
    m_storeFullBoxUp = true;
    ShowErrorBox(this, QStringLiteral("Exceeded 50,000 CAN data/remote frames"),
                 platform::MsgIcon::Exclamation);
    m_storeFullBoxUp = false;
}
