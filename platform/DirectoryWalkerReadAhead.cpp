// The helper thread of the walker and the hand-over of what it read. Reading
// ahead only reads: a slot holds one folder opened through its parent's
// descriptor, its listing and the status of its files, until the walk enters
// that folder or passes it by.
//
// Slots are claimed in the order the walk will enter their folders: the
// marked subfolders of the folder the walk is in, each followed by what lies
// below it as far as the slots already read tell, then those of its parents.
// A slot's listing is marked by the thread that read it, so the helper reads
// whole subtrees ahead.
// Both threads claim: the walk reads a folder itself when nobody has claimed
// it yet, and the next one while the helper still reads the one it needs.
#include "DirectoryWalkerReadAhead.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace dustwane {

using State = DirectoryWalker::ReadAhead::State;
using Slot = DirectoryWalker::ReadAhead::Slot;

namespace {

void appendName(std::string& path, std::string_view name) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    path.append(name);
}

// Slots in the order of their entries in one listing.
struct SlotList {
    std::array<std::size_t, DirectoryWalker::readAheadFolders> index{};
    std::size_t size = 0;
};

// Asks the visitor which subfolders of `listing`, the listing of the folder
// open at `fd` whose path is in `path` and whose entries lie at `depth` with
// the folder's tag `tag`, may be read ahead, and marks them; answers how
// many. `path` is grown by each entry's name and given back as it was:
// copying a path as long as the walk is deep, for each entry, would cost
// time in the square of the depth.
std::size_t markListing(DirectoryListing& listing, int fd, std::string& path, int depth, std::uint32_t tag,
                        const DirectoryWalker::Visitor& visitor) {
    std::size_t marked = 0;
    const std::size_t length = path.size();
    for (std::size_t offset = 0; offset < listing.size();) {
        const std::size_t at = offset;
        const DirectoryListing::Entry listed = listing.next(offset);
        if (listed.type != EntryType::directory) continue;
        path.resize(length);
        appendName(path, listed.name);
        const DirectoryWalker::Entry entry{fd, listed.name, path, listed.type, depth, tag};
        std::uint32_t childTag = 0;
        if (visitor.mayReadAhead(entry, &childTag)) {
            listing.markReadAhead(at);
            ++marked;
        }
    }
    path.resize(length);
    return marked;
}

}  // namespace

// Marks `listing`, the listing of the folder at frames_[index] not yet added
// to listings_.
std::size_t DirectoryWalker::markReadAhead(DirectoryListing& listing, std::size_t index, Visitor& visitor) {
    const Frame& frame = frames_[index];
    path_.resize(frame.pathLength);
    const std::size_t marked = markListing(listing, frame.fd, path_, static_cast<int>(index), frame.tag, visitor);
    if (marked > 0) startReadAhead();
    return marked;
}

void DirectoryWalker::startReadAhead() {
    if (ahead_->running) return;
    ahead_->quit = false;
    try {
        ahead_->thread = std::thread([this] { readAheadLoop(); });
        ahead_->running = true;
    } catch (const std::system_error&) {
        // No helper: the walk reads every folder itself.
    }
}

void DirectoryWalker::stopReadAhead() {
    if (!ahead_ || !ahead_->running) return;
    {
        const std::unique_lock lock = ahead_->lock();
        ahead_->quit = true;
    }
    ahead_->work.notify_one();
    ahead_->thread.join();
    ahead_->running = false;
    for (Slot& slot : ahead_->slots) {
        if (slot.fd >= 0) access_.closeFolder(slot.fd);
        slot.fd = -1;
        slot.state = State::free;
        slot.parent = -1;
        slot.marked = false;
    }
}

// Reads and marks the folder of a slot claimed by the calling thread; no
// lock held.
void DirectoryWalker::readSlot(std::size_t index) {
    Slot& slot = ahead_->slots[index];
    slot.listing.truncate(0);
    slot.statuses.clear();
    slot.own = StatusRecord{};
    slot.fd = -1;
    slot.listingError = 0;
    slot.openError = access_.openSubfolder(slot.parentFd, slot.name.c_str(), slot.fd);
    if (slot.openError != 0) {
        slot.fd = -1;
        return;
    }
    slot.listingError = access_.readListing(slot.fd, slot.listing);
    if (everyStatus_) {
        slot.own.error = access_.folderStatus(slot.fd, slot.own.status);
        slot.own.read = true;
    }
    markSlot(index);
    for (std::size_t offset = 0; offset < slot.listing.size();) {
        const DirectoryListing::Entry listed = slot.listing.next(offset);
        auto& record = slot.statuses.emplace_back();
        // What the walk's visitors read the status of: files, and entries
        // whose type the listing did not give (or all, when asked, but for
        // the folders opened before their visit).
        const bool wanted =
            everyStatus_ ? !listed.readAhead : listed.type == EntryType::regular || listed.type == EntryType::unknown;
        if (wanted) {
            record.error = access_.statusAt(slot.fd, listed.name.data(), record.status);
            record.read = true;
        }
    }
}

