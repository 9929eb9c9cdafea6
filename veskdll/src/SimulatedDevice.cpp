#include "SimulatedDevice.h"

#include "BitTiming.h"
#include "PeriodicSlots.h"
#include "TextBuffer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace veskdll {

SimulatedDevice::SimulatedDevice(DeviceIdentity identity, DeviceSettings stored,
                                 VeskSimTraffic traffic)
    : identity_(std::move(identity)), stored_(std::move(stored)), traffic_(traffic) {
    reboot();
}

DeviceSettings SimulatedDevice::factorySettings(const DeviceIdentity& identity) {
    return DeviceSettings{BitTiming::defaultTiming(), TIMING_OPT_ART, identity.defaultSerial};
}

void SimulatedDevice::reboot() {
    active_ = stored_;
    for (VeskSimSlot& s : slots_) {
        s = VeskSimSlot{};
        s.intervalMs = PeriodicSlots::kDefaultIntervalMs;
    }
    autoResponse_ = VeskSimAutoResponse{};
}

void SimulatedDevice::storeTiming(const BitTimingRecord& timing, uint8_t options) {
    stored_.timing = timing;
    stored_.options = options;
}

void SimulatedDevice::storeName(const std::string& name) {
    stored_.name = name;
}

void SimulatedDevice::restoreStored(DeviceSettings fromFile) {
    if (!unsaved_) {
        stored_ = std::move(fromFile);
    }
}

uint8_t SimulatedDevice::takeOpenFailure() {
    return std::exchange(openFailure_, uint8_t{0});
}

void SimulatedDevice::recordSent(const CanFrameRecord& frame) {
    if (sent_.size() < kSentFramesKept) {
        sent_.push_back(frame);
    }
    ++sentCount_;
}

int32_t SimulatedDevice::copySent(CanFrameRecord* out, int32_t capacity) const {
    if (out != nullptr && capacity > 0) {
        const std::size_t n = std::min(sent_.size(), static_cast<std::size_t>(capacity));
        std::copy_n(sent_.begin(), n, out);
    }
    return static_cast<int32_t>(
        std::min<uint64_t>(sentCount_, std::numeric_limits<int32_t>::max()));
}

VeskSimSettings SimulatedDevice::settingsReport() const {
    VeskSimSettings report{};
    report.timing = stored_.timing;
    report.options = stored_.options;
    TextBuffer::copyOut(stored_.name, report.name, sizeof report.name);
    report.activeTiming = active_.timing;
    report.activeOptions = active_.options;
    TextBuffer::copyOut(active_.name, report.activeName, sizeof report.activeName);
    return report;
}

} // namespace veskdll
