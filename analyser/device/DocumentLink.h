#pragma once
// What the receive window and the connection dialog write into the document, and how much more
// its store takes. The document implements it.

#include "analyser/device/DeviceRecords.h"

#include <cstdint>

class DocumentLink {
public:
    virtual ~DocumentLink() = default;
    // A bus status record from the library, handed over while connected.
    virtual void SetErrorStatus(BusStatusRecord status) = 0;
    // The index, in the connection dialog's last listing, of the device it opens.
    virtual void SetDeviceIndex(int index) = 0;
    // All of the last bus status zero, as after each successful connection.
    virtual void ResetBusStatus() = 0;
    // How many more frames the capture store takes before it is full.
    virtual uint32_t GetFreeRoom() const = 0;
};
