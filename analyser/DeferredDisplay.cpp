#include "analyser/DeferredDisplay.h"

#include <utility>

DeferredDisplay::DeferredDisplay() {
    m_fallback.setSingleShot(true);
    m_fallback.setInterval(0);
    QObject::connect(&m_fallback, &QTimer::timeout, &m_fallback, [this] { Flush(); });
}

void DeferredDisplay::Begin() {
    ++m_depth;
}

void DeferredDisplay::End() {
    if (m_depth > 0 && --m_depth == 0) {
        Flush();
    }
}

void DeferredDisplay::Write(Item item, std::function<void()> write) {
    if (m_depth == 0) {
        write();
        return;
    }
    m_kept[item] = std::move(write);
    if (!m_fallback.isActive()) {
        m_fallback.start();
    }
}

void DeferredDisplay::Flush() {
    m_fallback.stop();
    for (std::function<void()>& write : m_kept) {
        if (write) {
            // Taken out first: a write may itself write again.
            std::exchange(write, nullptr)();
        }
    }
}
