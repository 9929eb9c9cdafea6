#include "PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veskdll {

FileDescriptor PrivateFolder::open(const std::filesystem::path& folder) {
    const bool made = ::mkdir(folder.c_str(), 0700) == 0;
    // Checked through the opened descriptor, so what is checked is what is used.
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        return {};
    }
    // The umask may have taken bits the lock files need.
    if (made && ::fchmod(fd.get(), 0700) != 0) {
        return {};
    }
    return isPrivate(fd.get()) ? std::move(fd) : FileDescriptor{};
}

bool PrivateFolder::isPrivate(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace veskdll
