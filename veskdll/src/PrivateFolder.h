#pragma once

#include "FileDescriptor.h"

#include <filesystem>

namespace veskdll {

// A folder no one but this user can change: made with mode 0700 when missing, and taken only as
// a real directory (not a symlink) owned by this user, with no permissions for group or others.
// Anyone else could plant or swap the files in any other folder.
class PrivateFolder {
public:
    // The opened folder; an invalid descriptor when it cannot be made or is not private.
    static FileDescriptor open(const std::filesystem::path& folder);

private:
    static bool isPrivate(int fd);
};

} // namespace veskdll
