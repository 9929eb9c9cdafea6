#pragma once

#include "platform/hid/HidBackend.h"

#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>
#include <vector>

// The updater's access to the interface device: lists the HID interfaces whose vendor and
// product identifiers are its own (at most kMaxDevices; later matches are not stored), opens one
// with a write handle and a read handle, writes output reports and closes it again. Its reader
// thread reads the input reports while a device is open. Knows no protocol: the device classes
// derive from it, start and stop the reader and handle each report it reads.
//
// Enumerate, Open, Close, WriteReport and the accessors may be called from any thread. Writes
// are serialised among themselves only: a write that the device does not take keeps no other
// call waiting. Close cancels a read in progress and waits for it before it releases the read
// handle; a write in progress keeps its handle until it returns.
class CHidDeviceBase {
public:
    static constexpr int kMaxDevices = 10;
    // The reader's buffer: report id and 16 bytes; a longer input report is cut to it.
    static constexpr std::size_t kInputReportSize = 17;

    // Open results.
    static constexpr std::uint8_t OPEN_OK = 0x00;
    static constexpr std::uint8_t OPEN_BAD_INDEX = 0x01;
    static constexpr std::uint8_t OPEN_ALREADY_OPEN = 0x10;
    static constexpr std::uint8_t OPEN_WRITE_FAILED = 0x11;

    // Close result bits: a handle that holds nothing fails to close, one whose open failed holds
    // the invalid value. Closing an object that was never opened gives 0x07.
    static constexpr std::uint8_t CLOSE_EVENT_FAILED = 0x01;
    static constexpr std::uint8_t CLOSE_WRITE_FAILED = 0x02;
    static constexpr std::uint8_t CLOSE_READ_FAILED = 0x04;
    static constexpr std::uint8_t CLOSE_EVENT_INVALID = 0x10;
    static constexpr std::uint8_t CLOSE_WRITE_INVALID = 0x20;
    static constexpr std::uint8_t CLOSE_READ_INVALID = 0x40;

    // WriteReport results.
    static constexpr int WRITE_OK = 0;
    static constexpr int WRITE_NOT_OPEN = 16;
    static constexpr int WRITE_TOO_SHORT = 32;
    static constexpr int WRITE_LENGTH_DIFFERS = 64;
    static constexpr int WRITE_FAILED = 128;

    static constexpr std::chrono::milliseconds kDefaultReadCycle{500};
    static constexpr std::chrono::milliseconds kDefaultClosedSleep{10};
    static constexpr std::chrono::milliseconds kDefaultCloseWait{10};

    CHidDeviceBase(const CHidDeviceBase&) = delete;
    CHidDeviceBase& operator=(const CHidDeviceBase&) = delete;

    // Fills the tables with the matching interfaces, in enumeration order, and takes the report
    // lengths of the last one stored. Returns how many are stored.
    int Enumerate();
    // Opens the interface at `index` of the tables: OPEN_OK, OPEN_BAD_INDEX (index outside the
    // device count), OPEN_ALREADY_OPEN, OPEN_WRITE_FAILED. A read handle that cannot be opened is
    // not reported: the device counts as open, writes work and nothing is read.
    std::uint8_t Open(int index);
    // Opens the first interface of the tables with this serial number, as Open does;
    // OPEN_BAD_INDEX when none has it.
    std::uint8_t OpenBySerialNumber(const QString& serialNumber);
    // Releases the handles: 0, or the CLOSE_* bits of the handles that held nothing or the
    // invalid value.
    std::uint8_t Close();
    // Writes `length` bytes at `data` as one output report of exactly the output report length:
    // WRITE_OK when `length` equals it, else WRITE_NOT_OPEN, WRITE_TOO_SHORT, WRITE_LENGTH_DIFFERS
    // (also when longer: only the output report length is written) or WRITE_FAILED.
    int WriteReport(const std::uint8_t* data, unsigned length);

    int DeviceCount() const;
    // Table entries; empty for an index outside the device count.
    QString DevicePath(int index) const;
    QString ProductName(int index) const;
    QString SerialNumber(int index) const;
    QString Manufacturer(int index) const;
    // The index of the first table entry with this serial number, or -1.
    int FindSerialNumber(const QString& serialNumber) const;
    bool IsOpen() const { return m_open.load(); }
    // The serial number of the interface open now; empty while closed.
    QString OpenDeviceSerialNumber() const;
    // Whether the interface open now is in the tables of the last Enumerate: false once it has
    // left (or changed its mode), and while closed.
    bool IsOpenDeviceListed() const;
    // Blocks without spinning until the object is open, `timeout` has passed or `stop` is
    // requested; returns IsOpen(). Any thread.
    bool WaitOpen(std::chrono::milliseconds timeout, std::stop_token stop);
    std::uint16_t InputReportLength() const { return m_inputReportLength.load(); }
    std::uint16_t OutputReportLength() const { return m_outputReportLength.load(); }
    // Input reports the reader has taken and handled since construction.
    std::uint32_t InputReportCount() const { return m_inputReports.load(); }

