#pragma once

#include "FileDescriptor.h"

#include <string>

namespace veskdll {

// Marks a simulated device as open by this process: an exclusive flock on a file named after the
// device's instance text in the user's lock folder (see LockFolder). The lock ends with the object
// (or the process).
class InstanceLock {
public:
    enum class Status { Held, InUse, Failed };

    explicit InstanceLock(const std::string& instance);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Status status() const { return status_; }

private:
    FileDescriptor fd_;
    Status status_ = Status::Failed;
};

} // namespace veskdll
