/*
 * Runs posted tasks one at a time on its own thread, ordered by due time; a long task delays those
 * behind it.
 */
#include "platform/hid/emulator/TimedTaskQueue.h"

namespace platform {

TimedTaskQueue::TimedTaskQueue() : m_thread([this] { run(); }) {}

TimedTaskQueue::~TimedTaskQueue() {
    {
        std::lock_guard lock(m_mutex);
        // Tasks still waiting are dropped; only one already running is finished.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void TimedTaskQueue::post(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        // A multimap keeps tasks with equal due times in the order they were inserted.
        m_tasks.emplace(Clock::now() + delay, std::move(task));
    }
    m_wake.notify_all();
}

void TimedTaskQueue::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_tasks.begin()->first;
        if (Clock::now() < due) {
            // A new task also ends this wait, and the loop then looks again for the earliest one.
            m_wake.wait_until(lock, due);
            continue;
        }
        auto task = std::move(m_tasks.begin()->second);
        m_tasks.erase(m_tasks.begin());
        // Unlocked, so the task itself may call post().
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace platform
