/*
 * Builds a SpaceTree as a depth-first walk reports entries. A stack of open levels mirrors the
 * walk: beginRoot seeds level 0, enterFolder and enterUncounted push, and reach and endRoot pop
 * through close, which stores the level's kept files and adds its totals, counts and newest time
 * to its parent. A file's figures go into its folder's total as it arrives, each hard-linked inode
 * counted once across all roots. Where 32-bit indexes or offsets would overflow, records or names
 * are dropped and the tree is marked partial instead of failing.
 */
#include "SpaceTreeBuilder.h"

#include <algorithm>

#include "ByteSums.h"
#include "FileServices.h"

namespace dustwane {

namespace {

SpaceFigures figuresOf(const FileStatus& status) {
    // A negative allocated size stands for unknown, and the apparent size is used for disk usage
    // instead.
    return {status.allocatedBytes >= 0 ? status.allocatedBytes : status.size, status.size};
}

std::uint32_t clampedSeconds(std::int64_t seconds) {
    // Example: -5 becomes 0 and 2^33 becomes 4294967295, the largest 32-bit value.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, SpaceFolder::none));
}

std::uint32_t plusOne(std::uint32_t count, std::uint32_t more = 1) {
    // Saturates at none: 4294967290 plus 10 gives 4294967295.
    return count > SpaceFolder::none - more ? SpaceFolder::none : count + more;
}

void add(SpaceFigures& sum, const SpaceFigures& more) {
    sum.disk = saturatingAdd(sum.disk, more.disk);
    sum.apparent = saturatingAdd(sum.apparent, more.apparent);
}

}  // namespace

std::uint32_t SpaceTreeBuilder::storeName(std::string_view name, bool withLength) {
    std::string& names = tree_.names_;
    // Offsets are 32 bits: past 4 GB of names (never met in practice) a
    // name is left empty and the tree says it is not whole.
    if (names.size() + name.size() + 1 >= SpaceFolder::none) {
        tree_.partial_ = true;
        // So that offset 0 always indexes a stored byte.
        if (names.empty()) names.push_back('\0');
        return 0;
    }
    const auto offset = static_cast<std::uint32_t>(names.size());
    if (withLength) names.push_back(static_cast<char>(name.size()));
    names.append(name);
    return offset;
}

std::uint32_t SpaceTreeBuilder::newFolder(std::string_view name, std::uint32_t parent, const FileStatus* status) {
    auto& folders = tree_.folders_;
    // Keeping every index below none - 1 leaves none free as the null link.
    if (folders.size() >= SpaceFolder::none - 1) {
        tree_.partial_ = true;
        return SpaceFolder::none;
    }
    const auto index = static_cast<std::uint32_t>(folders.size());
    SpaceFolder& folder = folders.emplace_back();
    folder.name = storeName(name);
    // A name longer than 65535 bytes is given length 0 and reads as empty.
    folder.nameLength = name.size() <= 0xFFFF ? static_cast<std::uint16_t>(name.size()) : 0;
    folder.parent = parent;
    if (status != nullptr) {
        folder.total = figuresOf(*status);
        folder.newest = status->modifiedSeconds;
    }
    if (parent != SpaceFolder::none) {
        SpaceFolder& above = folders[parent];
        // A new child is put at the head of its parent's list, so children run in reverse walk
        // order.
        folder.nextSibling = above.firstChild;
        above.firstChild = index;
        // This counts the direct child; close later adds the child's own foldersBelow, so the
        // figure ends as every folder below.
        above.foldersBelow = plusOne(above.foldersBelow);
    }
    return index;
}

SpaceFolder* SpaceTreeBuilder::current() {
    if (depth_ == 0 || top().folder == SpaceFolder::none) return nullptr;
    return &tree_.folders_[top().folder];
}

bool SpaceTreeBuilder::countsOnce(const FileStatus& status) {
    // Folders and single-link files always count; other files count only the first time their
    // device and inode are met, until take clears the set.
    if (status.links <= 1 || status.isDirectory()) return true;
    return linkedSeen_.insert(Inode{status.device, status.inode}).second;
}

void SpaceTreeBuilder::beginRoot(std::string_view path, const FileStatus* status) {
    // A root still open is finished first, as not stopped.
    endRoot(false);
    const std::uint32_t root = newFolder(path, SpaceFolder::none, status);
    if (root == SpaceFolder::none) return;
    tree_.roots_.push_back(root);
    if (status == nullptr) tree_.folders_[root].marks |= spaceUnreadable;
    // Levels stay in open_ between roots, so their name strings keep their storage.
    if (open_.empty()) open_.emplace_back();
    open_[0].folder = root;
    open_[0].pathLength = path.size();
    open_[0].keptCount = 0;
    depth_ = 1;
}

void SpaceTreeBuilder::reach(int depth) {
    while (depth_ > static_cast<std::size_t>(depth) + 1) close();
}

void SpaceTreeBuilder::keep(Open& open, const SpaceFile& file, std::string_view name) {
    SpaceFolder& folder = tree_.folders_[open.folder];
    auto fold = [&folder](const SpaceFile& folded) {
        add(folder.otherFiles, {folded.disk, folded.apparent});
        if (folder.otherFileCount != SpaceFolder::none) ++folder.otherFileCount;
    };
    // Ties keep the file met first.
    std::size_t at = open.keptCount;
    while (at > 0 && open.kept[at - 1].disk < file.disk) --at;
    if (at >= keptFilesPerFolder) {
        fold(file);
        return;
    }
    if (open.keptCount == keptFilesPerFolder) {
        fold(open.kept[keptFilesPerFolder - 1]);
        --open.keptCount;
    }
    for (std::size_t i = open.keptCount; i > at; --i) {
        open.kept[i] = open.kept[i - 1];
        // Names are swapped rather than copied, so each slot's string storage is reused.
        open.keptNames[i].swap(open.keptNames[i - 1]);
    }
    open.kept[at] = file;
    open.keptNames[at].assign(name);
    ++open.keptCount;
}

void SpaceTreeBuilder::addEntry(std::string_view name, const FileStatus& status) {
    SpaceFolder* folder = current();
    // Entries of an uncounted or dropped folder add nothing.
    if (folder == nullptr) return;
    folder->filesBelow = plusOne(folder->filesBelow);
    folder->newest = std::max(folder->newest, status.modifiedSeconds);
    SpaceFile file;
    // A repeated link still counts in filesBelow and competes for a kept place, but with zero
    // size.
    if (countsOnce(status)) {
        const SpaceFigures figures = figuresOf(status);
        add(folder->total, figures);
        file.disk = figures.disk;
        file.apparent = figures.apparent;
    }
    file.modified = clampedSeconds(status.modifiedSeconds);
    keep(top(), file, name);
}

void SpaceTreeBuilder::enterFolder(std::string_view name, const FileStatus* status) {
    const Open& above = top();
    // Kept to match markUnreadable's paths: parent length, a slash unless the parent is the root
    // "/", then the name. Example: "/" (1) and "etc" give 4, "/etc".
    const std::size_t pathLength = above.pathLength + (above.pathLength == 1 ? 0 : 1) + name.size();
    std::uint32_t folder = SpaceFolder::none;
    // Below an uncounted level the new one is uncounted too, but still pushed so depths stay
    // aligned with the walk.
    if (above.folder != SpaceFolder::none) {
        folder = newFolder(name, above.folder, status);
        if (status == nullptr && folder != SpaceFolder::none) tree_.folders_[folder].marks |= spaceUnreadable;
    }
    if (open_.size() == depth_) open_.emplace_back();
    Open& open = open_[depth_++];
    open.folder = folder;
    open.pathLength = pathLength;
    open.keptCount = 0;
}

void SpaceTreeBuilder::enterUncounted() {
    const std::size_t pathLength = top().pathLength;
    if (open_.size() == depth_) open_.emplace_back();
    Open& open = open_[depth_++];
    open.folder = SpaceFolder::none;
    open.pathLength = pathLength;
    open.keptCount = 0;
}

void SpaceTreeBuilder::addUnentered(std::string_view name, const FileStatus* status, std::uint8_t marks) {
    SpaceFolder* parent = current();
    if (parent == nullptr) return;
    // The folder is never closed, so its own entry's figures go to the parent here; foldersBelow
    // was already counted by newFolder.
    const std::uint32_t index = newFolder(name, top().folder, status);
    if (index == SpaceFolder::none) return;
    SpaceFolder& folder = tree_.folders_[index];
    folder.marks |= marks;
    SpaceFolder& above = tree_.folders_[top().folder];  // newFolder may have moved the records
    add(above.total, folder.total);
    above.newest = std::max(above.newest, folder.newest);
}

void SpaceTreeBuilder::markUnreadable(std::string_view path) {
    // Open levels are matched by path length alone, deepest first; a path of no open level's
    // length marks nothing.
    for (std::size_t i = depth_; i-- > 0;) {
        if (open_[i].pathLength != path.size()) continue;
        if (open_[i].folder != SpaceFolder::none) tree_.folders_[open_[i].folder].marks |= spaceUnreadable;
        return;
    }
}

// Ends the deepest open folder: its kept files go to the arena, its figures
// to its parent.
void SpaceTreeBuilder::close() {
    Open& open = top();
    --depth_;
    if (open.folder == SpaceFolder::none) return;
    auto& files = tree_.files_;
    SpaceFolder& folder = tree_.folders_[open.folder];
    // Clamped so a huge files arena still gives a 32-bit value.
    folder.firstFile = static_cast<std::uint32_t>(std::min<std::size_t>(files.size(), SpaceFolder::none));
    // When the kept files would push the arena past 32-bit indexes none are stored and keptFiles
    // stays 0; their sizes remain in the folder's total.
    if (files.size() + open.keptCount < SpaceFolder::none) {
        for (std::size_t i = 0; i < open.keptCount; ++i) {
            SpaceFile file = open.kept[i];
            const std::string& name = open.keptNames[i];
            // The length byte, then the name (at most 255 bytes on every
            // file system the walk reads; a longer one is cut).
            const std::size_t length = std::min<std::size_t>(name.size(), 255);
            file.name = storeName(std::string_view(name).substr(0, length), true);
            files.push_back(file);
        }
        folder.keptFiles = static_cast<std::uint8_t>(open.keptCount);
    } else {
        tree_.partial_ = true;
    }
    // A root has no parent: its figures are final.
    if (folder.parent == SpaceFolder::none) return;
    SpaceFolder& parent = tree_.folders_[folder.parent];
    add(parent.total, folder.total);
    parent.newest = std::max(parent.newest, folder.newest);
    parent.filesBelow = plusOne(parent.filesBelow, folder.filesBelow);
    parent.foldersBelow = plusOne(parent.foldersBelow, folder.foldersBelow);
}

void SpaceTreeBuilder::endRoot(bool stopped) {
    // Every level still open is marked partial before it closes, so its figures still reach its
    // parent.
    if (stopped && depth_ > 0) tree_.partial_ = true;
    while (depth_ > 0) {
        if (stopped && top().folder != SpaceFolder::none) tree_.folders_[top().folder].marks |= spacePartial;
        close();
    }
}

SpaceTree SpaceTreeBuilder::take() {
    endRoot(false);
    tree_.names_.shrink_to_fit();
    SpaceTree tree = std::move(tree_);
    // The builder is left empty, and the hard-link set cleared, so a later take starts a new tree.
    tree_ = SpaceTree{};
    linkedSeen_.clear();
    return tree;
}

}  // namespace dustwane
