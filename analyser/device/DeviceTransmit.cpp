#include "analyser/device/DeviceTransmit.h"

#include "analyser/device/VeskDll.h"

namespace DeviceTransmit {

uint8_t SendFrame(const CanFrameRecord& frame) {
    return VeskDLL::SendFrame(frame);
}

uint8_t SetPeriodicFrame(int32_t slot, const CanFrameRecord& frame) {
    return VeskDLL::SetPeriodicFrame(slot, frame);
}

uint8_t EnablePeriodicFrame(int32_t slot, bool on) {
    return VeskDLL::EnablePeriodicFrame(slot, on ? 1 : 0);
}

uint8_t SetPeriodicInterval(int32_t slot, uint16_t milliseconds) {
    return VeskDLL::SetPeriodicInterval(slot, milliseconds);
}

uint8_t SetAutoResponse(bool enable, const CanFrameRecord& match, const CanFrameRecord& answer) {
    return VeskDLL::SetAutoResponse(enable ? 1 : 0, match, answer);
}

} // namespace DeviceTransmit
