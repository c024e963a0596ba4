#pragma once
// Tallies of the folders directly inside each walked area, and the
// "largest folders" report assembled from them.
//
// The walk is depth first, so the files of one first-level folder, and of one
// child entry of it, arrive together: the tallies follow the walk's position
// (open a folder, open a child, add sizes) instead of splitting every file's
// path. A child's sum is final once the next child opens, so each folder
// keeps only its largest children.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DeepModel.h"

namespace dustwane {

inline constexpr std::size_t reportedStorageFolders = 20;
inline constexpr std::size_t reportedStorageChildren = 8;

class FolderTallies {
public:
    // `areaPath` is the area's standardized path.
    void beginArea(std::string_view areaPath);
    // A directory directly inside the area is being entered (closes the
    // previous folder). Nothing is recorded until a file arrives.
    void beginFolder(std::string_view name);
    // An entry directly inside the current folder (a file or a sub-folder).
    void beginChild(std::string_view name);
    // Leaves the current folder without opening another (an area's file or
    // an entry that is not walked).
    void endFolder();
    void endChild();
    // One regular file of `size` > 0 bytes at or beneath the current child.
    void add(std::int64_t size);

    // Ends the area; safe to call more than once.
    void endArea();

    // At most 20 folders, largest first, each with at most 8 children.
    std::vector<DeepStorageFolder> assemble();

private:
    struct Child {
        std::string name;
        std::int64_t bytes = 0;
    };
    struct Folder {
        std::string key;
        std::int64_t bytes = 0;
        std::int64_t files = 0;
        std::vector<Child> children;  // largest first, at most 8
    };

    Folder& currentFolder();
    static void keepLargest(std::vector<Child>& children, std::string_view name, std::int64_t bytes);

    std::string base_;  // area path with a trailing "/"
    std::string folderName_;
    bool folderOpen_ = false;
    long folderIndex_ = -1;  // -1 until the folder's first file
    std::string childName_;
    bool childOpen_ = false;
    std::int64_t childBytes_ = 0;
    std::vector<Folder> folders_;
    std::unordered_map<std::string, std::size_t> folderIndexByKey_;
};

}  // namespace dustwane
