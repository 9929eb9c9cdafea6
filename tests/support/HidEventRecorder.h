#pragma once

#include "platform/hid/HidBackend.h"
#include "support/WaitUntil.h"

#include <mutex>
#include <utility>
#include <vector>

namespace vesk::test {

// Records the arrivals and removals a HID backend reports. Declare it after the backend: it
// unregisters when it goes away.
class HidEventRecorder {
public:
    using Event = std::pair<platform::HidDeviceEvent, QString>;

    explicit HidEventRecorder(platform::HidBackend& backend) : m_backend(backend) {
        m_backend.setEventListener([this](platform::HidDeviceEvent event, const QString& path) {
            std::lock_guard lock(m_mutex);
            m_events.emplace_back(event, path);
        });
    }
    ~HidEventRecorder() { m_backend.setEventListener({}); }
    HidEventRecorder(const HidEventRecorder&) = delete;
    HidEventRecorder& operator=(const HidEventRecorder&) = delete;

    std::vector<Event> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    bool waitForCount(std::size_t count) const {
        return WaitUntil([&] { return events().size() >= count; });
    }

private:
    platform::HidBackend& m_backend;
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

} // namespace vesk::test
