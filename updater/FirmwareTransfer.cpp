#include "updater/FirmwareTransfer.h"

#include "updater/CDfuDevice.h"
#include "updater/CHidDevice.h"
#include "updater/TransferObserver.h"

#include <QMetaObject>

#include <array>
#include <utility>

using std::chrono::milliseconds;

namespace {

// The bar stands at block index + kBlockProgressOffset while the block is sent.
constexpr int kBlockProgressOffset = FirmwareTransfer::kProgressSteps + 1;
constexpr std::uint32_t kWarningBlinkGroup = 5;

// One command of the transfer: its reply's flag, how it is sent, what its time-out says.
struct CommandStep {
    DfuFlag flag;
    int (CDfuDevice::*send)();
    const char* timeOutText;
};

constexpr std::array<CommandStep, 3> kCommandSteps{{
    {DfuFlag::Ready, &CDfuDevice::SendReady, "Ready Time out"},
    {DfuFlag::Location, &CDfuDevice::SendLocation, "DFU Location time out"},
    {DfuFlag::Size, &CDfuDevice::SendSize, "DFU Size time out"},
}};

} // namespace

FirmwareTransfer::FirmwareTransfer(TransferObserver& observer) : m_observer(observer) {}

FirmwareTransfer::~FirmwareTransfer() {
    Stop();
}

void FirmwareTransfer::Start(CDfuDevice& bootLoader, CHidDevice& normal) {
    m_normalDevice = &normal;
    Start(bootLoader);
}

void FirmwareTransfer::Start(CDfuDevice& bootLoader) {
    m_device = &bootLoader;
    m_pWorker = std::make_unique<std::jthread>(
        [this](std::stop_token stop) { WorkerThreadProc(std::move(stop)); });
}

void FirmwareTransfer::Stop() {
    m_stopped.store(true);
    m_pWorker.reset(); // requests the stop, which ends any wait or pause, and joins
}

void FirmwareTransfer::SetReconnectPause(milliseconds pause) {
    m_reconnectStepPause.store(pause / kReconnectSteps);
}

template <typename Call> void FirmwareTransfer::Post(Call call) {
    // Queued calls to one receiver are delivered in the order they were posted.
    QMetaObject::invokeMethod(
        &m_context,
        [this, call = std::move(call)] {
            if (!m_stopped.load()) {
                call(m_observer);
            }
        },
        Qt::QueuedConnection);
}

template <typename Method, typename... Args>
void FirmwareTransfer::Tell(Method method, Args... args) {
    Post([method, args...](TransferObserver& observer) { (observer.*method)(args...); });
}

void FirmwareTransfer::WorkerThreadProc(std::stop_token stop) {
    while (!stop.stop_requested()) {
        QString serialNumber;
        if (const std::uint8_t mode = m_modeRequest.exchange(0); mode != 0) {
            WriteModeReport(mode);
        } else if (TakeReconnectRequest(serialNumber)) {
            Reconnect(stop, serialNumber);
        } else if (m_transferRequest.exchange(false)) {
            // Taken before the transfer runs, so a request posted meanwhile is never lost.
            RunTransfer(stop);
        } else {
            WaitForRequest(stop);
        }
    }
}

void FirmwareTransfer::WaitForRequest(std::stop_token stop) {
    std::unique_lock lock(m_requestMutex);
    m_requestPosted.wait(lock, stop, [this] {
        const bool pending =
            m_modeRequest.load() != 0 || m_reconnectRequest.load() || m_transferRequest.load();
        m_idle.store(!pending);
        return pending;
    });
}

bool FirmwareTransfer::Pause(std::stop_token stop, milliseconds pause) {
    std::unique_lock lock(m_requestMutex);
    m_requestPosted.wait_for(lock, stop, pause, [] { return false; });
    return !stop.stop_requested();
}

template <typename SetRequest> void FirmwareTransfer::PostRequest(SetRequest set) {
    {
        std::lock_guard lock(m_requestMutex);
        set();
        m_idle.store(false);
    }
    m_requestPosted.notify_all();
}

void FirmwareTransfer::PostModeReport(std::uint8_t mode) {
    PostRequest([this, mode] { m_modeRequest.store(mode); });
}

void FirmwareTransfer::WriteModeReport(std::uint8_t mode) {
    int result = CHidDeviceBase::WRITE_NOT_OPEN;
    if (mode != MODE_DFU) {
        result = m_device->SendMode(mode);
    } else if (m_normalDevice != nullptr) {
        result = m_normalDevice->SendMode(mode);
    }
    Tell(&TransferObserver::OnModeReportWritten, mode, result == CHidDeviceBase::WRITE_OK);
}

void FirmwareTransfer::PostReconnectRequest(const QString& serialNumber) {
    PostRequest([this, &serialNumber] {
        m_reconnectSerialNumber = serialNumber;
        m_reconnectRequest.store(true);
    });
}

bool FirmwareTransfer::TakeReconnectRequest(QString& serialNumber) {
    std::lock_guard lock(m_requestMutex);
    if (!m_reconnectRequest.exchange(false)) {
        return false;
    }
    serialNumber = std::exchange(m_reconnectSerialNumber, QString());
    return true;
}

