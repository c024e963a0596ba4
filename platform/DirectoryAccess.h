#pragma once
// The steps every walk below a folder is made of: opening folders through
// their parent's descriptor, reading a folder's whole listing, the status of
// one entry and the mount that holds it. One narrow interface, so that tests
// can make any step fail; the POSIX steps are safe to call from any thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dustwane {

struct FileStatus;

// The kind of an entry as a listing tells it; `unknown` when the file system
// does not say, and the entry's status must be read.
enum class EntryType : unsigned char { unknown, directory, regular, symlink, other };

// Entries of directory listings, "." and ".." left out, packed one after the
// other (type, name, terminating zero) in the order the system gave them.
// Several listings can share one: each is the range its reading appended.
class DirectoryListing {
public:
    struct Entry {
        EntryType type;
        std::string_view name;   // zero-terminated; valid until the listing changes
        bool readAhead = false;  // marked by markReadAhead
    };

    std::size_t size() const { return size_; }
    // The entry at `offset` (the start of an entry); moves `offset` past it.
    Entry next(std::size_t& offset) const;
    void append(EntryType type, std::string_view name);
    // Appends every entry of `other`.
    void append(const DirectoryListing& other);
    // Marks the entry at `offset` as one whose folder may be read ahead.
    void markReadAhead(std::size_t offset);
    // Drops every entry from `offset` on.
    void truncate(std::size_t offset) { size_ = offset; }

    // For readers: at least `bytes` writable bytes at the end, which
    // commit() then takes over.
    char* reserveTail(std::size_t bytes);
    void commit(std::size_t bytes) { size_ += bytes; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Each step answers 0 or the errno value of its failure.
class DirectoryAccess {
public:
    virtual ~DirectoryAccess() = default;

    // Opens a walk's root; a final link is followed only when asked.
    virtual int openFolder(const std::string& path, bool followLink, int& folder) const = 0;
    // Opens the subfolder `name` of an open folder, never through a link.
    virtual int openSubfolder(int folder, const char* name, int& subfolder) const = 0;
    // Opens the folder that contains an open folder.
    virtual int openParent(int folder, int& parent) const = 0;
    // Appends every entry of the open folder to `listing`, reading until the
    // system says the listing has ended. Entries read before a failure stay.
    virtual int readListing(int folder, DirectoryListing& listing) const = 0;
    // Status of the entry `name` of an open folder, a link not followed.
    virtual int statusAt(int folder, const char* name, FileStatus& status) const = 0;
    // Status of the open folder itself.
    virtual int folderStatus(int folder, FileStatus& status) const = 0;
    // The id of the mount that holds the entry `name` of an open folder (the
    // folder itself for ""), a link not followed. ENOSYS where the kernel
    // tells no mount ids.
    virtual int mountIdAt(int folder, const char* name, std::uint64_t& id) const = 0;
    virtual void closeFolder(int folder) const = 0;
    // Whether anything is at `path`, links followed as a walk's root is.
    virtual bool exists(const std::string& path) const = 0;
};

// The real steps, over openat, getdents64, fstatat and statx.
const DirectoryAccess& posixDirectoryAccess();

}  // namespace dustwane
