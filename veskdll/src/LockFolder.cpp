#include "LockFolder.h"

#include "SafeFolder.h"

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace veskdll {

std::mutex LockFolder::mutex_;
std::filesystem::path LockFolder::chosen_;

bool LockFolder::choose(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (!normal.has_filename()) {
        normal = normal.parent_path();
    }
    if (!folder.empty() && (!normal.is_absolute() || !normal.has_filename())) {
        return false;
    }
    std::lock_guard lock(mutex_);
    chosen_ = folder.empty() ? std::filesystem::path() : normal;
    return true;
}

std::filesystem::path LockFolder::current() {
    const Place where = place();
    if (where.base.empty()) {
        return {};
    }
    std::filesystem::path folder = where.base;
    for (const std::string& step : where.steps) {
        folder /= step;
    }
    return folder;
}

FileDescriptor LockFolder::open() {
    const Place where = place();
    if (where.base.empty()) {
        return {};
    }
    FileDescriptor folder = SafeFolder::openTrusted(where.base);
    for (std::size_t i = 0; folder.valid() && i + 1 < where.steps.size(); ++i) {
        folder = SafeFolder::openTrustedIn(folder.get(), where.steps[i]);
    }
    return folder.valid() ? SafeFolder::openPrivateIn(folder.get(), where.steps.back())
                          : FileDescriptor{};
}

LockFolder::Place LockFolder::place() {
    {
        std::lock_guard lock(mutex_);
        if (!chosen_.empty()) {
            return Place{chosen_.parent_path(), {chosen_.filename().string()}};
        }
    }
    const std::filesystem::path home = accountHome();
    if (home.empty()) {
        return {};
    }
    return Place{home, {".local", "state", "veskdll"}};
}

std::filesystem::path LockFolder::accountHome() {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || entry.pw_dir == nullptr) {
        return {};
    }
    const std::filesystem::path home(entry.pw_dir);
    return home.is_absolute() ? home : std::filesystem::path();
}

} // namespace veskdll
