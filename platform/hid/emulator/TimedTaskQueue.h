#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace platform {

// Runs tasks on a thread of its own, each once its delay has passed, in the order of their due
// times (tasks due at the same time in the order they were posted). post() may be called from
// any thread, also from a task. Destroying the queue drops the tasks not yet due and joins the
// thread; it must not be destroyed from one of its tasks.
class TimedTaskQueue {
public:
    TimedTaskQueue();
    ~TimedTaskQueue();
    TimedTaskQueue(const TimedTaskQueue&) = delete;
    TimedTaskQueue& operator=(const TimedTaskQueue&) = delete;

    void post(std::chrono::milliseconds delay, std::function<void()> task);

private:
    void run();

    using Clock = std::chrono::steady_clock;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::multimap<Clock::time_point, std::function<void()>> m_tasks;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
