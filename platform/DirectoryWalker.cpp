#include "DirectoryWalker.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "DirectoryWalkerReadAhead.h"
#include "FileIdentity.h"
#include "FileServices.h"

namespace dustwane {

int diskThreadsFromEnvironment() {
    const char* value = std::getenv("DUSTWANE_THREADS");
    return value != nullptr && std::string_view(value) == "1" ? 1 : 2;
}

DirectoryWalker::DirectoryWalker(const DirectoryAccess& access, int threads)
    : access_(access),
      threads_(threads > 1 ? 2 : 1),
      // Read-ahead folders hold descriptors of their own.
      openLimit_(threads_ > 1 ? maximumOpenFolders - readAheadFolders : maximumOpenFolders) {
    if (threads_ > 1) ahead_ = std::make_unique<ReadAhead>();
}

DirectoryWalker::~DirectoryWalker() { closeAll(); }

void DirectoryWalker::closeAll() {
    stopReadAhead();
    for (std::size_t i = 0; i < depth_; ++i) {
        if (frames_[i].fd >= 0) access_.closeFolder(frames_[i].fd);
        frames_[i].fd = -1;
    }
    depth_ = 0;
    firstOpen_ = 1;
    listings_.truncate(0);
    statuses_.clear();
}

std::string_view DirectoryWalker::folderPath(const Frame& frame) const {
    return std::string_view(path_).substr(0, frame.pathLength);
}

int DirectoryWalker::status(const Entry& entry, FileStatus& status) const {
    // The status read ahead with the listing, when it was.
    if (current_ != nullptr && current_->read && entry.name.data() == currentName_) {
        if (current_->error == 0) status = current_->status;
        return current_->error;
    }
    return access_.statusAt(entry.folder, entry.name.data(), status);
}

// The one place the walk reads a listing itself: whole, before any of its
// entries is handed out.
void DirectoryWalker::readListing(std::size_t index, Visitor& visitor) {
    Frame& frame = frames_[index];
    if (!ahead_) {
        frame.next = listings_.size();
        frame.listingError = access_.readListing(frame.fd, listings_);
        frame.end = listings_.size();
        return;
    }
    // Read and marked apart, and added under the lock: the helper reads
    // listings_.
    scratch_.truncate(0);
    const int error = access_.readListing(frame.fd, scratch_);
    const std::size_t marked = markReadAhead(scratch_, index, visitor);
    const std::unique_lock lock = ahead_->lock();
    frame.next = listings_.size();
    listings_.append(scratch_);
    frame.end = listings_.size();
    frame.aheadNext = frame.next;
    frame.listingError = error;
    // Below a long path the helper claims nothing (ReadAhead::longPath).
    if (marked > 0 && frame.pathLength <= ReadAhead::longPath) wakeReadAhead();
}

// Opens the subfolder `name` of the folder the walk is in before its visit
// (or takes the slot read for it) and reads its status from the descriptor
// into opened_. When it cannot be opened, or its descriptor tells no status,
// the status is read by its name: a folder whose status cannot be read at all
// is never entered, as the visitor sees the error.
DirectoryWalker::Opened DirectoryWalker::openBeforeVisit(std::size_t entryOffset, bool marked, const char* name) {
    if (!opened_) opened_ = std::make_unique<StatusRecord>();
    StatusRecord& record = *opened_;
    record = StatusRecord{};
    Opened opened;
    opened.active = true;
    const int parentFd = frames_[depth_ - 1].fd;
    if (ahead_) opened.slot = takeSlot(entryOffset, marked);
    if (opened.slot < readAheadFolders) {
        const ReadAhead::Slot& slot = ahead_->slots[opened.slot];
        opened.openError = slot.openError;
        if (slot.openError == 0) record = slot.own;
    } else {
        opened.openError = access_.openSubfolder(parentFd, name, opened.fd);
        if (opened.openError != 0)
            opened.fd = -1;
        else
            record.error = access_.folderStatus(opened.fd, record.status);
        record.read = true;
    }
    if (!record.read || record.error != 0 || opened.openError != 0) {
        record.error = access_.statusAt(parentFd, name, record.status);
        record.read = true;
    }
    return opened;
}

// Enters a folder opened before its visit, or reports why it could not be.
void DirectoryWalker::enterOpened(Opened& opened, std::uint32_t childTag, Visitor& visitor) {
    opened.active = false;
    if (opened.slot < readAheadFolders) {
        enterSlot(opened.slot, childTag, visitor);
        return;
    }
    if (opened.openError != 0) {
        visitor.unreadable(path_, opened.openError);
        return;
    }
    pushFrame(opened.fd, childTag);
    readListing(depth_ - 1, visitor);
}

void DirectoryWalker::releaseOpened(Opened& opened) {
    if (!opened.active) return;
    opened.active = false;
    if (opened.slot < readAheadFolders)
        releaseSlot(opened.slot);
    else if (opened.fd >= 0)
        access_.closeFolder(opened.fd);
}

// The lock of what the helper shares, when there is a helper.
std::unique_lock<std::mutex> DirectoryWalker::lockShared() {
    return ahead_ ? ahead_->lock() : std::unique_lock<std::mutex>();
}

void DirectoryWalker::setFolder(Frame& frame, int fd) {
    if (!ahead_) {
        frame.fd = fd;
        return;
    }
    std::unique_lock lock = ahead_->lock();
    const int old = frame.fd;
    frame.fd = fd;
    if (old >= 0) waitUntilUnused(old, lock);
}

// Gives up the descriptor of the shallowest open folder below the root,
// remembering which folder it was.
void DirectoryWalker::closeOne() {
    Frame& frame = frames_[firstOpen_];
    FileStatus identity;
    const bool known = access_.folderStatus(frame.fd, identity) == 0;
    frame.recorded = known ? identity : FileStatus{};
    const int fd = frame.fd;
    setFolder(frame, -1);
    access_.closeFolder(fd);
    setFirstOpen(firstOpen_ + 1);
}

void DirectoryWalker::setFirstOpen(std::size_t index) {
    const std::unique_lock lock = lockShared();
    firstOpen_ = index;
}

// Opens a closed folder again: through ".." of its open child, or, when the
// child has moved, by its names from the root, never through a link. Either
// way it must be the very folder the walk left. 0 or the errno value.
int DirectoryWalker::reopen(std::size_t index, int childFd) {
    Frame& frame = frames_[index];
    const auto isSame = [this, &frame](int fd) {
        FileStatus identity;
        return access_.folderStatus(fd, identity) == 0 && frame.recorded.inode != 0 &&
               sameIdentity(identity, frame.recorded, IdentityCheck::sameObject);
    };
    int error = ESTALE;
    int fd = -1;
    if (childFd >= 0) {
        if (const int failed = access_.openParent(childFd, fd); failed != 0) {
            error = failed;
            fd = -1;
        } else if (!isSame(fd)) {
            access_.closeFolder(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        int current = frames_[0].fd;
        std::size_t at = frames_[0].pathLength;
        while (current >= 0 && at < frame.pathLength) {
            if (path_[at] == '/') ++at;
            std::size_t end = path_.find('/', at);
            if (end == std::string::npos || end > frame.pathLength) end = frame.pathLength;
            const std::string name = path_.substr(at, end - at);
            int next = -1;
            if (const int failed = access_.openSubfolder(current, name.c_str(), next); failed != 0) {
                error = failed;
                next = -1;
            }
            if (current != frames_[0].fd) access_.closeFolder(current);
            current = next;
            at = end;
        }
        if (current >= 0 && current != frames_[0].fd && !isSame(current)) {
            access_.closeFolder(current);
            current = -1;
            error = ESTALE;  // replaced while the walk was below it
        }
        fd = current != frames_[0].fd ? current : -1;
    }
    setFirstOpen(index);
    if (fd < 0) {
        frame.next = frame.end;  // its other entries cannot be reached
        return error;
    }
    setFolder(frame, fd);
    return 0;
}

void DirectoryWalker::leaveFolder(Visitor& visitor) {
    const std::size_t index = depth_ - 1;
    if (frames_[index].listingError != 0) visitor.unreadable(folderPath(frames_[index]), frames_[index].listingError);
    if (index > 0 && frames_[index - 1].fd < 0) {
        if (const int error = reopen(index - 1, frames_[index].fd); error != 0)
            visitor.unreadable(folderPath(frames_[index - 1]), error);
    }
    Frame& frame = frames_[index];
    const int fd = frame.fd;
    setFolder(frame, -1);
    if (ahead_) forgetReadAhead(index);
    if (fd >= 0) access_.closeFolder(fd);
    if (frame.hasStatuses) statuses_.resize(frame.statusBase);
    {
        const std::unique_lock lock = lockShared();
        listings_.truncate(index > 0 ? frames_[index - 1].end : 0);
        --depth_;
        if (ahead_) sharedPath_.resize(depth_ > 0 ? frames_[depth_ - 1].pathLength : 0);
    }
    if (depth_ > 0) path_.resize(frames_[depth_ - 1].pathLength);
}

// Makes the open folder `childFd` (at path_) the one the walk is in.
void DirectoryWalker::pushFrame(int childFd, std::uint32_t childTag) {
    // The root, the open folders below it and the new one.
    if (depth_ + 2 - firstOpen_ > openLimit_) closeOne();
    {
        const std::unique_lock lock = lockShared();
        if (frames_.size() == depth_) frames_.emplace_back();
        Frame& child = frames_[depth_];
        child = Frame{};
        child.fd = childFd;
        child.pathLength = path_.size();
        child.tag = childTag;
        child.serial = ++serials_;
        child.next = child.end = child.aheadNext = listings_.size();
        if (ahead_) sharedPath_.append(path_, sharedPath_.size());
        ++depth_;
    }
}

bool DirectoryWalker::walk(int rootFolder, std::string_view rootPath, std::uint32_t rootTag, Visitor& visitor) {
    closeAll();
    path_.assign(rootPath);
    visitor_ = &visitor;
    if (ahead_) sharedPath_.assign(rootPath);
    if (frames_.empty()) frames_.emplace_back();
    frames_[0] = Frame{};
    frames_[0].fd = rootFolder;
    frames_[0].pathLength = path_.size();
    frames_[0].tag = rootTag;
    frames_[0].serial = ++serials_;
    depth_ = 1;
    readListing(0, visitor);

    while (depth_ > 0) {
        Frame& frame = frames_[depth_ - 1];
        if (frame.next >= frame.end) {
            leaveFolder(visitor);
            continue;
        }
        const std::size_t entryOffset = frame.next;
        const DirectoryListing::Entry listed = listings_.next(frame.next);
        path_.resize(frame.pathLength);
        if (path_.empty() || path_.back() != '/') path_.push_back('/');
        path_.append(listed.name);

        const Entry entry{frame.fd, listed.name, path_, listed.type, static_cast<int>(depth_ - 1), frame.tag};
        current_ = frame.hasStatuses ? &statuses_[frame.statusBase + frame.ordinal] : nullptr;
        currentName_ = listed.name.data();
        ++frame.ordinal;
        std::uint32_t childTag = 0;
        Opened opened;
        if (everyStatus_ && listed.type == EntryType::directory && (current_ == nullptr || !current_->read) &&
            (listed.readAhead || visitor.mayReadAhead(entry, &childTag))) {
            opened = openBeforeVisit(entryOffset, listed.readAhead, listed.name.data());
            current_ = opened_.get();
        }
        const Action action = visitor.visit(entry, &childTag);
        current_ = nullptr;
        if (action != Action::descend) releaseOpened(opened);
        if (action == Action::stop) {
            closeAll();
            return false;
        }
        if (action != Action::descend) continue;
        if (opened.active) {
            enterOpened(opened, childTag, visitor);
            continue;
        }
        if (ahead_ && takeReadAhead(entryOffset, listed.readAhead, childTag, visitor)) continue;

        int childFd = -1;
        if (const int error = access_.openSubfolder(frame.fd, listed.name.data(), childFd); error != 0) {
            visitor.unreadable(path_, error);
            continue;
        }
        pushFrame(childFd, childTag);
        readListing(depth_ - 1, visitor);
    }
    stopReadAhead();
    return true;
}

}  // namespace dustwane
