#include "analyser/device/RxMessageQueue.h"

#include <algorithm>

namespace {
bool IsFrame(uint32_t message) {
    return message != WM_RX_STATUS;
}
} // namespace

bool RxMessageQueue::Push(uint32_t message, const void* record, size_t size, int32_t hint) {
    RxMessage entry;
    entry.message = message;
    entry.hint = hint;
    if (record != nullptr) {
        std::memcpy(entry.record.data(), record, std::min(size, entry.record.size()));
    }
    std::lock_guard lock(m_mutex);
    const bool wasEmpty = m_messages.empty();
    if (!IsFrame(message) && !wasEmpty && !IsFrame(m_messages.back().message)) {
        m_messages.back() = entry;
        return false;
    }
    if (IsFrame(message)) {
        if (m_frames >= m_frameLimit.load()) {
            return false;
        }
        ++m_frames;
    }
    m_messages.push_back(entry);
    return wasEmpty;
}

std::optional<RxMessage> RxMessageQueue::Pop(bool& more) {
    std::lock_guard lock(m_mutex);
    if (m_messages.empty()) {
        more = false;
        return std::nullopt;
    }
    RxMessage entry = m_messages.front();
    m_messages.pop_front();
    if (IsFrame(entry.message)) {
        --m_frames;
    }
    more = !m_messages.empty();
    return entry;
}

void RxMessageQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
    m_frames = 0;
}

void RxMessageQueue::LimitFrames(std::optional<size_t> frames) {
    m_frameLimit = frames.value_or(kNoLimit);
}

size_t RxMessageQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_messages.size();
}
