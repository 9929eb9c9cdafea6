#pragma once

#include "veskdll/VeskDLL.h"

#include <cstdint>

namespace veskdll {

// One message for the receive window: a frame (with its display hint) or a status record.
struct Delivery {
    uint32_t message = WM_RX_FRAME_TIME;
    int32_t hint = DISPLAY_HINT_SHOW;
    CanFrameRecord frame{};
    BusStatusRecord status{};

    static Delivery ofFrame(const CanFrameRecord& frame, int32_t hint) {
        Delivery d;
        d.frame = frame;
        d.hint = hint;
        return d;
    }
    static Delivery ofStatus(const BusStatusRecord& status) {
        Delivery d;
        d.message = WM_RX_STATUS;
        d.hint = 0;
        d.status = status;
        return d;
    }
    const void* record() const {
        return message == WM_RX_STATUS ? static_cast<const void*>(&status)
                                       : static_cast<const void*>(&frame);
    }
};

} // namespace veskdll
