#pragma once
// What the exerciser asks of the device library: frames sent once, periodically from one of the
// device's four slots, or as the device's automatic response. The rooms above never call the
// library themselves. Each call returns the library's status, 0 when the device took it.

#include "analyser/device/DeviceRecords.h"

#include <cstdint>

namespace DeviceTransmit {

uint8_t SendFrame(const CanFrameRecord& frame);
// Slot 0 to 3; interval 1 to 1000 ms.
uint8_t SetPeriodicFrame(int32_t slot, const CanFrameRecord& frame);
uint8_t EnablePeriodicFrame(int32_t slot, bool on);
uint8_t SetPeriodicInterval(int32_t slot, uint16_t milliseconds);
// With `enable`, the device answers every bus frame of the format and identifier of `match`
// with `answer`; without, it answers none.
uint8_t SetAutoResponse(bool enable, const CanFrameRecord& match, const CanFrameRecord& answer);

} // namespace DeviceTransmit
