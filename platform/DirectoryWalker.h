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
// Reading a folder's listing is kept apart from handing its entries out. With
// two threads, both read: the next folders the walk will enter, in the order
// it enters them (subfolders of the folders it is in, and below those read
// ahead already), each opened through its parent's descriptor, with its
// listing and the status of its files, which the walk then takes over. The
// visitor still sees every entry in the same order, from one thread, and
// only folders it agreed to in advance (mayReadAhead) are read ahead.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DirectoryAccess.h"
#include "FileServices.h"

namespace dustwane {

struct FileStatus;

// The threads DUSTWANE_THREADS asks the disk to be read on: 1 when it is
// "1", otherwise 2. Read where a program starts; from there the count is
// handed down to each walk.
int diskThreadsFromEnvironment();

class DirectoryWalker {
public:
    // Descriptors one walk keeps open at most, the root's and the read-ahead
    // folders' included.
    static constexpr std::size_t maximumOpenFolders = 32;
    // Folders read ahead of the walk at most, each with its descriptor, and
    // the entries they may hold together before more are read.
    static constexpr std::size_t readAheadFolders = 16;
    static constexpr std::size_t readAheadEntries = 1 << 16;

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
        // Whether the folder `entry` (a directory by its listing) may be read
        // before it is visited: true only when visit() will enter it, or
        // when reading it anyway does no harm; then *childTag is the tag
        // visit() will give it. Asked before the entry's visit, perhaps
        // before its folder's, with the entry as visit() will get it, and on
        // either of the walk's threads, perhaps while visit() runs: the
        // answer may depend only on the entry and on what visit() leaves
        // unchanged.
        virtual bool mayReadAhead(const Entry&, std::uint32_t* /*childTag*/) const { return false; }
    };

    // `threads` 2 reads ahead on a helper thread; 1 walks on the caller's.
    explicit DirectoryWalker(const DirectoryAccess& access, int threads);
    ~DirectoryWalker();
    DirectoryWalker(const DirectoryWalker&) = delete;
    DirectoryWalker& operator=(const DirectoryWalker&) = delete;

    // Walks below the folder open at rootFolder (which it takes and closes),
    // whose path is rootPath. False when the visitor stopped it.
    bool walk(int rootFolder, std::string_view rootPath, std::uint32_t rootTag, Visitor& visitor);

    // The status of an entry being visited, a link not followed; 0 or errno.
    int status(const Entry& entry, FileStatus& status) const;
    // Read ahead the status of every entry, folders and links too, not only
    // of files: for visitors that ask for all of them. A folder the visitor
    // will enter (mayReadAhead) is then opened before its visit and its
    // status read from its descriptor, which spares the lookup of its name;
    // when it cannot be opened or tells no status, its name is read as any
    // entry's.
    void readEveryStatus(bool every) { everyStatus_ = every; }

    // The read-ahead's own parts (DirectoryWalkerReadAhead.h).
    struct ReadAhead;
    struct StatusRecord;

private:
    struct Frame {
        int fd = -1;
        FileStatus recorded;  // recorded when its descriptor is given up
        std::size_t pathLength = 0;
        std::uint32_t tag = 0;
        std::size_t next = 0;  // the listing still to hand out: [next, end)
        std::size_t end = 0;
        int listingError = 0;  // reported once its entries are handed out
        // With read-ahead: where the helper looks for the next subfolder to
        // read, and the statuses it read with the listing (if it did).
        std::size_t aheadNext = 0;
        std::size_t statusBase = 0;
        std::size_t ordinal = 0;  // entries handed out so far
        bool hasStatuses = false;
        std::uint64_t serial = 0;  // which folder: read-ahead slots name it
    };

    // A subfolder opened before its visit: by the walk (fd) or read ahead
    // (slot), or neither when it could not be opened (openError).
    struct Opened {
        bool active = false;
        int fd = -1;
        std::size_t slot = readAheadFolders;
        int openError = 0;
    };

    void readListing(std::size_t index, Visitor& visitor);
    Opened openBeforeVisit(std::size_t entryOffset, bool marked, const char* name);
    void enterOpened(Opened& opened, std::uint32_t childTag, Visitor& visitor);
    void releaseOpened(Opened& opened);
    void pushFrame(int childFd, std::uint32_t childTag);
    void leaveFolder(Visitor& visitor);
    int reopen(std::size_t index, int childFd);
    void closeOne();
    void setFirstOpen(std::size_t index);
    void closeAll();
    std::unique_lock<std::mutex> lockShared();
    void setFolder(Frame& frame, int fd);
    std::string_view folderPath(const Frame& frame) const;

    // Read-ahead (DirectoryWalkerReadAhead.cpp).
    void startReadAhead();
    void stopReadAhead();
    std::size_t markReadAhead(DirectoryListing& listing, std::size_t index, Visitor& visitor);
    bool takeReadAhead(std::size_t entryOffset, bool marked, std::uint32_t childTag, Visitor& visitor);
    std::size_t takeSlot(std::size_t entryOffset, bool marked);
    void enterSlot(std::size_t slot, std::uint32_t childTag, Visitor& visitor);
    void releaseSlot(std::size_t slot);
    void forgetReadAhead(std::size_t frameIndex);
    bool claimReadAhead(std::size_t slot);
    bool claimBelow(int parentSlot, std::size_t frameIndex, std::size_t slot, bool roomOutOfOrder, bool& gap);
    bool readNextAhead(std::unique_lock<std::mutex>& lock);
    void readSlot(std::size_t slot);
    void markSlot(std::size_t slot);
    void dropSlot(std::size_t slot, std::unique_lock<std::mutex>& lock);
    void wakeReadAhead();
    void waitUntilUnused(int fd, std::unique_lock<std::mutex>& lock);
    void readAheadLoop();

    const DirectoryAccess& access_;
    std::vector<Frame> frames_;  // [0, depth_) are the folders the walk is in
    std::size_t depth_ = 0;
    std::size_t firstOpen_ = 1;  // frames [1, firstOpen_) are closed; the root stays open
    std::string path_;
    DirectoryListing listings_;  // the listings of frames_, one after the other

    const int threads_;
    bool everyStatus_ = false;
    std::size_t openLimit_;  // descriptors of the folders the walk is in, at most
    // The helper's share. frames_' descriptors and `aheadNext`, depth_, firstOpen_, the
    // growth of frames_ and every change of listings_ happen under mutex_
    // once the helper runs; statuses_ and the rest belong to the walk.
    std::unique_ptr<ReadAhead> ahead_;
    std::vector<StatusRecord> statuses_;
    const StatusRecord* current_ = nullptr;  // of the entry being visited
    std::unique_ptr<StatusRecord> opened_;   // of a folder opened before its visit
    const char* currentName_ = nullptr;
    std::uint64_t serials_ = 0;
    DirectoryListing scratch_;
    const Visitor* visitor_ = nullptr;  // of the walk going on
    // The path of the deepest folder the walk is in, for the claims: path_
    // is the walk's own and changes with every entry.
    std::string sharedPath_;
};

}  // namespace dustwane