// Marks a slot's listing as soon as it is read, where its path allows.
void DirectoryWalker::markSlot(std::size_t index) {
    Slot& slot = ahead_->slots[index];
    if (!slot.markable) return;
    const Entry self{slot.parentFd, slot.name, slot.path, EntryType::directory, slot.depth - 1, slot.parentTag};
    slot.tag = 0;
    if (!visitor_->mayReadAhead(self, &slot.tag)) {
        slot.markable = false;
        return;
    }
    slot.markPath = slot.path;
    markListing(slot.listing, slot.fd, slot.markPath, slot.depth, slot.tag, *visitor_);
}

// Looks for the next folder to claim below one listing: that of the slot
// `parentSlot`, or with parentSlot -1 that of frames_[frameIndex]. Its
// claimed subfolders come first, each with what lies below it, then its
// next marked entry. Past a slot whose listing is not known yet (`gap`), a
// claim may be out of order and is made only while half the slots are free,
// so that slots read for folders the walk reaches after a whole subtree leave
// room for those it enters next. Called with the lock held.
bool DirectoryWalker::claimBelow(int parentSlot, std::size_t frameIndex, std::size_t slotIndex, bool roomOutOfOrder,
                                 bool& gap) {
    auto& slots = ahead_->slots;
    const Frame* frame = parentSlot < 0 ? &frames_[frameIndex] : nullptr;
    SlotList children;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& each = slots[i];
        if (each.state == State::free || each.parent != parentSlot) continue;
        if (frame != nullptr && each.serial != frame->serial) continue;
        children.index[children.size++] = i;
    }
    std::sort(children.index.begin(), children.index.begin() + children.size,
              [&slots](std::size_t a, std::size_t b) { return slots[a].entryOffset < slots[b].entryOffset; });
    for (std::size_t c = 0; c < children.size; ++c) {
        const std::size_t child = children.index[c];
        if (slots[child].state != State::ready || !slots[child].marked) {
            gap = true;
        } else if (claimBelow(static_cast<int>(child), 0, slotIndex, roomOutOfOrder, gap)) {
            return true;
        }
        if (gap && !roomOutOfOrder) return false;
    }

    const DirectoryListing& listing =
        frame != nullptr ? listings_ : slots[static_cast<std::size_t>(parentSlot)].listing;
    std::size_t& cursor =
        frame != nullptr ? frames_[frameIndex].aheadNext : slots[static_cast<std::size_t>(parentSlot)].aheadNext;
    const std::size_t end = frame != nullptr ? frame->end : listing.size();
    const int parentFd = frame != nullptr ? frame->fd : slots[static_cast<std::size_t>(parentSlot)].fd;
    if (parentFd < 0) return false;  // given up for the descriptor limit
    // Below a long path the helper could only be one folder ahead, and
    // handing each folder over costs more than reading it.
    if (frame != nullptr && frame->pathLength > ReadAhead::longPath) {
        gap = true;
        return false;
    }
    while (cursor < end) {
        const std::size_t at = cursor;
        const DirectoryListing::Entry listed = listing.next(cursor);
        if (!listed.readAhead) continue;
        Slot& slot = slots[slotIndex];
        slot.state = State::reading;
        slot.marked = false;
        slot.parent = parentSlot;
        slot.frame = frameIndex;
        slot.serial = frame != nullptr ? frame->serial : 0;
        slot.entryOffset = at;
        slot.parentFd = parentFd;
        slot.name.assign(listed.name);
        // Where it is and how its parent is tagged, for marking its listing
        // as soon as it is read.
        const Slot* parent = frame == nullptr ? &slots[static_cast<std::size_t>(parentSlot)] : nullptr;
        const std::size_t parentLength = frame != nullptr ? frame->pathLength : parent->path.size();
        slot.markable = parentLength + 1 + listed.name.size() <= ReadAhead::longPath;
        if (slot.markable) {
            if (frame != nullptr)
                slot.path.assign(sharedPath_, 0, frame->pathLength);
            else
                slot.path = parent->path;
            appendName(slot.path, listed.name);
            slot.parentTag = frame != nullptr ? frame->tag : parent->tag;
            slot.depth = frame != nullptr ? static_cast<int>(frameIndex) + 1 : parent->depth + 1;
        }
        return true;
    }
    return false;
}

