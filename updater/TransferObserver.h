#pragma once

#include <QString>

#include <cstdint>

// What the firmware transfer tells its owner. FirmwareTransfer calls it on the thread that made
// the transfer object (the user-interface thread), through that thread's event loop, in the
// order things happened on the worker; never after FirmwareTransfer::Stop.
class TransferObserver {
public:
    TransferObserver(const TransferObserver&) = delete;
    TransferObserver& operator=(const TransferObserver&) = delete;

    // The mode report that switches the device into `mode` went out (`written`) or could not be
    // written.
    virtual void OnModeReportWritten(std::uint8_t mode, bool written) = 0;
    // One step of the procedure: the bar moves to its next step.
    virtual void OnProgressStep() = 0;
    // The bar's position while a block goes out: the block index + kProgressSteps + 1.
    virtual void OnProgressPos(int position) = 0;
    // The power warning is shown or hidden; it blinks while the blocks go out.
    virtual void OnShowWarning(bool visible) = 0;
    // The pause before the boot-loader device is opened goes on: no device may be opened or
    // closed and no update started meanwhile. Told once for each step of the pause.
    virtual void OnReconnectWaiting() = 0;
    // The boot-loader device could not be opened after the mode switch; nothing was sent.
    virtual void OnReconnectFailed() = 0;
    // The reconnection opened the boot-loader object; its transfer has been requested.
    virtual void OnReconnected() = 0;
    // A transfer starts: no device may be opened or closed while it runs.
    virtual void OnTransferRunning() = 0;
    // A reply did not come; `text` says which. The transfer has ended.
    virtual void OnTimeOut(const QString& text) = 0;
    // The image was written and acknowledged; `location` is the code it was sent with.
    virtual void OnCompleted(std::uint8_t location) = 0;

protected:
    TransferObserver() = default;
    ~TransferObserver() = default;
};
