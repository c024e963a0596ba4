#pragma once
// Where a trashed item goes: the home Trash for items on its mount,
// otherwise the Trash of the item's own volume. Every folder is opened
// without following links and checked to belong to the user.
#include <string>
#include <string_view>
#include <vector>

#include "FileServices.h"
#include "NoFollowFolders.h"
#include "SameMount.h"
#include "Trash.h"

namespace dustwane {
class DirectoryAccess;
}

namespace dustwane::trashfolders {

// Why a Trash could not be used, with the system's words for a system error.
struct TrashFailure {
    TrashRefusal refusal = TrashRefusal::systemError;
    std::string description;
};

struct OpenedTrash {
    UniqueFd files;
    UniqueFd info;
    MountPlacement mount;   // of files/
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

// The home Trash at `folder`, made (0700) where missing. `access` tells the
// mounts apart.
bool openHomeTrash(const std::string& folder, const DirectoryAccess& access, OpenedTrash& out,
                   TrashFailure& failure);

// The Trash of the volume holding `parentPath` (on the mount `parent`):
// $top/.Trash/$uid when $top/.Trash is a real folder with the sticky bit and
// $uid in it a real folder of the user's, writable by no one else, with
// files/ and info/ all on the volume's own mount; otherwise $top/.Trash-$uid.
// The top folder is the longest mount point holding the path, confirmed by
// its mount.
bool openVolumeTrash(std::string_view parentPath, const MountPlacement& parent,
                     const std::vector<std::string>& mountPoints, const DirectoryAccess& access, OpenedTrash& out,
                     TrashFailure& failure);

// ".Trash" or ".Trash-N": the name of a volume's Trash folder at its top.
bool isVolumeTrashName(std::string_view name);

// True when the path is a volume's Trash folder ($top/.Trash or
// $top/.Trash-N of any user) or lies in one. Without a mount table every
// such name counts.
bool isInVolumeTrash(std::string_view path, const std::vector<std::string>* mountPoints);

// The system's error `error`, in its own words.
TrashFailure systemFailure(int error);
// Why a volume's Trash could not be used, for the system's error `error`.
TrashFailure volumeFailure(int error);

}  // namespace dustwane::trashfolders
