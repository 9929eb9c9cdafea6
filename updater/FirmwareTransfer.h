#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

class CDfuDevice;
class CHidDevice;
class TransferObserver;

// The update worker: it writes the mode reports that switch the device between its modes, after
// a mode switch it reconnects to the boot-loader device, and it sends the image that the
// boot-loader object holds with the device's command protocol, each step waiting for the
// device's reply. It knows no widget; its observer hears what happened.
//
// Threads: construct it, Start and Stop it on the user-interface thread. The worker thread runs
// WorkerThreadProc, WriteModeReport, Reconnect, RunTransfer and UploadImage, and makes every
// device write of the update, so no other thread ever waits for one. The requests, the setters
// and IsIdle may be used from any thread. The observer is told on the thread that constructed
// the object, through its event loop, in order; nothing is told after Stop.
class FirmwareTransfer {
public:
    // The system's timings; tests and measurements shorten them.
    static constexpr std::chrono::milliseconds kDefaultReplyTimeout{5000};
    static constexpr std::chrono::milliseconds kDefaultReconnectPause{10000};
    static constexpr std::chrono::milliseconds kDefaultStepPause{10};
    // The reconnection pause is made in this many steps, each with a progress step.
    static constexpr int kReconnectSteps = 20;
    // The bar's range is the block count plus this many steps of the procedure.
    static constexpr int kProgressSteps = 30;

    explicit FirmwareTransfer(TransferObserver& observer);
    // Stops.
    ~FirmwareTransfer();
    FirmwareTransfer(const FirmwareTransfer&) = delete;
    FirmwareTransfer& operator=(const FirmwareTransfer&) = delete;

    // Starts the worker on the two device objects, once; they must outlive Stop.
    void Start(CDfuDevice& bootLoader, CHidDevice& normal);
    // Starts the worker on the boot-loader object alone: a mode report to MODE_DFU is then told
    // as not written.
    void Start(CDfuDevice& bootLoader);
    // Ends any wait or pause at once and joins the worker; from then on the observer is told
    // nothing, and requests are no longer run. Idempotent.
    void Stop();

    // Makes the worker write the mode report that switches the device into `mode`: MODE_DFU
    // through the normal-mode object, MODE_NORMAL through the boot-loader object (which also
    // clears its reply flags). Told: OnModeReportWritten.
    void PostModeReport(std::uint8_t mode);
    // Makes the worker reconnect to the boot-loader device with this serial number: the device
    // that switched, whichever other boot-loader devices are listed.
    void PostReconnectRequest(const QString& serialNumber);
    // Marks the update busy and makes the worker run the transfer.
    void StartTransfer();
    // True while the worker sleeps with no request pending: all it had to tell about the
    // requests before has been posted to the observer.
    bool IsIdle() const { return m_idle.load(); }

    // Longest wait for each reply of the device and for the boot-loader object to open.
    void SetReplyTimeout(std::chrono::milliseconds timeout) { m_replyTimeout.store(timeout); }
    // Pause after the boot-loader device arrived, before it is opened.
    void SetReconnectPause(std::chrono::milliseconds pause);
    // The pause before each step of the transfer and after each block.
    void SetStepPause(std::chrono::milliseconds pause) { m_stepPause.store(pause); }

private:
    void WorkerThreadProc(std::stop_token stop);
    void WaitForRequest(std::stop_token stop);
    bool Pause(std::stop_token stop, std::chrono::milliseconds pause);
    void WriteModeReport(std::uint8_t mode);
    void Reconnect(std::stop_token stop, const QString& serialNumber);
    // Opens the boot-loader device with this serial number, closing the object first if it is
    // open.
    void OpenBootLoaderDevice(const QString& serialNumber);
    // Takes the pending reconnection's serial number; false when none is pending.
    bool TakeReconnectRequest(QString& serialNumber);
    // Sets one request under the request lock and wakes the worker.
    template <typename SetRequest> void PostRequest(SetRequest set);
    void RunTransfer(std::stop_token stop);
    int UploadImage(std::stop_token stop);
    void EndWithTimeOut(std::stop_token stop, const QString& text);
    // Posts `call`, to be given the observer, to the thread that constructed the object.
    template <typename Call> void Post(Call call);
    // Posts one call of the observer.
    template <typename Method, typename... Args> void Tell(Method method, Args... args);

    TransferObserver& m_observer;
    CDfuDevice* m_device = nullptr;       // set by Start, before the worker runs
    CHidDevice* m_normalDevice = nullptr; // likewise; null when started without it
    QObject m_context;                    // lives on the constructing thread; receives the tells
    std::atomic<bool> m_stopped{false};

    std::atomic<std::chrono::milliseconds> m_replyTimeout{kDefaultReplyTimeout};
    std::atomic<std::chrono::milliseconds> m_reconnectStepPause{kDefaultReconnectPause /
                                                                kReconnectSteps};
    std::atomic<std::chrono::milliseconds> m_stepPause{kDefaultStepPause};

    // The worker sleeps on it between requests and in its pauses; requests are set under it.
    std::mutex m_requestMutex;
    std::condition_variable_any m_requestPosted;
    std::atomic<std::uint8_t> m_modeRequest{0}; // the mode to switch into; 0 for none
    std::atomic<bool> m_transferRequest{false};
    std::atomic<bool> m_reconnectRequest{false};
    QString m_reconnectSerialNumber; // under m_requestMutex
    std::atomic<bool> m_idle{false};
    std::unique_ptr<std::jthread> m_pWorker; // last: stopped and joined before the rest goes
};