    // Longest wait of one read; the reader's sleep while the device is closed; Close's wait
    // before it releases the handles.
    void SetReadCycle(std::chrono::milliseconds cycle) { m_readCycle.store(cycle); }
    void SetClosedSleep(std::chrono::milliseconds sleep) { m_closedSleep.store(sleep); }
    void SetCloseWait(std::chrono::milliseconds wait) { m_closeWait.store(wait); }

protected:
    // The bytes that one input report carried, at most kInputReportSize.
    using InputReport = std::span<const std::uint8_t>;

    CHidDeviceBase(platform::HidBackend& backend, std::uint16_t vendorId, std::uint16_t productId);
    // Releases what is still open; the derived class has stopped the reader before.
    ~CHidDeviceBase();

    // Starts the reader thread: last in the derived constructor, once OnInputReport may run.
    void StartReader();
    // Stops the reader, ending a read in progress at once, and joins it: first in the derived
    // destructor, before anything OnInputReport uses goes away.
    void StopReader();
    // On the reader thread, for each input report read: only the bytes this report carried, so
    // a short report never shows what an earlier one left in the buffer.
    virtual void OnInputReport(InputReport report) = 0;

private:
    // The reader loop: ReadCycle while the device is open, a sleep while it is closed. Returns 1
    // once the reader is stopped.
    unsigned ReaderThreadProc();
    void ReadCycle();
    // One read of an input report into `buffer`, cut to the buffer and to the input report
    // length, waiting at most one read cycle. Returns the bytes stored, 0 on time-out or when
    // cancelled, -1 when no read could be made (then it has slept, so the reader does not spin).
    int ReadInputReport(std::span<std::uint8_t> buffer);
    // Makes a read in progress return at once.
    void CancelRead();
    void ReadCapabilities(const platform::HidDeviceInfo& info);
    std::uint8_t OpenLocked(int index);
    int FindSerialNumberLocked(const QString& serialNumber) const;
    // What one write of `length` bytes goes through: the handle and the report length, or the
    // WriteReport result that refuses it before anything is written.
    struct WriteTarget {
        int refused = WRITE_OK;
        std::shared_ptr<platform::HidHandle> handle;
        std::size_t reportLength = 0;
    };
    WriteTarget TakeWriteTarget(unsigned length);
    void SetOpen(bool open);
    QString TableEntry(const std::array<QString, kMaxDevices>& table, int index) const;

    platform::HidBackend& m_backend;
    const std::uint16_t m_vendorId;
    const std::uint16_t m_productId;

    // Guards the tables and the handle members; never held across a device write.
    mutable std::mutex m_stateMutex;
    // Held by a write from before it takes the handle until it returns; guards the output
    // report buffer. Taken before m_stateMutex, never while holding it.
    std::mutex m_writeMutex;
    // Held by the reader while it uses the read handle; Close takes it before releasing it.
    std::mutex m_readMutex;

    std::atomic<std::uint16_t> m_inputReportLength{0};
    std::atomic<std::uint16_t> m_outputReportLength{0};
    int m_deviceCount = 0;
    std::array<QString, kMaxDevices> m_devicePaths;
    std::array<QString, kMaxDevices> m_productNames;
    std::array<QString, kMaxDevices> m_serialNumbers;
    std::array<QString, kMaxDevices> m_manufacturers;
    // Of the interface open now.
    QString m_openPath;
    QString m_openSerialNumber;

    // Shared with a write in progress, so that Close never waits for it and the handle stays
    // open until that write has returned.
    std::shared_ptr<platform::HidHandle> m_writeHandle;
    bool m_writeHandleInvalid = false;
    std::unique_ptr<platform::HidHandle> m_readHandle;
    bool m_readHandleInvalid = false;
    bool m_readEventCreated = false;
    std::atomic<bool> m_open{false};
    // The open flag changes under it, so WaitOpen never misses the change.
    std::mutex m_openMutex;
    std::condition_variable_any m_openChanged;
    std::vector<std::uint8_t> m_outputReport;

    std::atomic<std::chrono::milliseconds> m_readCycle{kDefaultReadCycle};
    std::atomic<std::chrono::milliseconds> m_closedSleep{kDefaultClosedSleep};
    std::atomic<std::chrono::milliseconds> m_closeWait{kDefaultCloseWait};
    std::atomic<std::uint32_t> m_inputReports{0};

    // Only the reader touches it.
    std::array<std::uint8_t, kInputReportSize> m_inputReport{};
    std::atomic<bool> m_readerRunning{false};
    std::thread m_reader;
};
