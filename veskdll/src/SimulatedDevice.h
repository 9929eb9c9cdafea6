#pragma once

#include "DeviceIdentity.h"
#include "DeviceSettings.h"
#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veskdll {

// One attached interface device: its identity, the settings it keeps and runs with, its error
// counters, and a record of what the program told it. Guarded by the library's lock.
class SimulatedDevice {
public:
    // Sent frames beyond this many are counted but not kept.
    static constexpr std::size_t kSentFramesKept = 65'536;

    SimulatedDevice(DeviceIdentity identity, DeviceSettings stored, VeskSimTraffic traffic);
    static DeviceSettings factorySettings(const DeviceIdentity& identity);

    const DeviceIdentity& identity() const { return identity_; }
    // The stored settings take effect; what the program told the running device is forgotten.
    void reboot();
    const DeviceSettings& stored() const { return stored_; }
    const DeviceSettings& active() const { return active_; }
    void storeTiming(const BitTimingRecord& timing, uint8_t options);
    void storeName(const std::string& name);
    // Whether the stored settings reached the settings file.
    void setSaved(bool saved) { unsaved_ = !saved; }
    // Takes the settings the file holds now, which another process may have written; settings
    // this run stored but could not save stay instead.
    void restoreStored(DeviceSettings fromFile);

    const BusStatusRecord& errorStatus() const { return errorStatus_; }
    void setErrorStatus(const BusStatusRecord& status) { errorStatus_ = status; }
    // The code the next open fails with (0: none); taking it clears it.
    uint8_t takeOpenFailure();
    void setOpenFailure(uint8_t code) { openFailure_ = code; }
    VeskSimTraffic traffic() const { return traffic_; }
    void setTraffic(VeskSimTraffic traffic) { traffic_ = traffic; }

    void recordSent(const CanFrameRecord& frame);
    // How many frames were sent in all; copies up to `capacity` of the oldest.
    int32_t copySent(CanFrameRecord* out, int32_t capacity) const;
    const VeskSimSlot& slot(int32_t index) const { return slots_.at(index); }
    VeskSimSlot& slot(int32_t index) { return slots_.at(index); }
    const VeskSimAutoResponse& autoResponse() const { return autoResponse_; }
    void setAutoResponse(const VeskSimAutoResponse& response) { autoResponse_ = response; }
    VeskSimSettings settingsReport() const;

private:
    DeviceIdentity identity_;
    DeviceSettings stored_;
    DeviceSettings active_;
    bool unsaved_ = false;
    BusStatusRecord errorStatus_{};
    uint8_t openFailure_ = 0;
    VeskSimTraffic traffic_;
    std::vector<CanFrameRecord> sent_;
    uint64_t sentCount_ = 0;
    std::array<VeskSimSlot, 4> slots_{};
    VeskSimAutoResponse autoResponse_{};
};

} // namespace veskdll
