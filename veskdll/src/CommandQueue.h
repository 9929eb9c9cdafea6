#pragma once

#include "DeviceCommand.h"
#include "SimClock.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace veskdll {

// The commands for one device thread, in the order they were made. Commands are stamped with the
// bus time under the queue's lock, so their times never go backwards, and the thread's "now" is
// taken under the same lock, so no later command is older than what the thread has processed.
// Internally locked; any thread may post.
class CommandQueue {
public:
    static constexpr std::size_t kCapacity = 65'536;

    // Appends the command; a full queue makes the caller wait unless `mayWait` is false (then the
    // command is added anyway). Returns its sequence number, none once the queue is closed.
    std::optional<uint64_t> post(DeviceCommand command, bool mayWait);
    // Waits for commands, for `deadline` or for closing; moves every waiting command into `out`
    // and sets `now`. False once closed.
    bool takeAll(std::vector<DeviceCommand>& out, Nanos deadline, Nanos& now, uint64_t& lastSeq);
    // The thread has handled every command up to `seq`.
    void markDone(uint64_t seq);
    // Returns once `seq` is handled or the queue is closed.
    void waitDone(uint64_t seq);
    void close();

private:
    std::mutex mutex_;
    std::condition_variable commandsWaiting_;
    std::condition_variable spaceOrDone_;
    std::vector<DeviceCommand> commands_;
    uint64_t posted_ = 0;
    uint64_t done_ = 0;
    bool closed_ = false;
};

} // namespace veskdll
