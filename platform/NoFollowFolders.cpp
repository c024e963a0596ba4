/*
 * Opens folders without following symbolic links. openFolderNoFollow starts from a descriptor on
 * "/" and, for each path component, calls openChildFolder relative to the previous descriptor,
 * creating missing folders on request. Each step checks the type of the very descriptor it opened,
 * so a link or a non-folder ends the walk with its reason in OpenFailure.
 */
#include "NoFollowFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Paths.h"

namespace dustwane::nofollow {

std::string describe(int error) {
    // When the system has no text for the value, this falls back to a sentence such as "Unknown
    // error 1234".
    if (const char* text = strerrordesc_np(error)) return text;
    return "Unknown error " + std::to_string(error);
}

UniqueFd openChildFolder(int dir, const std::string& name, bool create, OpenFailure& failure, bool* created) {
    // Without O_DIRECTORY a link opens as itself, so its type can be read
    // from the very entry that was opened.
    constexpr int flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(dir, name.c_str(), flags);
    if (fd < 0 && errno == ENOENT && create) {
        // New folders are made 0700. EEXIST means the entry appeared after the failed open, so it
        // is reopened without setting *created; callers must start *created at false.
        if (::mkdirat(dir, name.c_str(), 0700) == 0) {
            if (created) *created = true;
        } else if (errno != EEXIST) {
            failure.error = errno;
            return UniqueFd();
        }
        fd = ::openat(dir, name.c_str(), flags);
    }
    if (fd < 0) {
        failure.error = errno;
        return UniqueFd();
    }
    UniqueFd result(fd);
    struct stat st {};
    if (::fstat(result.get(), &st) != 0) {
        failure.error = errno;
        return UniqueFd();
    }
    // A link is reported as ELOOP with symlink set, so callers can tell it apart from other
    // failures.
    if (S_ISLNK(st.st_mode)) {
        failure.error = ELOOP;
        failure.symlink = true;
        return UniqueFd();
    }
    if (!S_ISDIR(st.st_mode)) {
        failure.error = ENOTDIR;
        return UniqueFd();
    }
    return result;
}

UniqueFd openFolderNoFollow(std::string_view path, bool create, OpenFailure& failure) {
    if (path.empty() || path.front() != '/') {
        failure.error = ENOENT;
        return UniqueFd();
    }
    UniqueFd current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current) {
        failure.error = errno;
        return UniqueFd();
    }
    for (std::string_view part : paths::components(path)) {
        // Both dot names are refused rather than resolved, since ".." could step outside the
        // folders already checked.
        if (part == "." || part == "..") {
            failure.error = EINVAL;
            return UniqueFd();
        }
        UniqueFd next = openChildFolder(current.get(), std::string(part), create, failure);
        if (!next) return UniqueFd();
        current = std::move(next);
    }
    return current;
}

bool isOwnedFolder(int fd) {
    struct stat st {};
    // Ownership is compared with the effective user, not the real one.
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace dustwane::nofollow
