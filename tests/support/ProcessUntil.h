#pragma once
// The wait of WaitUntil.h with the thread's events handled between two looks, for results that
// arrive as posted events, timers or device notifications.
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace vesk::test {

// Between two looks: handles the events waiting (for at most 5 ms), then sleeps a moment.
struct ProcessEvents {
    void operator()() const {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// Runs the thread's event loop for `span`, as exec() would: it sleeps only while no event waits.
inline void RunEventLoop(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, &loop, &QEventLoop::quit);
    loop.exec();
}

// Between two looks: the event loop for `span`. For measurements, where an event must be
// handled when it comes, not after a sleep.
struct RunEvents {
    std::chrono::milliseconds span{10};
    void operator()() const { RunEventLoop(span); }
};

// WaitUntil with the thread's events handled between two looks; returns the condition's last
// value.
template <typename Condition>
bool ProcessUntil(Condition condition, std::chrono::milliseconds timeout = kWaitLimit) {
    return WaitUntil(condition, timeout, ProcessEvents{});
}

} // namespace vesk::test
