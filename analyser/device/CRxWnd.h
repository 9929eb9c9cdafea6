#pragma once

#include "analyser/device/DeviceRecords.h"
#include "analyser/device/RxMessageQueue.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdint>

class ConnectionLink;

// The receive window: the device library hands it frames and status records from its own
// threads; it queues copies and handles them on the user-interface thread in arrival order.
class CRxWnd : public QWidget {
    Q_OBJECT
public:
    // A window that draws nothing, a child of `parent`, handing frames and status records to
    // the active view and document of `frame`.
    CRxWnd(ConnectionLink& frame, QWidget* parent);
    // Unregisters from the library first, so no thread hands anything to a destroyed window.
    ~CRxWnd() override;

    // Gives this window's handle to RegisterRxWindow.
    void Register();
    // Drops what the library delivered and nobody handled yet (used when the program closes).
    void DropPending();
    // Messages the library delivered that wait to be handled.
    size_t PendingCount() const { return m_queue.Size(); }

    // Handlers of WM_RX_FRAME_TIME, WM_RX_FRAME and WM_RX_STATUS; each returns 0.
    int OnRxFrameTime(const CanFrameRecord* record, int32_t hint);
    int OnRxFrame(const CanFrameRecord* record, int32_t hint);
    int OnRxStatus(const BusStatusRecord* record);

    CanFrameRecord m_frameTimeRec{};
    CanFrameRecord m_frameRec{};
    BusStatusRecord m_status{};
    int m_hint = 0;
    uint8_t m_storeFullWarned = 0;

protected:
    bool event(QEvent* event) override;

private:
    // Library threads: copies the record and wakes the user-interface thread.
    static void Deliver(void* context, uint32_t message, const void* record, int32_t hint);
    void PostWake();
    // A wake handles what is queued, but at most one batch per 16 ms: under a loaded
    // bus the user-interface thread then paints and answers input between batches instead of
    // after every few frames.
    void OnWake();
    // Handles the queued messages in order; not while a handler runs (its box's event loop
    // would otherwise hand over the next message one box deeper), except for the store-full
    // warning, under which intake only refuses.
    void HandlePending();
    // Runs the message's handler with the queue kept to what the store still takes.
    void HandleOne(const RxMessage& message);
    // Frames the store still takes.
    uint32_t FreeRoom() const;
    void Dispatch(const RxMessage& message);
    void HandleIntakeResult(uint8_t result);
    void ShowStoreFullWarning();

    ConnectionLink& m_frame;
    RxMessageQueue m_queue;
    std::atomic<bool> m_wakePending{false};
    bool m_handling = false;     // a message's handler runs (maybe with a box up)
    bool m_wakeDeferred = false; // a wake came while it ran
    bool m_storeFullBoxUp = false;
    bool m_registered = false;
    QElapsedTimer m_lastBatch;
    QTimer m_batchTimer;
};
