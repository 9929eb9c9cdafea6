#pragma once

#include "veskdll/VeskDLL.h"
#include "veskdll/VeskSimControl.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace veskdll {

// What the program asked of the devices' settings and error status, for tests: the settings
// writes as received, the status requests counted, and the failures a test asked for.
// Internally locked; any thread.
class SettingsCalls {
public:
    // Writes beyond this many are counted but not kept.
    static constexpr std::size_t kWritesKept = 1024;

    static bool isCall(int32_t call);
    // 0, or the code a test set for this kind of call.
    uint8_t failure(VeskSimSettingsCall call) const;
    void setFailure(VeskSimSettingsCall call, uint8_t code);

    void recordTimingWrite(const BitTimingRecord& timing, uint8_t options, uint8_t result);
    // Reads `text` (which may be null) up to its first zero byte and no further than `length`.
    void recordNameWrite(const char* text, int32_t length, uint8_t result);
    // How many writes there were in all; copies up to `capacity` of the oldest.
    int32_t copyWrites(VeskSimSettingsWrite* out, int32_t capacity) const;

    void countStatusRequest();
    uint64_t statusRequests() const;

    // Back to none of anything.
    void clear();

private:
    void record(const VeskSimSettingsWrite& write);

    mutable std::mutex mutex_;
    std::array<uint8_t, 3> failures_{};
    std::vector<VeskSimSettingsWrite> writes_;
    int32_t writeCount_ = 0;
    uint64_t statusRequests_ = 0;
};

} // namespace veskdll
