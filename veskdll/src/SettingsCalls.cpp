#include "SettingsCalls.h"

#include <algorithm>
#include <climits>

namespace veskdll {

bool SettingsCalls::isCall(int32_t call) {
    return call == VESKSIM_CALL_READ_TIMING || call == VESKSIM_CALL_WRITE_TIMING ||
           call == VESKSIM_CALL_WRITE_NAME;
}

uint8_t SettingsCalls::failure(VeskSimSettingsCall call) const {
    std::lock_guard lock(mutex_);
    return failures_.at(static_cast<std::size_t>(call));
}

void SettingsCalls::setFailure(VeskSimSettingsCall call, uint8_t code) {
    std::lock_guard lock(mutex_);
    failures_.at(static_cast<std::size_t>(call)) = code;
}

void SettingsCalls::recordTimingWrite(const BitTimingRecord& timing, uint8_t options,
                                      uint8_t result) {
    VeskSimSettingsWrite write{};
    write.call = VESKSIM_CALL_WRITE_TIMING;
    write.result = result;
    write.timing = timing;
    write.options = options;
    record(write);
}

void SettingsCalls::recordNameWrite(const char* text, int32_t length, uint8_t result) {
    VeskSimSettingsWrite write{};
    write.call = VESKSIM_CALL_WRITE_NAME;
    write.result = result;
    write.length = length;
    // As much as the library reads: up to the first zero byte, no further than the length.
    if (text != nullptr && length > 0) {
        const std::size_t limit = std::min(static_cast<std::size_t>(length), sizeof write.field);
        std::copy(text, std::find(text, text + limit, '\0'), write.field);
    }
    record(write);
}

void SettingsCalls::record(const VeskSimSettingsWrite& write) {
    std::lock_guard lock(mutex_);
    if (writes_.size() < kWritesKept) {
        writes_.push_back(write);
    }
    if (writeCount_ < INT32_MAX) {
        ++writeCount_;
    }
}

int32_t SettingsCalls::copyWrites(VeskSimSettingsWrite* out, int32_t capacity) const {
    std::lock_guard lock(mutex_);
    if (out != nullptr && capacity > 0) {
        const std::size_t n = std::min(writes_.size(), static_cast<std::size_t>(capacity));
        std::copy_n(writes_.begin(), n, out);
    }
    return writeCount_;
}

void SettingsCalls::countStatusRequest() {
    std::lock_guard lock(mutex_);
    ++statusRequests_;
}

uint64_t SettingsCalls::statusRequests() const {
    std::lock_guard lock(mutex_);
    return statusRequests_;
}

void SettingsCalls::clear() {
    std::lock_guard lock(mutex_);
    failures_.fill(0);
    writes_.clear();
    writeCount_ = 0;
    statusRequests_ = 0;
}

} // namespace veskdll
