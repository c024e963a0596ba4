#pragma once
// Builds a SpaceTree while a depth-first walk goes: the folders the walk is
// in form a stack, an entry at depth d ends every folder deeper than d, and
// an ended folder adds its figures to its parent's once. Each open folder
// keeps its largest files in a small fixed list.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "SpaceTree.h"

namespace dustwane {

struct FileStatus;

class SpaceTreeBuilder {
public:
    // A walked area, named by its path; `status` is the area folder's own
    // (null when it could not be read).
    void beginRoot(std::string_view path, const FileStatus* status);
    // The walk met an entry `depth` levels below the root (0: directly in
    // it): every folder deeper than that has ended.
    void reach(int depth);
    // A file, link or other entry that is not a folder, in the current folder.
    void addEntry(std::string_view name, const FileStatus& status);
    // A folder the walk enters next; its entries follow at depth + 1.
    void enterFolder(std::string_view name, const FileStatus* status);
    // A folder the walk counts but does not enter (its figures are its own
    // entry's, when known).
    void addUnentered(std::string_view name, const FileStatus* status, std::uint8_t marks);
    // Entries already counted elsewhere (another area's overlap): this
    // folder's contents are not counted again.
    void enterUncounted();
    // The folder at `path` (the walk's spelling) or part of it could not
    // be read.
    void markUnreadable(std::string_view path);
    // Ends the area; when `stopped`, the folders still open are partial.
    void endRoot(bool stopped);

    // Some areas were not walked at all.
    void markPartial() { tree_.partial_ = true; }

    SpaceTree take();

private:
    struct Open {
        std::uint32_t folder = SpaceFolder::none;  // none: not counted
        std::size_t pathLength = 0;
        std::size_t keptCount = 0;
        std::array<SpaceFile, keptFilesPerFolder> kept{};
        std::array<std::string, keptFilesPerFolder> keptNames;  // their names, until the folder ends
    };

    std::uint32_t newFolder(std::string_view name, std::uint32_t parent, const FileStatus* status);
    // Its offset in the names; `withLength` puts its length in a byte before it.
    std::uint32_t storeName(std::string_view name, bool withLength = false);
    bool countsOnce(const FileStatus& status);
    void close();
    void keep(Open& open, const SpaceFile& file, std::string_view name);
    Open& top() { return open_[depth_ - 1]; }
    SpaceFolder* current();

    SpaceTree tree_;
    std::vector<Open> open_;  // [0, depth_) are open; the rest keep their strings' room
    std::size_t depth_ = 0;
    struct Inode {
        std::uint64_t device;
        std::uint64_t inode;
        bool operator==(const Inode&) const = default;
    };
    struct InodeHash {
        std::size_t operator()(const Inode& key) const { return key.inode * 0x9E3779B97F4A7C15ull ^ key.device; }
    };
    // Files with several links met so far: each is counted once.
    std::unordered_set<Inode, InodeHash> linkedSeen_;
};

}  // namespace dustwane
