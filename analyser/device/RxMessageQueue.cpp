#include "analyser/device/RxMessageQueue.h"

#include <algorithm>

bool RxMessageQueue::Push(uint32_t message, const void* record, size_t size, int32_t hint) {
    RxMessage entry;
    entry.message = message;
    entry.hint = hint;
    if (record != nullptr) {
        std::memcpy(entry.record.data(), record, std::min(size, entry.record.size()));
    }
    std::lock_guard lock(m_mutex);
    const bool wasEmpty = m_messages.empty();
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
    more = !m_messages.empty();
    return entry;
}

void RxMessageQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_messages.clear();
}
