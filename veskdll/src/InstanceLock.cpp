#include "InstanceLock.h"

#include "LockFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace veskdll {

InstanceLock::InstanceLock(const std::string& instance) {
    const FileDescriptor folder = LockFolder::open();
    if (!folder.valid()) {
        return;
    }
    // Never through a link: it could point at any file this user may write.
    const std::string name = instance + ".lock";
    fd_ = FileDescriptor(
        ::openat(folder.get(), name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd_.valid()) {
        return;
    }
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
        status_ = Status::Held;
        return;
    }
    status_ = errno == EWOULDBLOCK ? Status::InUse : Status::Failed;
    fd_.close();
}

} // namespace veskdll
