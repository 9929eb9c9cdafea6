#pragma once
// Bits of the main frame's status-flags byte, from which it picks the status icon.

#include <cstdint>

inline constexpr uint8_t STATUS_RX_ACTIVITY = 0x01; // a frame was received; cleared per icon change
inline constexpr uint8_t STATUS_TX_ACTIVITY = 0x02; // a frame was transmitted; likewise
inline constexpr uint8_t STATUS_BUS_ERROR = 0x04;   // a bus error counter is not 0
inline constexpr uint8_t STATUS_CONNECTED = 0x08;   // a device is open
