#pragma once

#include "FileDescriptor.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace veskdll {

// Where this process keeps the in-use locks: .local/state/veskdll in the home folder of the
// user's account entry. Never where the environment points: two processes of one user must meet
// at the same lock whatever their environment says. A test program chooses a folder of its own
// for itself and the children it forks, so parallel tests share no lock.
class LockFolder {
public:
    // An absolute folder from now on, or back to the user's own when empty; false (and nothing
    // changed) for a relative path or the root.
    static bool choose(const std::filesystem::path& folder);
    // The folder the next lock goes in; empty when the account has no home folder.
    static std::filesystem::path current();
    // The folder, made when missing. Invalid when it cannot be made, when it is not this user's
    // own with no permissions for group or others, or when anyone else could change a folder on
    // the way to it (from the home folder, or from a chosen folder's parent).
    static FileDescriptor open();

private:
    // A folder that the path starts from, and the folders walked down from it.
    struct Place {
        std::filesystem::path base;
        std::vector<std::string> steps;
    };
    static Place place();
    static std::filesystem::path accountHome();

    static std::mutex mutex_;
    static std::filesystem::path chosen_;
};

} // namespace veskdll
