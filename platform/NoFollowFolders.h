#pragma once
// Folders opened one component at a time through directory descriptors,
// never following a symbolic link, so that a path swapped after a check
// cannot redirect what is done inside it. Used by the Trash.
#include <string>
#include <string_view>
#include <vector>

#include "UniqueFd.h"

namespace dustwane::nofollow {

struct OpenFailure {
    int error = 0;
    bool symlink = false;  // what was opened is a symbolic link
};

// The system's sentence for an errno value ("Permission denied").
std::string describe(int error);

// Opens one entry of `dir` as a folder without following a link. Why it is
// not a folder is decided from what was opened, never from a second look.
// With `create` a missing entry is made 0700 first, and *created tells
// whether this call made it.
UniqueFd openChildFolder(int dir, const std::string& name, bool create, OpenFailure& failure, bool* created = nullptr);

// Opens an absolute folder component by component from "/"; a link anywhere
// on the way fails instead of being followed. "." and ".." are refused.
UniqueFd openFolderNoFollow(std::string_view path, bool create, OpenFailure& failure);

// A folder owned by the effective user.
bool isOwnedFolder(int fd);

}  // namespace dustwane::nofollow
