// File services over raw POSIX calls. A folder's children are listed through
// its open descriptor and examined relative to it, with the walk's own steps.
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "DirectoryAccess.h"
#include "FileServices.h"
#include "HomeFolder.h"
#include "Paths.h"

namespace dustwane {

// Converts stat results into FileStatus values, whose type tests read the copied mode bits, and
// answers file queries with POSIX calls. listChildren opens the folder by path, reads its whole
// listing through the shared directory access, and takes each child's kind from the listing's type
// byte. When that byte is unknown, it asks for a no-follow status relative to the open descriptor.
// Other queries work by path with lstat or realpath. The home folder is looked up once and then
// kept.
bool FileStatus::isDirectory() const { return S_ISDIR(mode); }
bool FileStatus::isRegular() const { return S_ISREG(mode); }
bool FileStatus::isSymlink() const { return S_ISLNK(mode); }
std::uint32_t FileStatus::fileType() const { return mode & S_IFMT; }

FileStatus fileStatusFrom(const struct stat& st) {
    FileStatus status;
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.inode = static_cast<std::uint64_t>(st.st_ino);
    status.mode = static_cast<std::uint32_t>(st.st_mode);
    status.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    status.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    status.size = static_cast<std::int64_t>(st.st_size);
    // A file system may report any block count; an allocation that does not
    // fit is treated as unknown, which falls back to the length.
    std::int64_t allocated = -1;
    // st_blocks counts 512-byte units, so 8 blocks give 4096 bytes; a negative count or a product
    // past int64 leaves -1.
    if (st.st_blocks < 0 || __builtin_mul_overflow(static_cast<std::int64_t>(st.st_blocks), 512, &allocated))
        allocated = -1;
    status.allocatedBytes = allocated;
    status.owner = static_cast<std::uint32_t>(st.st_uid);
    status.links = static_cast<std::uint64_t>(st.st_nlink);
    return status;
}

const DirectoryAccess& FileServices::directories() const { return posixDirectoryAccess(); }

std::string PosixFileServices::homeFolder() const {
    // call_once lets only the first caller run the lookup, and any concurrent callers wait for it;
    // every later call returns the kept string.
    std::call_once(homeOnce_, [this] { home_ = userHomeFolder(); });
    return home_;
}

bool PosixFileServices::listChildren(const std::string& folder, std::vector<ChildEntry>& children, int* error) const {
    // Cleared first, so any failure returns with no children.
    children.clear();
    const DirectoryAccess& access = posixDirectoryAccess();
    // The folder as given may be reached through a link; its entries are not.
    int fd = -1;
    if (const int failed = access.openFolder(folder, true, fd); failed != 0) {
        if (error) *error = failed;
        return false;
    }
    DirectoryListing listing;
    const int failed = access.readListing(fd, listing);
    if (failed == 0) {
        // next moves offset past the entry's type byte, its name and the name's terminator, which
        // ends the loop exactly at size().
        for (std::size_t offset = 0; offset < listing.size();) {
            const DirectoryListing::Entry listed = listing.next(offset);
            // The listing already leaves out "." and ".."; this also drops every other name that
            // begins with a dot.
            if (listed.name.front() == '.') continue;  // hidden
            ChildEntry child;
            child.name = listed.name;
            child.path = paths::append(folder, child.name);
            if (listed.type == EntryType::unknown) {
                FileStatus status;
                // The status does not follow links, so a link to a folder counts as a symlink, not
                // a directory; if the call fails, both flags keep their defaults.
                if (access.statusAt(fd, listed.name.data(), status) == 0) {
                    child.isDirectory = status.isDirectory();
                    child.isSymlink = status.isSymlink();
                }
            } else {
                child.isDirectory = listed.type == EntryType::directory;
                child.isSymlink = listed.type == EntryType::symlink;
            }
            children.push_back(std::move(child));
        }
    } else if (error) {
        *error = failed;
    }
    // Reached on both success and read failure; an open failure returned earlier with no
    // descriptor to close.
    access.closeFolder(fd);
    return failed == 0;
}

std::optional<ItemAttributes> PosixFileServices::itemAttributes(const std::string& path) const {
    struct stat st;
    // lstat reports a link itself, not its target.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    ItemAttributes attributes;
    attributes.isDirectory = S_ISDIR(st.st_mode);
    attributes.size = static_cast<std::int64_t>(st.st_size);
    return attributes;
}

std::optional<std::string> FileServices::realPath(const std::string& path) const {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string real(resolved);
    // realpath with a null buffer allocates the result with malloc, so it is freed once copied.
    std::free(resolved);
    return real;
}

std::uint32_t FileServices::userId() const { return static_cast<std::uint32_t>(::geteuid()); }

std::optional<FileStatus> PosixFileServices::statusNoFollow(const std::string& path) const {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return fileStatusFrom(st);
}

}  // namespace dustwane
