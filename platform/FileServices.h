#pragma once
// The file-system operations both inspections rely on, behind one narrow
// interface so that tests can substitute failures. Paths are raw bytes.
// Walks below a folder are DirectoryWalker's, made of the steps
// directories() gives.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct stat;  // <sys/stat.h>

namespace dustwane {

class DirectoryAccess;

// Status of one path read without following a final symbolic link.
struct FileStatus {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t mode = 0;  // full st_mode
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t size = 0;
    std::int64_t allocatedBytes = -1;  // st_blocks * 512, -1 when unknown
    std::uint32_t owner = 0;           // st_uid
    std::uint64_t links = 1;           // st_nlink

    bool isDirectory() const;
    bool isRegular() const;
    bool isSymlink() const;
    std::uint32_t fileType() const;  // mode & S_IFMT
};

// The fields above from one stat record.
FileStatus fileStatusFrom(const struct stat& st);

struct ChildEntry {
    std::string path;  // folder + "/" + name, in the folder's own spelling
    std::string name;
    bool isDirectory = false;  // of the entry itself (a link is not a directory)
    bool isSymlink = false;
};

struct ItemAttributes {
    bool isDirectory = false;
    std::optional<std::int64_t> size;
};

class FileServices {
public:
    virtual ~FileServices() = default;

    // The signed-in user's home folder ($HOME, as the desktop uses it).
    virtual std::string homeFolder() const = 0;

    // Direct children, names beginning with "." left out, in directory order.
    // A link given as the folder is followed. False (with the errno value in
    // *error) when the folder cannot be listed.
    virtual bool listChildren(const std::string& folder, std::vector<ChildEntry>& children,
                              int* error = nullptr) const = 0;

    // Type and size of the entry itself (a final link is not followed).
    virtual std::optional<ItemAttributes> itemAttributes(const std::string& path) const = 0;

    virtual std::optional<FileStatus> statusNoFollow(const std::string& path) const = 0;

    // The path with every symbolic link resolved (realpath); none when it
    // cannot be resolved.
    virtual std::optional<std::string> realPath(const std::string& path) const;

    // The user this program acts as (the effective user id): whose folders
    // the environment may name.
    virtual std::uint32_t userId() const;

    // The steps every walk below a folder is made of (opening, listing,
    // status), for DirectoryWalker; the real ones unless a test replaces
    // them to make one fail.
    virtual const DirectoryAccess& directories() const;
};

// POSIX implementation over openat/getdents64/fstatat. Safe to share between
// threads.
class PosixFileServices final : public FileServices {
public:
    // The home folder (userHomeFolder) is resolved once, on first use, and
    // kept for the life of this object.
    std::string homeFolder() const override;
    bool listChildren(const std::string& folder, std::vector<ChildEntry>& children,
                      int* error = nullptr) const override;
    std::optional<ItemAttributes> itemAttributes(const std::string& path) const override;
    std::optional<FileStatus> statusNoFollow(const std::string& path) const override;

private:
    mutable std::once_flag homeOnce_;
    mutable std::string home_;
};

}  // namespace dustwane