// Claims for `slot` the next folder the walk will enter, as far as the
// listings it holds and the slots read tell: below the folder it is in
// first, then below its parents. Called with the lock held.
bool DirectoryWalker::claimReadAhead(std::size_t index) {
    std::size_t free = 0;
    std::size_t held = 0;
    for (const Slot& slot : ahead_->slots) {
        if (slot.state == State::free) ++free;
        if (slot.state == State::ready) held += slot.statuses.size();
    }
    // Large folders read ahead wait for the walk before more are read: what
    // the slots hold stays within readAheadEntries and one folder.
    if (held >= readAheadEntries) return false;
    const bool roomOutOfOrder = free * 2 >= ahead_->slots.size();
    bool gap = false;
    // Frames [1, firstOpen_) gave up their descriptors for the limit: only
    // the open ones are looked into, so a claim costs no more in a deep chain.
    for (std::size_t k = depth_; k-- > 0;) {
        if (k > 0 && k < firstOpen_) k = 0;
        if (claimBelow(-1, k, index, roomOutOfOrder, gap)) return true;
        if (gap && !roomOutOfOrder) return false;
    }
    return false;
}

// Claims and reads the next folder on the calling thread, releasing the lock
// meanwhile; false when there is no free slot or nothing to claim.
bool DirectoryWalker::readNextAhead(std::unique_lock<std::mutex>& lock) {
    std::size_t free = 0;
    while (free < ahead_->slots.size() && ahead_->slots[free].state != State::free) ++free;
    if (free == ahead_->slots.size() || !claimReadAhead(free)) return false;
    Slot& slot = ahead_->slots[free];
    lock.unlock();
    readSlot(free);
    ahead_->relock(lock);
    slot.state = State::ready;
    slot.marked = slot.markable && slot.openError == 0;
    slot.aheadNext = 0;
    ahead_->done.notify_all();
    return true;
}

void DirectoryWalker::readAheadLoop() {
    ReadAhead& ahead = *ahead_;
    std::unique_lock lock = ahead.lock();
    while (!ahead.quit) {
        if (readNextAhead(lock)) continue;
        ahead.idle = true;
        ahead.work.wait(lock);
        ahead.idle = false;
    }
}

// Wakes the helper when it sleeps and two slots are free: each wake costs
// both threads a system call, more than one folder's reading is worth.
// Called with the lock held.
void DirectoryWalker::wakeReadAhead() {
    if (!ahead_->idle) return;
    const auto free = std::count_if(ahead_->slots.begin(), ahead_->slots.end(),
                                    [](const Slot& slot) { return slot.state == State::free; });
    if (free >= 2) ahead_->work.notify_one();
}

// Lets go of a slot and of every slot read below it, waiting for those still
// being read. Called on the walk's thread with the lock held.
void DirectoryWalker::dropSlot(std::size_t index, std::unique_lock<std::mutex>& lock) {
    auto& slots = ahead_->slots;
    std::array<bool, readAheadFolders> dropped{};
    dropped[index] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int parent = slots[i].parent;
            if (dropped[i] || slots[i].state == State::free || parent < 0 || !dropped[static_cast<std::size_t>(parent)])
                continue;
            dropped[i] = true;
            grew = true;
        }
    }
    // Unmarked, nothing more is claimed below them.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (dropped[i]) slots[i].marked = false;
    ahead_->done.wait(lock, [&] {
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (dropped[i] && slots[i].state == State::reading) return false;
        return true;
    });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!dropped[i] || slots[i].state == State::free) continue;
        if (slots[i].fd >= 0) access_.closeFolder(slots[i].fd);
        slots[i].fd = -1;
        slots[i].parent = -1;
        slots[i].state = State::free;
    }
}

void DirectoryWalker::waitUntilUnused(int fd, std::unique_lock<std::mutex>& lock) {
    ahead_->done.wait(lock, [this, fd] {
        return std::none_of(ahead_->slots.begin(), ahead_->slots.end(),
                            [fd](const Slot& slot) { return slot.state == State::reading && slot.parentFd == fd; });
    });
}

