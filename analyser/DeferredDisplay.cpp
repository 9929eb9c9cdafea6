#include "analyser/DeferredDisplay.h"

#include <utility>

DeferredDisplay::DeferredDisplay() {
    m_limit.setSingleShot(true);
    m_limit.setInterval(kKeptAtMost);
    QObject::connect(&m_limit, &QTimer::timeout, &m_limit, [this] { Flush(); });
}

void DeferredDisplay::Begin() {
    ++m_depth;
}

void DeferredDisplay::End(bool frameShown) {
    m_shown = m_shown || frameShown;
    if (m_depth > 0 && --m_depth == 0 && std::exchange(m_shown, false)) {
        Flush();
    }
}

void DeferredDisplay::Write(Item item, std::function<void()> write) {
    if (m_depth == 0) {
        // What a batch kept goes first, so the last write of an item is the one seen.
        Flush();
        write();
        return;
    }
    m_kept[item] = std::move(write);
    if (!m_limit.isActive()) {
        m_limit.start();
    }
}

void DeferredDisplay::Flush() {
    m_limit.stop();
    for (std::function<void()>& write : m_kept) {
        if (write) {
            // Taken out first: a write may itself write again.
            std::exchange(write, nullptr)();
        }
    }
}
