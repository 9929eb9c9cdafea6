#include "updater/CHidDevice.h"

CHidDevice::CHidDevice(platform::HidBackend& backend)
    : CHidDeviceBase(backend, VESK_VENDOR_ID, kProductId),
      m_reader(&CHidDevice::ReaderThreadProc, this) {}

CHidDevice::~CHidDevice() {
    m_readerRunning.store(false);
    CancelRead();
    m_reader.join();
}

int CHidDevice::SendMode(std::uint8_t mode) {
    const HidModeReport report = BuildHidModeReport(mode);
    return WriteReport(report.data(), static_cast<unsigned>(report.size()));
}

unsigned CHidDevice::ReaderThreadProc() {
    return RunReader(m_readerRunning, [this] { ReadCycle(); });
}

void CHidDevice::ReadCycle() {
    if (ReadInputReport(m_inputReport) > 0) {
        NoteInputReport(); // the normal-mode device's reports carry nothing for the updater
    }
}