void FirmwareTransfer::Reconnect(std::stop_token stop, const QString& serialNumber) {
    for (int i = 0; i < kReconnectSteps; ++i) {
        Post([](TransferObserver& observer) {
            observer.OnReconnectWaiting();
            observer.OnProgressStep();
        });
        if (!Pause(stop, m_reconnectStepPause.load())) {
            return;
        }
    }
    OpenBootLoaderDevice(serialNumber);
    if (!Pause(stop, m_stepPause.load())) {
        return;
    }
    if (!m_device->WaitOpen(m_replyTimeout.load(), stop)) {
        if (!stop.stop_requested()) {
            Tell(&TransferObserver::OnReconnectFailed);
        }
        return;
    }
    StartTransfer();
    Tell(&TransferObserver::OnReconnected);
}

void FirmwareTransfer::OpenBootLoaderDevice(const QString& serialNumber) {
    if (m_device->IsOpen()) {
        m_device->Close();
    }
    // Another boot-loader device may be listed first (one left there by an earlier update): only
    // the one that switched may get the image. The result is not shown: the wait for the open
    // flag tells.
    m_device->OpenBySerialNumber(serialNumber);
}

void FirmwareTransfer::StartTransfer() {
    m_device->SetBusy(true);
    // Told before the request is posted, so it comes before anything the worker tells of it.
    Tell(&TransferObserver::OnProgressStep);
    PostRequest([this] { m_transferRequest.store(true); });
}

void FirmwareTransfer::RunTransfer(std::stop_token stop) {
    CDfuDevice& device = *m_device;
    if (!device.IsBusy()) {
        return;
    }
    // Told only for a transfer that goes on: its end is always told after it.
    Tell(&TransferObserver::OnTransferRunning);
    for (const CommandStep& step : kCommandSteps) {
        if (!Pause(stop, m_stepPause.load())) {
            return;
        }
        Tell(&TransferObserver::OnProgressStep);
        // A reply left over from an earlier update must not stand for this one.
        device.ClearFlag(step.flag);
        (device.*step.send)();
        if (!device.WaitForFlag(step.flag, true, m_replyTimeout.load(), stop)) {
            EndWithTimeOut(stop, QString::fromLatin1(step.timeOutText));
            return;
        }
    }
    if (!Pause(stop, m_stepPause.load())) {
        return;
    }
    Tell(&TransferObserver::OnProgressStep);
    const int result = UploadImage(stop);
    if (stop.stop_requested()) {
        return;
    }
    const bool completed = result == 0 && device.Flag(DfuFlag::End);
    // Cleared before the end is told, so whoever hears of it finds the update no longer busy.
    device.SetBusy(false);
    if (completed) {
        Tell(&TransferObserver::OnCompleted, device.GetLocation());
    }
}

int FirmwareTransfer::UploadImage(std::stop_token stop) {
    CDfuDevice& device = *m_device;
    if (!Pause(stop, m_stepPause.load())) {
        return 1;
    }
    Tell(&TransferObserver::OnProgressStep);
    device.ClearFlag(DfuFlag::Start);
    device.SendDfuStart();
    if (!device.WaitForFlag(DfuFlag::Start, true, m_replyTimeout.load(), stop)) {
        EndWithTimeOut(stop, QStringLiteral("DFU start time out"));
        return 1;
    }
    const std::uint32_t blockCount = device.BlockCount();
    for (std::uint32_t n = 0; n < blockCount; ++n) {
        if (!Pause(stop, m_stepPause.load())) {
            return 1;
        }
        // One event a block, as the blocks make the bulk of them. The warning blinks in groups of
        // five blocks.
        Post([position = static_cast<int>(n) + kBlockProgressOffset,
              visible =
                  n % (2 * kWarningBlinkGroup) < kWarningBlinkGroup](TransferObserver& observer) {
            observer.OnProgressPos(position);
            observer.OnShowWarning(visible);
        });
        device.ClearImageFlag();
        device.SendBlock(n);
        if (!device.WaitForFlag(DfuFlag::Image, true, m_replyTimeout.load(), stop)) {
            EndWithTimeOut(stop, QStringLiteral("DFU upload time out : %1").arg(n));
            Tell(&TransferObserver::OnShowWarning, true);
            return 1;
        }
        if (!Pause(stop, m_stepPause.load())) {
            return 1;
        }
    }
    if (!Pause(stop, m_stepPause.load())) {
        return 1;
    }
    // Only this transfer's reply may tell that the image was taken.
    device.ClearFlag(DfuFlag::End);
    device.SendDfuEnd();
    if (!device.WaitForFlag(DfuFlag::Start, false, m_replyTimeout.load(), stop)) {
        EndWithTimeOut(stop, QStringLiteral("DFU end time out"));
    }
    Tell(&TransferObserver::OnShowWarning, true);
    return 0;
}

void FirmwareTransfer::EndWithTimeOut(std::stop_token stop, const QString& text) {
    if (stop.stop_requested()) {
        return; // closing: nobody is left to read it
    }
    m_device->SetBusy(false); // before the end is told, as after a completion
    Tell(&TransferObserver::OnTimeOut, text);
}
