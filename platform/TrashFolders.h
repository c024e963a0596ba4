#pragma once
// Where a trashed item goes: the home Trash for items on its file system,
// otherwise the Trash of the item's own volume. Every folder is opened
// without following links and checked to belong to the user.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "FileServices.h"
#include "NoFollowFolders.h"

struct stat;

namespace dustwane::trashfolders {

struct OpenedTrash {
    UniqueFd files;
    UniqueFd info;
    dev_t device = 0;       // of files/
    std::string folder;     // the Trash folder as a path (holds files/ and info/)
    std::string topFolder;  // the volume's top folder; empty for the home Trash

    // Folders made while opening. When the move does not happen they are
    // removed again, as long as they are still empty and still the same.
    struct Made {
        UniqueFd parent;
        std::string name;
        FileStatus identity;
    };
    std::vector<Made> made;
    void removeMadeFolders();
};

// The home Trash at `folder`, made (0700) where missing.
bool openHomeTrash(const std::string& folder, OpenedTrash& out, std::string& description);

// The Trash of the volume holding `parentPath` (opened as parentSt):
// $top/.Trash/$uid when $top/.Trash is a real folder with the sticky bit,
// otherwise $top/.Trash-$uid. The top folder is the longest mount point
// holding the path, confirmed by its device.
bool openVolumeTrash(std::string_view parentPath, const struct stat& parentSt,
                     const std::vector<std::string>& mountPoints, OpenedTrash& out, std::string& description);

// ".Trash" or ".Trash-N": the name of a volume's Trash folder at its top.
bool isVolumeTrashName(std::string_view name);

// True when the path is a volume's Trash folder ($top/.Trash or
// $top/.Trash-N of any user) or lies in one. Without a mount table every
// such name counts.
bool isInVolumeTrash(std::string_view path, const std::vector<std::string>* mountPoints);

// A sentence for why a volume's Trash could not be used.
std::string describeVolumeError(int error);

}  // namespace dustwane::trashfolders
