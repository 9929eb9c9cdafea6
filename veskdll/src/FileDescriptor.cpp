#include "FileDescriptor.h"

#include <unistd.h>
#include <utility>

namespace veskdll {

FileDescriptor::~FileDescriptor() {
    close();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool FileDescriptor::close() {
    if (fd_ < 0) {
        return true;
    }
    // Not retried on EINTR: on Linux the descriptor is released either way.
    return ::close(std::exchange(fd_, -1)) == 0;
}

} // namespace veskdll
