#pragma once
// What the capture store asks of the main frame. The main frame implements it; the store never
// sees the frame's own class.

#include "analyser/device/StatusFlags.h"

#include <cstdint>

class MainFrameLink {
public:
    virtual ~MainFrameLink() = default;
    // set != 0 ORs `mask` (STATUS_* bits) into the status flags, set == 0 clears its bits.
    virtual void SetStatusFlags(uint8_t mask, uint8_t set) = 0;
    // Position of the status bar's store fill-level control, range 0 to 2500.
    virtual void SetStoreProgress(int position) = 0;
    // Hands the store's bus status to the error status dialog when that dialog is visible.
    virtual void RefreshErrorView() = 0;
};