// Lets go of every slot read below the folder at frames_[index], which the
// walk leaves. Its descriptor is already given up, so none is claimed anew,
// and the helper is woken only when slots were freed.
void DirectoryWalker::forgetReadAhead(std::size_t index) {
    std::unique_lock lock = ahead_->lock();
    bool dropped = false;
    for (std::size_t i = 0; i < ahead_->slots.size(); ++i) {
        const Slot& slot = ahead_->slots[i];
        if (slot.state == State::free || slot.state == State::taken || slot.parent >= 0 || slot.frame < index) continue;
        dropSlot(i, lock);
        dropped = true;
    }
    if (dropped) wakeReadAhead();
}

// The walk enters the subfolder at `entryOffset` of the folder it is in:
// with the slot read for it, when there is one. True when the subfolder was
// entered (or reported).
bool DirectoryWalker::takeReadAhead(std::size_t entryOffset, bool marked, std::uint32_t childTag, Visitor& visitor) {
    const std::size_t found = takeSlot(entryOffset, marked);
    // Not read ahead: the walk reads it, and wakes the helper once its
    // listing is there to look into.
    if (found == ahead_->slots.size()) return false;
    enterSlot(found, childTag, visitor);
    return true;
}

// Takes the slot read for the subfolder at `entryOffset` of the folder the
// walk is in, once it is read; slots of entries the walk has passed by are
// let go. The slot's index, or the number of slots when there is none.
std::size_t DirectoryWalker::takeSlot(std::size_t entryOffset, bool marked) {
    std::unique_lock lock = ahead_->lock();
    const std::size_t index = depth_ - 1;
    Frame& frame = frames_[index];
    frame.aheadNext = std::max(frame.aheadNext, frame.next);
    std::size_t found = ahead_->slots.size();
    bool released = false;
    for (std::size_t i = 0; i < ahead_->slots.size(); ++i) {
        const Slot& slot = ahead_->slots[i];
        if (slot.state == State::free || slot.state == State::taken || slot.parent >= 0 || slot.serial != frame.serial)
            continue;
        if (marked && slot.entryOffset == entryOffset) {
            found = i;
        } else if (slot.entryOffset < entryOffset) {
            dropSlot(i, lock);
            released = true;
        }
    }
    if (released) wakeReadAhead();
    if (found == ahead_->slots.size()) return found;
    Slot& slot = ahead_->slots[found];
    // While the helper still reads it, the walk reads the next folder rather
    // than wait.
    while (slot.state != State::ready) {
        if (!readNextAhead(lock)) ahead_->done.wait(lock, [&slot] { return slot.state == State::ready; });
    }
    slot.wasMarked = slot.marked;
    slot.state = State::taken;
    slot.marked = false;
    return found;
}

// Enters the folder of a taken slot, or reports that it could not be opened.
void DirectoryWalker::enterSlot(std::size_t found, std::uint32_t childTag, Visitor& visitor) {
    std::unique_lock<std::mutex> lock;
    Slot& slot = ahead_->slots[found];
    if (slot.openError != 0) {
        visitor.unreadable(path_, slot.openError);
        lock = ahead_->lock();
        dropSlot(found, lock);  // and anything claimed below it: none can be
    } else {
        pushFrame(slot.fd, childTag);
        slot.fd = -1;
        const std::size_t child = depth_ - 1;
        if (!slot.wasMarked) markReadAhead(slot.listing, child, visitor);
        Frame& entered = frames_[child];
        entered.statusBase = statuses_.size();
        entered.hasStatuses = true;
        statuses_.insert(statuses_.end(), slot.statuses.begin(), slot.statuses.end());
        lock = ahead_->lock();
        const std::size_t base = listings_.size();
        entered.next = base;
        entered.aheadNext = base + (slot.wasMarked ? slot.aheadNext : 0);
        listings_.append(slot.listing);
        entered.end = listings_.size();
        entered.listingError = slot.listingError;
        // Slots read below it now belong to the folder the walk is in.
        for (Slot& below : ahead_->slots) {
            if (below.state == State::free || below.parent != static_cast<int>(found)) continue;
            below.parent = -1;
            below.frame = child;
            below.serial = entered.serial;
            below.entryOffset += base;
        }
        slot.parent = -1;
        slot.state = State::free;
    }
    wakeReadAhead();
}

// Lets go of a taken slot the walk does not enter after all.
void DirectoryWalker::releaseSlot(std::size_t found) {
    std::unique_lock lock = ahead_->lock();
    dropSlot(found, lock);
    wakeReadAhead();
}

}  // namespace dustwane
