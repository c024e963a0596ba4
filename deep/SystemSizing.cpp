/*
 * Shared machinery under the system finders. It opens places and tells refusal apart from absence,
 * lists one folder's entries with their own status, and walks a tree within one file system. It
 * also turns items into findings. Every byte count goes through the reading's SystemTally, which
 * counts allocated blocks and a hard-linked inode only once, while the reading collects each
 * refused place once.
 */
#include "SystemSizing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "ByteSums.h"
#include "DirectoryAccess.h"
#include "DirectoryWalker.h"
#include "Paths.h"

namespace dustwane {

std::int64_t allocatedBytes(const struct stat& status) {
    std::int64_t bytes = 0;
    // st_blocks is in 512-byte units, so 8 blocks give 4096 bytes and a sparse file counts only
    // what is allocated. A count of zero or below, or one that would overflow, gives 0.
    if (status.st_blocks <= 0 || __builtin_mul_overflow(static_cast<std::int64_t>(status.st_blocks), 512, &bytes))
        return 0;
    return bytes;
}

std::int64_t SystemTally::claim(std::uint64_t device, std::uint64_t inode, std::uint64_t links,
                                std::int64_t allocated) {
    if (allocated <= 0) return 0;
    // Inodes with a single link are never remembered. A multiply-linked inode counts on its first
    // claim and gives 0 afterwards, for the whole reading.
    if (links > 1 && !counted_.emplace(device, inode).second) return 0;
    return allocated;
}

std::int64_t SystemTally::claim(const struct stat& status) {
    // Folders pass a link count of 1, because their links reflect subfolders and not shared data;
    // they are never deduplicated.
    return claim(static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                 S_ISDIR(status.st_mode) ? 1 : static_cast<std::uint64_t>(status.st_nlink), allocatedBytes(status));
}

std::int64_t SystemTally::claim(const FileStatus& status) {
    return claim(status.device, status.inode, status.isDirectory() ? 1 : status.links, status.allocatedBytes);
}

void SystemReading::refused(SystemFindingKind kind, const std::string& path) {
    // Refusals are deduplicated by path alone, so a second refusal of the same path under another
    // kind keeps the first kind.
    const bool known = std::any_of(unreadable.begin(), unreadable.end(),
                                   [&](const SystemUnreadable& entry) { return entry.path == path; });
    if (!known) unreadable.push_back(SystemUnreadable{kind, path});
}

bool isPermissionError(int error) { return error == EACCES || error == EPERM; }

namespace {

PlaceOpening openingOf(int fd, UniqueFd& folder) {
    if (fd >= 0) {
        folder = UniqueFd(fd);
        return PlaceOpening::opened;
    }
    // Any other failure, such as missing, not a folder or a link loop, counts as absent, which
    // finders pass over silently.
    return isPermissionError(errno) ? PlaceOpening::refused : PlaceOpening::absent;
}

}  // namespace

PlaceOpening openPlace(const std::string& path, UniqueFd& folder) {
    return openingOf(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), folder);
}

PlaceOpening openChild(int folder, std::string_view name, UniqueFd& child) {
    const std::string component(name);
    // O_NOFOLLOW makes a link standing where a subfolder should be fail to open, so it counts as
    // absent and is not followed.
    return openingOf(::openat(folder, component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), child);
}

bool listEntries(int folder, const EntryVisitor& visit, int* error) {
    // closedir closes the descriptor fdopendir took, so the listing gets its own copy and the
    // caller's folder stays open.
    UniqueFd listingFd(::dup(folder));
    DIR* listing = listingFd ? ::fdopendir(listingFd.get()) : nullptr;
    if (listing == nullptr) {
        if (error) *error = errno;
        return false;
    }
    listingFd.release();  // closedir closes it now
    ::rewinddir(listing);
    std::size_t count = 0;
    bool listed = true;
    for (;;) {
        // errno is cleared so that the end of the listing can be told apart from a read error.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            if (errno != 0) {
                if (error) *error = errno;
                listed = false;
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Entries beyond systemListingMaxEntries are dropped, and the listing still reports
        // success.
        if (++count > systemListingMaxEntries) break;
        struct stat status {};
        // Entries that vanish or cannot be examined are skipped; AT_SYMLINK_NOFOLLOW gives a
        // link's own status.
        if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // A visitor returning false ends the listing early without marking it failed.
        if (!visit(name, status)) break;
    }
    ::closedir(listing);
    return listed;
}

namespace {

// Hands every entry's status to the tree's visitor and enters its folders,
// never a link and nothing on another file system (a snap, an overlay
// mounted below is not this place's bytes).
class TreeWalkVisitor final : public DirectoryWalker::Visitor {
public:
    TreeWalkVisitor(const DirectoryWalker& walker, SystemReading& reading, std::uint64_t device,
                    const TreeVisitor& visit, TreeSize& size)
        : walker_(walker), reading_(reading), device_(device), visit_(visit), size_(size) {}

