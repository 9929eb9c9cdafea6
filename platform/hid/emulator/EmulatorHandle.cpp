/*
 * Passes each call on to the emulator under the handle's number and keeps no other state.
 */
#include "platform/hid/emulator/EmulatorHandle.h"

#include "platform/hid/emulator/HidEmulator.h"

namespace platform {

EmulatorHandle::EmulatorHandle(HidEmulator& emulator, int id) : m_emulator(emulator), m_id(id) {}

EmulatorHandle::~EmulatorHandle() {
    // Removes the emulator's entry for this number, and with it any input reports not yet read.
    m_emulator.closeHandle(m_id);
}

int EmulatorHandle::write(std::span<const std::uint8_t> report) {
    return m_emulator.writeHandle(m_id, report);
}

int EmulatorHandle::read(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
    return m_emulator.readHandle(m_id, buffer, timeout);
}

void EmulatorHandle::cancel() {
    m_emulator.cancelHandle(m_id);
}

} // namespace platform
