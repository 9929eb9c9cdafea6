#pragma once

namespace veskdll {

// Owns a POSIX file descriptor: closed with the object, or earlier by close().
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // False when closing reports an error (for a written file: the data may not have reached it).
    bool close();

private:
    int fd_ = -1;
};

} // namespace veskdll
