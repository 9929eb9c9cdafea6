#pragma once

#include "SimClock.h"
#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <cstdint>

namespace veskdll {

// One request to an open device's thread, stamped with the bus time at which it was made.
struct DeviceCommand {
    enum class Type : uint8_t {
        BusFrame,     // frame: from another node
        Send,         // frame: the device sends it once
        Start,        // capture starts, time stamps count from here
        Stop,         // capture stops
        Hold,         // delivery held
        Release,      // held frames delivered
        SlotFrame,    // slot, frame
        SlotInterval, // slot, interval
        SlotEnable,   // slot, flag
        AutoResponse, // flag, frame (match), answer
        Status,       // status: answer with it
        Traffic,      // traffic
    };

    Type type = Type::BusFrame;
    Nanos time{};
    CanFrameRecord frame{};
    CanFrameRecord answer{};
    BusStatusRecord status{};
    int32_t slot = 0;
    uint16_t interval = 0;
    bool flag = false;
    VeskSimTraffic traffic = VESKSIM_TRAFFIC_OFF;
};

} // namespace veskdll
