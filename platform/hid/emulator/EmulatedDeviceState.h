#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

enum class EmulatedMode { Normal, BootLoader };

// Commands of the boot-loader mode whose reply a test can drop.
enum class EmulatedCommand { Ready, Location, Size, DfuStart, DfuEnd };

// What a test can read back of one emulated device.
struct EmulatedDeviceState {
    bool attached = false; // false once detached or unplugged (and for an unknown id)
    bool present = false;  // on the bus now; false while it switches mode
    QString path;          // its interface path while present, else empty
    EmulatedMode mode = EmulatedMode::Normal; // the mode it is in, or comes back in
    std::uint8_t location = 0;                // code of the last "LOCATION" since its last start
    std::uint8_t sizeCode = 0;                // byte of the last "SIZE" since its last start
    bool transferOpen = false;                // between "DFUSTART" and "DFUEND"
    int blocksReceived = 0;                   // block reports of the current or last transfer
    int crcErrors = 0;                        // blocks refused for a wrong CRC-32, in all
    int cutReads = 0;      // input reports cut to a read buffer shorter than the report
    int stalledWrites = 0; // writes blocked now by HidEmulator::stallWrites
    std::map<std::uint8_t, std::vector<std::uint8_t>> images; // stored blocks per location
    std::vector<std::vector<std::uint8_t>> reports; // every output report received, in order
};

} // namespace platform
