#pragma once
// What the capture store asks of the main frame. The main frame implements it; the store never
// sees the frame's own class.

#include <cstdint>

// Bits of the main frame's status-flags byte, from which it picks the status icon.
inline constexpr uint8_t STATUS_RX_ACTIVITY = 0x01; // a frame was received; cleared per icon change
inline constexpr uint8_t STATUS_TX_ACTIVITY = 0x02; // a frame was transmitted; likewise
inline constexpr uint8_t STATUS_BUS_ERROR = 0x04;   // a bus error counter is not 0
inline constexpr uint8_t STATUS_CONNECTED = 0x08;   // a device is open

class MainFrameLink {
public:
    virtual ~MainFrameLink() = default;
    // set != 0 ORs `mask` into the status flags, set == 0 clears the bits of `mask`.
    virtual void SetStatusFlags(uint8_t mask, uint8_t set) = 0;
    // Position of the status bar's store fill-level control, range 0 to 2500.
    virtual void SetStoreProgress(int position) = 0;
    // Hands the store's m_busStatus to the error status dialog when that dialog is visible.
    virtual void RefreshErrorView() = 0;
};
