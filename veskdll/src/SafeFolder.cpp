#include "SafeFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veskdll {

FileDescriptor SafeFolder::openTrusted(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && check(fd.get(), isTrusted) ? std::move(fd) : FileDescriptor{};
}

FileDescriptor SafeFolder::openTrustedIn(int parent, const std::string& name) {
    FileDescriptor fd = openMadeIn(parent, name);
    return fd.valid() && check(fd.get(), isTrusted) ? std::move(fd) : FileDescriptor{};
}

FileDescriptor SafeFolder::openPrivateIn(int parent, const std::string& name) {
    FileDescriptor fd = openMadeIn(parent, name);
    return fd.valid() && check(fd.get(), isPrivate) ? std::move(fd) : FileDescriptor{};
}

FileDescriptor SafeFolder::openMadeIn(int parent, const std::string& name) {
    const bool made = ::mkdirat(parent, name.c_str(), 0700) == 0;
    FileDescriptor fd(
        ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // The umask may have taken bits the files inside need.
    if (!fd.valid() || (made && ::fchmod(fd.get(), 0700) != 0)) {
        return {};
    }
    return fd;
}

bool SafeFolder::isTrusted(const struct stat& status) {
    return (status.st_uid == ::getuid() || status.st_uid == 0) &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool SafeFolder::isPrivate(const struct stat& status) {
    return status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool SafeFolder::check(int fd, bool (*rule)(const struct stat&)) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode) && rule(status);
}

} // namespace veskdll
