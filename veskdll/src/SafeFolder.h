#pragma once

#include "FileDescriptor.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace veskdll {

// Folders no other user can change, opened one step at a time through descriptors: each folder is
// checked before the next is looked up in it, so what is checked is what is used.
class SafeFolder {
public:
    // `folder` (links on the way followed: the caller names it), taken only when no one but this
    // user or root can change it.
    static FileDescriptor openTrusted(const std::filesystem::path& folder);
    // The folder `name` in `parent`, made with mode 0700 when missing; taken only as a real
    // directory (not a symlink) that no one but this user or root can change.
    static FileDescriptor openTrustedIn(int parent, const std::string& name);
    // The same, but taken only as this user's own with no permissions for group or others.
    static FileDescriptor openPrivateIn(int parent, const std::string& name);

private:
    static FileDescriptor openMadeIn(int parent, const std::string& name);
    static bool isTrusted(const struct stat& status);
    static bool isPrivate(const struct stat& status);
    static bool check(int fd, bool (*rule)(const struct stat&));
};

} // namespace veskdll