    DirectoryWalker::Action visit(const DirectoryWalker::Entry& entry, std::uint32_t*) override {
        if (reading_.stopped()) return DirectoryWalker::Action::stop;
        FileStatus status;
        // An entry whose status cannot be read marks the size partial, and the walk goes on.
        if (walker_.status(entry, status) != 0) {
            size_.partial = true;
            return DirectoryWalker::Action::next;
        }
        // Entries on another device are neither visited nor entered.
        if (status.device != device_) return DirectoryWalker::Action::next;
        visit_(status);
        return status.isDirectory() ? DirectoryWalker::Action::descend : DirectoryWalker::Action::next;
    }

    void unreadable(std::string_view, int error) override {
        size_.partial = true;
        // Only permission errors count as refused; other errors only make the size partial.
        size_.refused = size_.refused || isPermissionError(error);
    }

private:
    const DirectoryWalker& walker_;
    SystemReading& reading_;
    const std::uint64_t device_;
    const TreeVisitor& visit_;
    TreeSize& size_;
};

}  // namespace

TreeSize walkTree(SystemReading& reading, const std::string& path, const TreeVisitor& visit) {
    TreeSize size;
    struct stat root {};
    if (::stat(path.c_str(), &root) != 0) {
        // stat follows a link at the root, unlike the entries below it. A missing root returns an
        // empty size with no flags set.
        size.partial = size.refused = isPermissionError(errno);
        return size;
    }
    // The root itself is visited, so its own blocks count; a root that is not a folder is the only
    // entry.
    visit(fileStatusFrom(root));
    if (!S_ISDIR(root.st_mode)) return size;
    const DirectoryAccess& access = reading.files.directories();
    int rootFolder = -1;
    if (const int error = access.openFolder(path, true, rootFolder); error != 0) {
        size.partial = true;
        // The result is also refused when the process cannot read and search the folder, even if
        // the open failed for another reason.
        size.refused = isPermissionError(error) || ::access(path.c_str(), R_OK | X_OK) != 0;
        return size;
    }
    // The group sizes a few small places; one thread is enough.
    DirectoryWalker walker(access, 1);
    // The root's device bounds the walk.
    TreeWalkVisitor visitor(walker, reading, static_cast<std::uint64_t>(root.st_dev), visit, size);
    walker.walk(rootFolder, path, 0, visitor);
    return size;
}

TreeSize sizeTree(SystemReading& reading, const std::string& path) {
    TreeSize size;
    const TreeSize walked = walkTree(reading, path, [&](const FileStatus& status) {
        size.bytes = saturatingAdd(size.bytes, reading.tally.claim(status));
        // bytes includes folders' blocks, while files counts only regular files.
        if (status.isRegular()) ++size.files;
    });
    size.partial = walked.partial;
    size.refused = walked.refused;
    return size;
}

std::optional<TreeSize> sizePlace(SystemReading& reading, SystemFindingKind kind, const std::string& place) {
    UniqueFd folder;
    const PlaceOpening opening = openPlace(place, folder);
    if (opening == PlaceOpening::refused) reading.refused(kind, place);
    if (opening != PlaceOpening::opened) return std::nullopt;
    // The opened descriptor only decides present, refused or absent; sizeTree finds the place
    // again by its path.
    const TreeSize size = sizeTree(reading, place);
    // A permission failure anywhere inside the tree is recorded under the place itself.
    if (size.refused) reading.refused(kind, place);
    return size;
}

std::optional<std::vector<SystemFindingItem>> filesIn(SystemReading& reading, const std::string& place,
                                                      SystemFindingKind kind, const FileFilter& accepts) {
    UniqueFd folder;
    const PlaceOpening opening = openPlace(place, folder);
    if (opening == PlaceOpening::refused) reading.refused(kind, place);
    if (opening != PlaceOpening::opened) return std::nullopt;
    std::vector<SystemFindingItem> items;
    int error = 0;
    const bool listed = listEntries(
        folder.get(),
        [&](std::string_view name, const struct stat& status) {
            if (!S_ISREG(status.st_mode) || !accepts(name, status)) return true;
            items.push_back(
                SystemFindingItem{std::string(name), paths::append(place, name), reading.tally.claim(status)});
            // Stops listing once the reading is cancelled, keeping the items found so far.
            return !reading.stopped();
        },
        &error);
    // When listing fails for another reason, the items found so far are returned with no record.
    if (!listed && isPermissionError(error)) reading.refused(kind, place);
    return items;
}

std::optional<SystemFinding> findingOf(SystemFindingKind kind, SystemReason reason, std::string place,
                                       std::vector<SystemFindingItem> items) {
    // No items gives no finding, which is how finders answer nothing when there is nothing to
    // reclaim.
    if (items.empty()) return std::nullopt;
    SystemFinding finding;
    finding.kind = kind;
    finding.reason = reason;
    finding.place = std::move(place);
    finding.count = static_cast<std::int64_t>(items.size());
    // Items that claimed 0 bytes, such as an inode already counted elsewhere, still add to count
    // but not to bytes.
    for (const SystemFindingItem& item : items) finding.bytes = saturatingAdd(finding.bytes, item.bytes);
    finding.items = std::move(items);
    return finding;
}

}  // namespace dustwane
