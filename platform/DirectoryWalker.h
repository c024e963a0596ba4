#pragma once
// The one walk below a folder that both inspections use: depth first, each
// folder's entries in listing order, every entry handed to a visitor that
// decides whether to enter it, and a folder's contents visited right after
// the folder itself.
//
// Folders are opened through their parent's descriptor and the walk holds
// names, not paths: one path that grows and shrinks with the walk, and the
// listings of the folders it is in. Only a bounded number of descriptors stay
// open; a folder closed on the way down is reopened through ".." on the way
// back up and proven to be the same folder, so a chain of any depth costs
// time and memory in proportion to its length.
//
// Reading a folder's listing (readListing below) is kept apart from handing
// its entries out, so that listings could be read ahead of the walk without
// changing the order in which the visitor sees anything.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DirectoryAccess.h"

namespace dustwane {

struct FileStatus;

class DirectoryWalker {
public:
    // Descriptors one walk keeps open at most, the root's included.
    static constexpr std::size_t maximumOpenFolders = 32;

    struct Entry {
        int folder;               // open descriptor of the containing folder
        std::string_view name;    // zero-terminated; valid during the visit only
        std::string_view path;    // the root's path, "/", the names below it
        EntryType type;           // from the listing (unknown possible)
        int depth;                // 0 for a direct child of the root
        std::uint32_t folderTag;  // the tag of the containing folder
    };
    enum class Action { next, descend, stop };

    class Visitor {
    public:
        virtual ~Visitor() = default;
        // For `descend`, *childTag becomes the tag of the entered folder.
        virtual Action visit(const Entry& entry, std::uint32_t* childTag) = 0;
        // A folder could not be opened, read to its end or found again; the
        // walk goes on without what it could not reach.
        virtual void unreadable(std::string_view path, int error) = 0;
    };

    explicit DirectoryWalker(const DirectoryAccess& access);
    ~DirectoryWalker();
    DirectoryWalker(const DirectoryWalker&) = delete;
    DirectoryWalker& operator=(const DirectoryWalker&) = delete;

    // Walks below the folder open at rootFolder (which it takes and closes),
    // whose path is rootPath. False when the visitor stopped it.
    bool walk(int rootFolder, std::string_view rootPath, std::uint32_t rootTag, Visitor& visitor);

    // The status of an entry being visited, a link not followed; 0 or errno.
    int status(const Entry& entry, FileStatus& status) const;

private:
    struct Frame {
        int fd = -1;
        std::uint64_t device = 0;  // recorded when its descriptor is given up
        std::uint64_t inode = 0;
        std::size_t pathLength = 0;
        std::uint32_t tag = 0;
        std::size_t next = 0;  // the listing still to hand out: [next, end)
        std::size_t end = 0;
        int listingError = 0;  // reported once its entries are handed out
    };

    void readListing(Frame& frame);
    void leaveFolder(Visitor& visitor);
    int reopen(std::size_t index, int childFd);
    void closeOne();
    void closeAll();
    std::string_view folderPath(const Frame& frame) const;

    const DirectoryAccess& access_;
    std::vector<Frame> frames_;  // [0, depth_) are the folders the walk is in
    std::size_t depth_ = 0;
    std::size_t firstOpen_ = 1;  // frames [1, firstOpen_) are closed; the root stays open
    std::string path_;
    DirectoryListing listings_;  // the listings of frames_, one after the other
};

}  // namespace dustwane
