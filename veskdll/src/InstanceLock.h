#pragma once

#include "FileDescriptor.h"

#include <string>

namespace veskdll {

// Marks a simulated device as open by this process: an exclusive flock on a file named after the
// device's instance text in the first private lock folder (see SimEnvironment::lockFolders). The
// lock ends with the object (or the process).
class InstanceLock {
public:
    enum class Status { Held, InUse, Failed };

    explicit InstanceLock(const std::string& instance);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Status status() const { return status_; }

private:
    static FileDescriptor openLockFolder();

    FileDescriptor fd_;
    Status status_ = Status::Failed;
};

} // namespace veskdll
