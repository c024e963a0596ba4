#pragma once
// The file-system operations both inspections rely on, behind one narrow
// interface so that tests can substitute failures. Paths are raw bytes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dustwane {

// Status of one path read without following a final symbolic link.
struct FileStatus {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t mode = 0;          // full st_mode
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t size = 0;
    std::int64_t allocatedBytes = -1;  // st_blocks * 512, -1 when unknown

    bool isDirectory() const;
    bool isRegular() const;
    bool isSymlink() const;
};

struct ChildEntry {
    std::string path;  // folder + "/" + name, as listed
    std::string name;
    bool isDirectory = false;  // of the entry itself (a link is not a directory)
    bool isSymlink = false;
};

struct ItemAttributes {
    bool isDirectory = false;
    std::optional<std::int64_t> size;
};

// One descendant met by a deep enumeration. The views are valid only during
// the callback.
struct EnumeratedEntry {
    std::string_view parentPath;
    std::string_view name;
    bool isRegularFile = false;
    bool isSymlink = false;
    bool isDirectory = false;
    std::optional<std::int64_t> allocatedSize;
    std::optional<std::int64_t> fileSize;
};

class FileServices {
public:
    virtual ~FileServices() = default;

    // The signed-in user's home folder ($HOME, as the desktop uses it).
    virtual std::string homeFolder() const = 0;

    // Direct children, names beginning with "." left out, in directory order.
    // False (with errno-style code in *error) when the folder cannot be listed.
    virtual bool listChildren(const std::string& folder, std::vector<ChildEntry>& children,
                              int* error = nullptr) const = 0;

    virtual std::optional<ItemAttributes> itemAttributes(const std::string& path) const = 0;

    // Visits every descendant (hidden ones and package contents included,
    // links never followed). onError is called once per unreadable entry and
    // the walk goes on. False when the folder itself cannot be opened.
    virtual bool enumerateDeep(const std::string& folder,
                               const std::function<void(const EnumeratedEntry&)>& onEntry,
                               const std::function<void(const std::string& path, int error)>& onError)
        const = 0;

    virtual std::optional<FileStatus> statusNoFollow(const std::string& path) const = 0;
};

// POSIX implementation over openat/getdents64/fstatat.
class PosixFileServices final : public FileServices {
public:
    std::string homeFolder() const override;
    bool listChildren(const std::string& folder, std::vector<ChildEntry>& children,
                      int* error = nullptr) const override;
    std::optional<ItemAttributes> itemAttributes(const std::string& path) const override;
    bool enumerateDeep(const std::string& folder,
                       const std::function<void(const EnumeratedEntry&)>& onEntry,
                       const std::function<void(const std::string& path, int error)>& onError)
        const override;
    std::optional<FileStatus> statusNoFollow(const std::string& path) const override;
};

}  // namespace dustwane
