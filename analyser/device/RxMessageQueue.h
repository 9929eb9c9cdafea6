#pragma once

#include "analyser/device/DeviceRecords.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

// One message of the device library, with a copy of its record.
struct RxMessage {
    uint32_t message = 0;
    int32_t hint = 0;
    std::array<uint8_t, sizeof(CanFrameRecord)> record{};
};

// Hands the library's messages from its threads to the user-interface thread in order.
// Push is called from any thread; Pop only from the one thread that handles them. Internally
// locked; Push reports when the queue was empty, so the caller wakes the handler once per batch.
class RxMessageQueue {
public:
    // Copies `size` bytes (at most one frame record) of the record. Returns true when the queue was
    // empty before, i.e. the handler must be woken. A frame beyond the frame limit is dropped; a
    // status record right behind another replaces it (the last status is the one that counts).
    bool Push(uint32_t message, const void* record, size_t size, int32_t hint);
    // The oldest message; `more` tells whether others wait behind it.
    std::optional<RxMessage> Pop(bool& more);
    void Clear();
    // At most `frames` frame messages wait from now on (those waiting already stay); none
    // removes the limit. Takes no lock.
    void LimitFrames(std::optional<size_t> frames);
    // Messages waiting.
    size_t Size() const;

private:
    mutable std::mutex m_mutex;
    std::deque<RxMessage> m_messages;
    size_t m_frames = 0; // frame messages among m_messages
    static constexpr size_t kNoLimit = SIZE_MAX;
    std::atomic<size_t> m_frameLimit{kNoLimit};
};
