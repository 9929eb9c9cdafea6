#include "DeviceThread.h"

namespace veskdll {

DeviceThread::DeviceThread(VeskSimTraffic traffic, const BitTimingRecord& timing,
                           RxWindowSlot& window, Counters& counters)
    : bus_(traffic, timing, SimClock::now(), counters.traffic), window_(window),
      counters_(counters), thread_([this] { run(); }) {}

DeviceThread::~DeviceThread() {
    stop();
}

// A call from inside the window's callback must wait neither for queue space nor for its own
// thread.
bool DeviceThread::post(const DeviceCommand& command, bool mayWait) {
    return queue_.post(command, mayWait && !isCurrentThread()).has_value();
}

bool DeviceThread::postAndWait(const DeviceCommand& command) {
    const auto seq = queue_.post(command, false);
    if (!seq) {
        return false;
    }
    if (!isCurrentThread()) {
        queue_.waitDone(*seq);
    }
    return true;
}

void DeviceThread::stop() {
    stopping_.store(true);
    queue_.close();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void DeviceThread::run() {
    tl_onDeviceThread = true;
    std::vector<DeviceCommand> commands;
    std::vector<Delivery> messages;
    Nanos now{};
    uint64_t lastSeq = 0;
    while (queue_.takeAll(commands, bus_.nextWake(), now, lastSeq)) {
        bus_.process(commands, now, messages);
        commands.clear();
        deliver(messages);
        messages.clear();
        queue_.markDone(lastSeq);
    }
}

void DeviceThread::deliver(const std::vector<Delivery>& messages) {
    std::size_t i = 0;
    while (i < messages.size()) {
        RxWindowSlot::Scope window(window_);
        for (; i < messages.size() && !window.stale(); ++i) {
            if (stopping_.load(std::memory_order_relaxed)) {
                return;
            }
            if (!window) {
                continue;
            }
            const Delivery& message = messages[i];
            window(message.message, message.record(), message.hint);
            if (message.message != WM_RX_STATUS) {
                counters_.delivered.fetch_add(1, std::memory_order_relaxed);
            }
        }
    }
}

} // namespace veskdll
