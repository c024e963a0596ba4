// The helper thread of the walker and the hand-over of what it read. The
// helper only reads: it opens marked subfolders of the folders the walk is
// in, through their parent's descriptor, and reads their listing and the
// status of their files into a free slot. The walk takes a slot over when it
// enters that folder, or waits for it when the helper is still reading it.
//
// The helper leaves the next marked folder to the walk, which reads it
// itself meanwhile, and takes the one after: the two threads read alternate
// folders instead of the walk waiting on the helper for every one.
#include "DirectoryWalkerReadAhead.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace dustwane {

namespace {

int threadsFromEnvironment() {
    const char* value = std::getenv("DUSTWANE_THREADS");
    return value != nullptr && std::string_view(value) == "1" ? 1 : 2;
}

std::atomic<int>& walkThreadSetting() {
    static std::atomic<int> setting{threadsFromEnvironment()};
    return setting;
}

}  // namespace

int walkThreads() { return walkThreadSetting().load(std::memory_order_relaxed); }

void setWalkThreads(int threads) { walkThreadSetting().store(threads > 1 ? 2 : 1, std::memory_order_relaxed); }

using State = DirectoryWalker::ReadAhead::State;

// Asks the visitor which subfolders of `listing` (the listing of the folder
// at frames_[index], not yet added to listings_) may be read ahead; answers
// how many may.
std::size_t DirectoryWalker::markReadAhead(DirectoryListing& listing, std::size_t index, Visitor& visitor) {
    const Frame& frame = frames_[index];
    std::size_t marked = 0;
    for (std::size_t offset = 0; offset < listing.size();) {
        const std::size_t at = offset;
        const DirectoryListing::Entry listed = listing.next(offset);
        if (listed.type != EntryType::directory) continue;
        // The entry's path, grown from the folder's own as the walk does:
        // copying a path as long as the walk is deep, for each entry, would
        // cost time in the square of the depth.
        path_.resize(frame.pathLength);
        if (path_.empty() || path_.back() != '/') path_.push_back('/');
        path_.append(listed.name);
        const Entry entry{frame.fd, listed.name, path_, listed.type, static_cast<int>(index), frame.tag};
        if (visitor.mayReadAhead(entry)) {
            listing.markReadAhead(at);
            ++marked;
        }
    }
    path_.resize(frame.pathLength);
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
        const std::lock_guard lock(ahead_->mutex);
        ahead_->quit = true;
    }
    ahead_->work.notify_one();
    ahead_->thread.join();
    ahead_->running = false;
    for (ReadAhead::Slot& slot : ahead_->slots) {
        if (slot.fd >= 0) access_.closeFolder(slot.fd);
        slot.fd = -1;
        slot.state = State::free;
    }
}

namespace {

// Reads the folder of a slot the helper has claimed; no lock held.
void readSlot(const DirectoryAccess& access, DirectoryWalker::ReadAhead::Slot& slot) {
    slot.listing.truncate(0);
    slot.statuses.clear();
    slot.fd = -1;
    slot.listingError = 0;
    slot.openError = access.openSubfolder(slot.parentFd, slot.name.c_str(), slot.fd);
    if (slot.openError != 0) {
        slot.fd = -1;
        return;
    }
    slot.listingError = access.readListing(slot.fd, slot.listing);
    for (std::size_t offset = 0; offset < slot.listing.size();) {
        const DirectoryListing::Entry listed = slot.listing.next(offset);
        auto& record = slot.statuses.emplace_back();
        // What the walk's visitors read the status of: files, and entries
        // whose type the listing did not give.
        if (listed.type == EntryType::regular || listed.type == EntryType::unknown) {
            record.error = access.statusAt(slot.fd, listed.name.data(), record.status);
            record.read = true;
        }
    }
}

}  // namespace

// Claims the next marked subfolder for `slot`, the deepest folder first, as
// the walk will enter them in that order. Only the folder the walk is in and
// its parent are looked into: a slot read for a folder higher up would wait
// for the walk through a whole subtree. Called with the lock held.
bool DirectoryWalker::claimReadAhead(std::size_t index) {
    ReadAhead::Slot& slot = ahead_->slots[index];
    bool leftToWalk = false;
    for (std::size_t k = depth_; k-- > 0 && k + 2 >= depth_;) {
        Frame& frame = frames_[k];
        if (frame.fd < 0) continue;  // given up for the descriptor limit
        while (frame.aheadNext < frame.end) {
            const std::size_t at = frame.aheadNext;
            const DirectoryListing::Entry listed = listings_.next(frame.aheadNext);
            if (!listed.readAhead) continue;
            if (!leftToWalk) {
                leftToWalk = true;
                continue;
            }
            slot.state = State::reading;
            slot.frame = k;
            slot.serial = frame.serial;
            slot.entryOffset = at;
            slot.parentFd = frame.fd;
            slot.name.assign(listed.name);
            return true;
        }
    }
    return false;
}

