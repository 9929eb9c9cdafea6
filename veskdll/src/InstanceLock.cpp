#include "InstanceLock.h"

#include "SimEnvironment.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace veskdll {

InstanceLock::InstanceLock(const std::string& instance) {
    const std::filesystem::path folder = SimEnvironment::lockFolder();
    std::error_code error;
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    const std::string path = (folder / (instance + ".lock")).string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        status_ = Status::Held;
        return;
    }
    status_ = errno == EWOULDBLOCK ? Status::InUse : Status::Failed;
    ::close(fd_);
    fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

} // namespace veskdll
