#pragma once
// What the receive window hands each frame record to. The view implements it.

#include "analyser/device/DeviceRecords.h"

#include <cstdint>

class FrameReceiver {
public:
    virtual ~FrameReceiver() = default;
    // A frame record with the library's display hint: 255 without a document, 1 when the store
    // is full (the frame is dropped), 0 otherwise.
    virtual uint8_t OnFrameReceived(CanFrameRecord record, int hint) = 0;
};
