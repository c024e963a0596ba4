#pragma once
// Where the space went: every folder a dive walked, kept compactly. Folders
// are records in one arena, linked to their parent and siblings by index;
// names are raw bytes in one string. Each folder keeps its largest files up
// to a bound, the rest folded into one "other files" figure. Sums saturate.
//
// Disk usage counts allocated blocks (as du does), each inode once however
// many links it has; apparent size counts st_size, each inode once as well.
// A folder's figures include the folder's own entry and everything below it.
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace dustwane {

// Largest files each folder keeps by name; the rest are folded.
inline constexpr std::size_t keptFilesPerFolder = 5;

// Why a folder's figures are not the whole of it.
enum SpaceMark : std::uint8_t {
    spaceUnreadable = 1,       // it (or part of it) could not be read
    spaceLeftAlone = 2,        // a Trash, an excluded or a network/FUSE/image folder: not entered
    spaceOtherFileSystem = 4,  // another file system; the dive stayed on its own
    spacePartial = 8,          // the dive stopped before it was walked to its end
};

struct SpaceFigures {
    std::int64_t disk = 0;
    std::int64_t apparent = 0;
};

// A kept file. Its name is stored with its length in the byte before it
// (names are at most 255 bytes); its change time in 32 bits, from 1970 to
// 2106, earlier or later times clamped.
struct SpaceFile {
    std::int64_t disk = 0;
    std::int64_t apparent = 0;
    std::uint32_t modified = 0;  // seconds since the epoch
    std::uint32_t name = 0;      // offset of the length byte in the names
};

struct SpaceFolder {
    static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

    SpaceFigures total;            // the folder and everything below it
    SpaceFigures otherFiles;       // its own files that are not kept by name
    std::int64_t newest = 0;       // newest modification at or below it, seconds
    std::uint32_t filesBelow = 0;  // saturating
    std::uint32_t foldersBelow = 0;
    std::uint32_t parent = none;
    std::uint32_t firstChild = none;
    std::uint32_t nextSibling = none;
    std::uint32_t name = 0;  // offset into the names
    std::uint32_t firstFile = 0;
    std::uint32_t otherFileCount = 0;
    std::uint16_t nameLength = 0;
    std::uint8_t keptFiles = 0;
    std::uint8_t marks = 0;  // SpaceMark bits
};

class SpaceTree {
public:
    // The roots are the walked areas, named by their whole path.
    const std::vector<std::uint32_t>& roots() const { return roots_; }
    std::size_t folderCount() const { return folders_.size(); }
    const SpaceFolder& folder(std::uint32_t index) const { return folders_[index]; }
    std::string_view name(const SpaceFolder& folder) const { return {names_.data() + folder.name, folder.nameLength}; }
    std::string_view name(const SpaceFile& file) const {
        return {names_.data() + file.name + 1, static_cast<unsigned char>(names_[file.name])};
    }
    // The files a folder keeps by name, largest disk usage first, are
    // fileAt(firstFile) to fileAt(firstFile + keptFiles - 1).
    const SpaceFile& fileAt(std::uint32_t index) const { return files_[index]; }

    // The folder's whole path, as the walk spelled it.
    std::string pathOf(std::uint32_t index) const;
    // The folder at `path` (a root or below one); none when the tree has none.
    std::uint32_t find(std::string_view path) const;
    // The deepest folder of the tree at or above `path`; none when no root holds it.
    std::uint32_t findDeepest(std::string_view path) const;
    // Sum of the roots.
    SpaceFigures total() const;
    // The dive stopped before its end: some figures are short.
    bool partial() const { return partial_; }
    // Bytes held, for the benchmark's accounting.
    std::size_t heldBytes() const;

private:
    friend class SpaceTreeBuilder;
    // Deques: they grow without copying what they hold, so a large tree
    // never needs twice its size while it is built.
    std::deque<SpaceFolder> folders_;
    std::deque<SpaceFile> files_;
    std::string names_;
    std::vector<std::uint32_t> roots_;
    bool partial_ = false;
};

}  // namespace dustwane
