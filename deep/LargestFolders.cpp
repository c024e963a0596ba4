/*
 * Implements FolderTallies, which follows a depth-first walk's position instead of splitting each
 * file's path: beginArea sets the path prefix, beginFolder and beginChild open the current
 * first-level folder and its entry, and add charges a file's size to both. A folder gets a slot in
 * folders_, found through folderIndexByKey_ by area path plus name, only when its first
 * positive-sized file arrives, so folders without such files never appear. A child's running sum
 * is committed to its folder's list when the child or the folder closes. assemble closes whatever
 * is open and ranks the folders by bytes.
 */
#include "LargestFolders.h"

#include <algorithm>

#include "ByteSums.h"

namespace dustwane {

void FolderTallies::beginArea(std::string_view areaPath) {
    endArea();
    base_.assign(areaPath);
    // "/home" becomes "/home/" and "/" stays as it is, so keys always join as prefix plus folder
    // name.
    if (base_.empty() || base_.back() != '/') base_ += '/';
}

void FolderTallies::endArea() { endFolder(); }

void FolderTallies::beginFolder(std::string_view name) {
    endFolder();
    folderName_.assign(name);
    folderOpen_ = true;
    // Resetting the index makes the next add look the new folder up or create it, instead of
    // charging the previous folder's slot.
    folderIndex_ = -1;
}

void FolderTallies::endFolder() {
    endChild();
    folderOpen_ = false;
    folderIndex_ = -1;
}

void FolderTallies::beginChild(std::string_view name) {
    endChild();
    // Outside an open folder no child is opened; add ignores such files anyway because it also
    // requires folderOpen_.
    if (!folderOpen_) return;
    childName_.assign(name);
    childOpen_ = true;
    childBytes_ = 0;
}

void FolderTallies::endChild() {
    // A child with no bytes is dropped; a positive childBytes_ implies add already created the
    // folder's slot.
    if (childOpen_ && childBytes_ > 0 && folderIndex_ >= 0)
        keepLargest(folders_[static_cast<std::size_t>(folderIndex_)].children, childName_, childBytes_);
    childOpen_ = false;
    childBytes_ = 0;
}

FolderTallies::Folder& FolderTallies::currentFolder() {
    // The key is base_ plus the name, so a folder name met again within the same area reuses its
    // earlier slot and its sums keep growing.
    if (folderIndex_ < 0) {
        std::string key = base_ + folderName_;
        auto found = folderIndexByKey_.find(key);
        if (found == folderIndexByKey_.end()) {
            // The map entry takes folders_.size() before the push_back, which is exactly the index
            // of the slot about to be appended.
            found = folderIndexByKey_.emplace(key, folders_.size()).first;
            folders_.push_back(Folder{std::move(key), 0, 0, {}});
        }
        folderIndex_ = static_cast<long>(found->second);
    }
    return folders_[static_cast<std::size_t>(folderIndex_)];
}

void FolderTallies::add(std::int64_t size) {
    if (!folderOpen_ || size <= 0) return;
    Folder& folder = currentFolder();
    folder.bytes = saturatingAdd(folder.bytes, size);
    folder.files += 1;
    if (childOpen_) childBytes_ = saturatingAdd(childBytes_, size);
}

void FolderTallies::keepLargest(std::vector<Child>& children, std::string_view name, std::int64_t bytes) {
    // Equal sums keep the order they were met in.
    auto at = std::find_if(children.begin(), children.end(), [bytes](const Child& c) { return c.bytes < bytes; });
    // With eight children of 50 down to 10 bytes, a new 5 finds nothing smaller and is not kept; a
    // new 30 goes in before 20 and the ninth entry, the smallest, is popped.
    if (at == children.end() && children.size() >= reportedStorageChildren) return;
    children.insert(at, Child{std::string(name), bytes});
    if (children.size() > reportedStorageChildren) children.pop_back();
}

std::vector<DeepStorageFolder> FolderTallies::assemble() {
    endFolder();
    std::vector<std::size_t> order(folders_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted rather than folders_ itself because folderIndexByKey_ holds positions
    // into it; the stable sort keeps first-met order among equal sums.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return folders_[a].bytes > folders_[b].bytes; });
    if (order.size() > reportedStorageFolders) order.resize(reportedStorageFolders);

    std::vector<DeepStorageFolder> report;
    report.reserve(order.size());
    for (const std::size_t index : order) {
        const Folder& folder = folders_[index];
        DeepStorageFolder entry;
        entry.id = folder.key;
        entry.url = folder.key;
        entry.logicalBytes = folder.bytes;
        entry.sampledFiles = folder.files;
        for (const Child& child : folder.children) {
            // A child's path is its folder's key joined with "/" and the child's name, used as
            // both id and url.
            std::string path = folder.key + "/" + child.name;
            entry.children.push_back(DeepStorageChild{path, path, child.bytes});
        }
        report.push_back(std::move(entry));
    }
    return report;
}

}  // namespace dustwane