void DirectoryWalker::readAheadLoop() {
    ReadAhead& ahead = *ahead_;
    std::unique_lock lock(ahead.mutex);
    while (!ahead.quit) {
        std::size_t free = 0;
        while (free < ahead.slots.size() && ahead.slots[free].state != State::free) ++free;
        if (free == ahead.slots.size() || !claimReadAhead(free)) {
            ahead.idle = true;
            ahead.work.wait(lock);
            ahead.idle = false;
            continue;
        }
        ReadAhead::Slot& slot = ahead.slots[free];
        lock.unlock();
        readSlot(access_, slot);
        lock.lock();
        slot.state = State::ready;
        ahead.done.notify_all();
    }
}

// Each wake costs both threads a system call, so the helper is woken only
// when it is idle and has room for at least half of its slots.
void DirectoryWalker::wakeReadAhead() {
    if (!ahead_->idle) return;
    const auto free = std::count_if(ahead_->slots.begin(), ahead_->slots.end(),
                                    [](const ReadAhead::Slot& slot) { return slot.state == State::free; });
    if (free * 2 >= static_cast<std::ptrdiff_t>(ahead_->slots.size())) ahead_->work.notify_one();
}

void DirectoryWalker::releaseSlot(std::size_t index) {
    ReadAhead::Slot& slot = ahead_->slots[index];
    if (slot.fd >= 0) access_.closeFolder(slot.fd);
    slot.fd = -1;
    slot.state = State::free;
}

void DirectoryWalker::waitUntilUnused(int fd, std::unique_lock<std::mutex>& lock) {
    ahead_->done.wait(lock, [this, fd] {
        return std::none_of(ahead_->slots.begin(), ahead_->slots.end(), [fd](const ReadAhead::Slot& slot) {
            return slot.state == State::reading && slot.parentFd == fd;
        });
    });
}

// Lets go of every slot read below the folder at frames_[index], which the
// walk leaves. Its descriptor is already given up, so none is claimed anew.
void DirectoryWalker::forgetReadAhead(std::size_t index) {
    std::unique_lock lock(ahead_->mutex);
    for (std::size_t i = 0; i < ahead_->slots.size(); ++i) {
        const ReadAhead::Slot& slot = ahead_->slots[i];
        if (slot.state == State::free || slot.state == State::taken || slot.frame < index) continue;
        ahead_->done.wait(lock, [&slot] { return slot.state != State::reading; });
        if (slot.state == State::ready) releaseSlot(i);
    }
    wakeReadAhead();
}

// The walk enters the subfolder at `entryOffset` of the folder it is in:
// with the slot read for it, when there is one. Slots of entries it has
// passed by are let go. True when the subfolder was entered (or reported).
bool DirectoryWalker::takeReadAhead(std::size_t entryOffset, bool marked, std::uint32_t childTag, Visitor& visitor) {
    std::unique_lock lock(ahead_->mutex);
    const std::size_t index = depth_ - 1;
    Frame& frame = frames_[index];
    frame.aheadNext = std::max(frame.aheadNext, frame.next);
    ReadAhead::Slot* found = nullptr;
    bool released = false;
    for (std::size_t i = 0; i < ahead_->slots.size(); ++i) {
        ReadAhead::Slot& slot = ahead_->slots[i];
        if (slot.state == State::free || slot.state == State::taken || slot.serial != frame.serial) continue;
        if (marked && slot.entryOffset == entryOffset) {
            found = &slot;
        } else if (slot.entryOffset < entryOffset && slot.state == State::ready) {
            releaseSlot(i);
            released = true;
        }
    }
    if (released) wakeReadAhead();
    // Not read ahead: the walk reads it, and wakes the helper once its
    // listing is there to look into.
    if (found == nullptr) return false;
    ahead_->done.wait(lock, [found] { return found->state == State::ready; });
    ReadAhead::Slot& slot = *found;
    slot.state = State::taken;
    lock.unlock();

    if (slot.openError != 0) {
        visitor.unreadable(path_, slot.openError);
    } else {
        pushFrame(slot.fd, childTag);
        slot.fd = -1;
        const std::size_t child = depth_ - 1;
        markReadAhead(slot.listing, child, visitor);
        Frame& entered = frames_[child];
        entered.statusBase = statuses_.size();
        entered.hasStatuses = true;
        statuses_.insert(statuses_.end(), slot.statuses.begin(), slot.statuses.end());
        lock.lock();
        entered.next = entered.aheadNext = listings_.size();
        listings_.append(slot.listing);
        entered.end = listings_.size();
        entered.listingError = slot.listingError;
        lock.unlock();
    }
    lock.lock();
    slot.state = State::free;
    wakeReadAhead();
    return true;
}

}  // namespace dustwane
