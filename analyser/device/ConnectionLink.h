#pragma once
// What the receive window and the connection dialog ask of the main frame: its window, its active
// view and document, the connection state and status flags, the kept texts of the device, the
// status panes and the controls that follow the connection. The main frame implements it.

#include <QString>

#include <cstdint>

class DocumentLink;
class FrameReceiver;
class QWidget;

namespace platform {
class StatusBar;
}

class ConnectionLink {
public:
    virtual ~ConnectionLink() = default;
    // The main window itself: the owner of the connection dialog's boxes.
    virtual QWidget* MainWindow() = 0;
    // The view that takes frames and the document that takes status records; null while none.
    virtual FrameReceiver* GetActiveView() const = 0;
    virtual DocumentLink* GetActiveDocument() const = 0;
    // Whether STATUS_CONNECTED is set.
    virtual bool IsConnected() const = 0;
    // set != 0 ORs `mask` (STATUS_* bits) into the status flags, set == 0 clears its bits.
    virtual void SetStatusFlags(uint8_t mask, uint8_t set) = 0;
    // Keeps the instance and serial texts of the device opened last, for its removal.
    virtual void SetDeviceTexts(const QString& instanceId, const QString& serial) = 0;
    // Panes 0 to 2 name the connection, the device and its bit rate.
    virtual platform::StatusBar* GetStatusPanes() const = 0;
    // Enables the controls that depend on the connection; restores the panes when disconnected.
    virtual void UpdateConnectionUI() = 0;
    // The receive window hands over a batch of records: what they change on screen is written
    // together with the rows of a shown frame (`frameShown`: the batch had one).
    virtual void BeginRxBatch() = 0;
    virtual void EndRxBatch(bool frameShown) = 0;
};
