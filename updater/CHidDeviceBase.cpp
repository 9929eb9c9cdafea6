#include "updater/CHidDeviceBase.h"

#include <algorithm>
#include <cassert>

using platform::HidAccess;
using platform::HidDeviceInfo;

namespace {

// The string reads of the enumeration take 125 bytes: 62 wide characters.
constexpr qsizetype kStringCapacity = 62;

// Bits of one handle released by Close: nothing held fails to close; the invalid value is
// reported as such.
std::uint8_t ReleaseBits(bool held, bool invalid, std::uint8_t invalidBit, std::uint8_t failedBit) {
    if (invalid) {
        return invalidBit;
    }
    return held ? 0 : failedBit;
}

} // namespace

CHidDeviceBase::CHidDeviceBase(platform::HidBackend& backend, std::uint16_t vendorId,
                               std::uint16_t productId)
    : m_backend(backend), m_vendorId(vendorId), m_productId(productId) {}

CHidDeviceBase::~CHidDeviceBase() {
    assert(!m_reader.joinable()); // a reader left running would call into a destroyed object
}

void CHidDeviceBase::StartReader() {
    m_readerRunning.store(true);
    m_reader = std::thread(&CHidDeviceBase::ReaderThreadProc, this);
}

void CHidDeviceBase::StopReader() {
    m_readerRunning.store(false);
    CancelRead();
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

int CHidDeviceBase::Enumerate() {
    const std::vector<HidDeviceInfo> interfaces = m_backend.enumerate();
    std::lock_guard lock(m_stateMutex);
    m_deviceCount = 0;
    for (const HidDeviceInfo& info : interfaces) {
        if (info.vendorId != m_vendorId || info.productId != m_productId) {
            continue;
        }
        if (m_deviceCount == kMaxDevices) {
            break; // the tables are full; further matches are not listed
        }
        const auto i = static_cast<std::size_t>(m_deviceCount);
        m_devicePaths[i] = info.path;
        ReadCapabilities(info);
        m_productNames[i] = info.product.left(kStringCapacity);
        m_manufacturers[i] = info.manufacturer.left(kStringCapacity);
        m_serialNumbers[i] = info.serialNumber.left(kStringCapacity);
        ++m_deviceCount;
    }
    return m_deviceCount;
}

void CHidDeviceBase::ReadCapabilities(const HidDeviceInfo& info) {
    m_inputReportLength.store(info.inputReportLength);
    m_outputReportLength.store(info.outputReportLength);
}

std::uint8_t CHidDeviceBase::Open(int index) {
    std::lock_guard lock(m_stateMutex);
    return OpenLocked(index);
}

std::uint8_t CHidDeviceBase::OpenBySerialNumber(const QString& serialNumber) {
    // One lock from the look-up to the open: an enumeration meanwhile cannot move another
    // device under the index.
    std::lock_guard lock(m_stateMutex);
    return OpenLocked(FindSerialNumberLocked(serialNumber));
}

std::uint8_t CHidDeviceBase::OpenLocked(int index) {
    if (index < 0 || index >= m_deviceCount) {
        return OPEN_BAD_INDEX;
    }
    if (m_open.load()) {
        return OPEN_ALREADY_OPEN;
    }
    const auto entry = static_cast<std::size_t>(index);
    const QString& path = m_devicePaths[entry];
    m_writeHandle = m_backend.open(path, HidAccess::Write);
    m_writeHandleInvalid = m_writeHandle == nullptr;
    if (m_writeHandleInvalid) {
        return OPEN_WRITE_FAILED;
    }
    {
        auto readHandle = m_backend.open(path, HidAccess::Read);
        std::lock_guard readLock(m_readMutex);
        m_readHandle = std::move(readHandle);
        m_readHandleInvalid = m_readHandle == nullptr;
    }
    m_readEventCreated = true;
    m_openPath = path;
    m_openSerialNumber = m_serialNumbers[entry];
    SetOpen(true);
    return OPEN_OK;
}

std::uint8_t CHidDeviceBase::Close() {
    std::lock_guard lock(m_stateMutex);
    SetOpen(false);
    m_openPath.clear();
    m_openSerialNumber.clear();
    if (m_readHandle) {
        m_readHandle->cancel();
    }
    std::this_thread::sleep_for(m_closeWait.load());

    std::uint8_t result =
        ReleaseBits(m_readEventCreated, false, CLOSE_EVENT_INVALID, CLOSE_EVENT_FAILED);
    m_readEventCreated = false;
    result |= ReleaseBits(m_writeHandle != nullptr, m_writeHandleInvalid, CLOSE_WRITE_INVALID,
                          CLOSE_WRITE_FAILED);
    m_writeHandle.reset();
    m_writeHandleInvalid = false;
    {
        // Waits for a read in progress, which the cancel above has ended.
        std::lock_guard readLock(m_readMutex);
        result |= ReleaseBits(m_readHandle != nullptr, m_readHandleInvalid, CLOSE_READ_INVALID,
                              CLOSE_READ_FAILED);
        m_readHandle.reset();
        m_readHandleInvalid = false;
    }
    return result;
}

void CHidDeviceBase::SetOpen(bool open) {
    {
        std::lock_guard lock(m_openMutex);
        m_open.store(open);
    }
    m_openChanged.notify_all();
}

bool CHidDeviceBase::WaitOpen(std::chrono::milliseconds timeout, std::stop_token stop) {
    std::unique_lock lock(m_openMutex);
    return m_openChanged.wait_for(lock, stop, timeout, [this] { return m_open.load(); });
}

CHidDeviceBase::WriteTarget CHidDeviceBase::TakeWriteTarget(unsigned length) {
    std::lock_guard lock(m_stateMutex);
    if (!m_open.load()) {
        return {WRITE_NOT_OPEN, nullptr, 0};
    }
    const std::size_t reportLength = m_outputReportLength.load();
    if (length < reportLength) {
        return {WRITE_TOO_SHORT, nullptr, 0};
    }
    return {WRITE_OK, m_writeHandle, reportLength};
}

int CHidDeviceBase::WriteReport(const std::uint8_t* data, unsigned length) {
    std::lock_guard writeLock(m_writeMutex);
    const WriteTarget target = TakeWriteTarget(length);
    if (target.refused != WRITE_OK) {
        return target.refused;
    }
    // Sized to the device's report, so a longer `length` is never copied past it.
    m_outputReport.assign(target.reportLength, 0);
    std::copy_n(data, target.reportLength, m_outputReport.begin());

    unsigned written = 0;
    bool failed = true;
    if (target.handle) {
        // Without the state lock: the device may take its time, and the UI thread lists, opens
        // and closes meanwhile.
        const int result = target.handle->write(m_outputReport);
        if (result >= 0) {
            written = static_cast<unsigned>(result);
            failed = false;
        }
    }
    if (written != length) {
        return WRITE_LENGTH_DIFFERS;
    }
    return failed ? WRITE_FAILED : WRITE_OK;
}

int CHidDeviceBase::DeviceCount() const {
    std::lock_guard lock(m_stateMutex);
    return m_deviceCount;
}

QString CHidDeviceBase::TableEntry(const std::array<QString, kMaxDevices>& table, int index) const {
    std::lock_guard lock(m_stateMutex);
    if (index < 0 || index >= m_deviceCount) {
        return {};
    }
    return table[static_cast<std::size_t>(index)];
}

QString CHidDeviceBase::DevicePath(int index) const {
    return TableEntry(m_devicePaths, index);
}

QString CHidDeviceBase::ProductName(int index) const {
    return TableEntry(m_productNames, index);
}

QString CHidDeviceBase::SerialNumber(int index) const {
    return TableEntry(m_serialNumbers, index);
}

QString CHidDeviceBase::Manufacturer(int index) const {
    return TableEntry(m_manufacturers, index);
}

int CHidDeviceBase::FindSerialNumber(const QString& serialNumber) const {
    std::lock_guard lock(m_stateMutex);
    return FindSerialNumberLocked(serialNumber);
}

int CHidDeviceBase::FindSerialNumberLocked(const QString& serialNumber) const {
    const auto end = m_serialNumbers.begin() + m_deviceCount;
    const auto found = std::find(m_serialNumbers.begin(), end, serialNumber);
    return found == end ? -1 : static_cast<int>(found - m_serialNumbers.begin());
}

QString CHidDeviceBase::OpenDeviceSerialNumber() const {
    std::lock_guard lock(m_stateMutex);
    return m_openSerialNumber;
}

bool CHidDeviceBase::IsOpenDeviceListed() const {
    std::lock_guard lock(m_stateMutex);
    const auto end = m_devicePaths.begin() + m_deviceCount;
    return m_open.load() && std::find(m_devicePaths.begin(), end, m_openPath) != end;
}

unsigned CHidDeviceBase::ReaderThreadProc() {
    while (m_readerRunning.load()) {
        if (m_open.load()) {
            ReadCycle();
        } else {
            std::this_thread::sleep_for(m_closedSleep.load());
        }
    }
    return 1;
}

void CHidDeviceBase::ReadCycle() {
    // Only a report actually read is handed on: a failed read leaves the last report in the
    // buffer, which must not be handled a second time.
    if (const int stored = ReadInputReport(m_inputReport); stored > 0) {
        OnInputReport(InputReport(m_inputReport).first(static_cast<std::size_t>(stored)));
        m_inputReports.fetch_add(1);
    }
}

int CHidDeviceBase::ReadInputReport(std::span<std::uint8_t> buffer) {
    {
        std::lock_guard readLock(m_readMutex);
        const std::size_t length = std::min<std::size_t>(buffer.size(), InputReportLength());
        if (m_open.load() && m_readHandle && length > 0) {
            const int result = m_readHandle->read(buffer.first(length), m_readCycle.load());
            if (result >= 0) {
                return result;
            }
        }
    }
    std::this_thread::sleep_for(m_closedSleep.load());
    return -1;
}

void CHidDeviceBase::CancelRead() {
    std::lock_guard lock(m_stateMutex);
    if (m_readHandle) {
        m_readHandle->cancel();
    }
}
