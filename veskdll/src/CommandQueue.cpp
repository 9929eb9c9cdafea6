#include "CommandQueue.h"

#include <utility>

namespace veskdll {

std::optional<uint64_t> CommandQueue::post(DeviceCommand command, bool mayWait) {
    std::unique_lock lock(mutex_);
    if (mayWait) {
        spaceOrDone_.wait(lock, [&] { return closed_ || commands_.size() < kCapacity; });
    }
    if (closed_) {
        return std::nullopt;
    }
    command.time = SimClock::now();
    const bool wasEmpty = commands_.empty();
    commands_.push_back(command);
    const uint64_t seq = ++posted_;
    lock.unlock();
    // The thread drains everything when it wakes, so only the first command needs to wake it.
    if (wasEmpty) {
        commandsWaiting_.notify_one();
    }
    return seq;
}

bool CommandQueue::takeAll(std::vector<DeviceCommand>& out, Nanos deadline, Nanos& now,
                           uint64_t& lastSeq) {
    std::unique_lock lock(mutex_);
    const auto ready = [&] {
        return closed_ || !commands_.empty();
    };
    if (deadline == SimClock::never()) {
        commandsWaiting_.wait(lock, ready);
    } else {
        commandsWaiting_.wait_until(lock, SimClock::toTimePoint(deadline), ready);
    }
    if (closed_) {
        return false;
    }
    const bool wasFull = commands_.size() >= kCapacity;
    out.swap(commands_);
    lastSeq = posted_;
    now = SimClock::now();
    lock.unlock();
    if (wasFull) {
        spaceOrDone_.notify_all();
    }
    return true;
}

void CommandQueue::markDone(uint64_t seq) {
    {
        std::lock_guard lock(mutex_);
        done_ = seq;
    }
    spaceOrDone_.notify_all();
}

void CommandQueue::waitDone(uint64_t seq) {
    std::unique_lock lock(mutex_);
    spaceOrDone_.wait(lock, [&] { return closed_ || done_ >= seq; });
}

void CommandQueue::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    commandsWaiting_.notify_all();
    spaceOrDone_.notify_all();
}

} // namespace veskdll
