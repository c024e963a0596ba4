#pragma once
// Moving one item to the Trash: the only write the application performs.
#include <set>
#include <string>
#include <vector>

#include "FileServices.h"

namespace dustwane {

struct TrashRequest {
    std::string path;                       // the item as listed (absolute)
    FileStatus expected;                    // identity proven at inspection
    std::set<std::string> allowedParents;   // standardized folder paths
    // The allowed folders as they were when the cleanup began. When given,
    // the item's parent must be one of them by device and serial number, so a
    // folder swapped in under the same path is refused.
    std::vector<FileStatus> allowedParentIdentities;
};

struct TrashOutcome {
    enum class Kind {
        moved,    // the inspected item is in the Trash
        changed,  // not the inspected item any more, or no longer reached safely
        failed    // the Trash refused; see description
    };
    Kind kind = Kind::failed;
    // For `failed`: a description in the system's words ("Permission denied",
    // or a sentence saying nothing was changed).
    std::string description;
    // For `moved`: where the item now lies. Informational only.
    std::string trashedPath;
};

// The fields that make an item "the same one": device, serial number, file
// type, modification time and size. Permissions and change time may differ.
inline bool sameIdentity(const FileStatus& a, const FileStatus& b) {
    return a.device == b.device && a.inode == b.inode &&
           (a.mode & 0170000u) == (b.mode & 0170000u) && a.modifiedSeconds == b.modifiedSeconds &&
           a.modifiedNanoseconds == b.modifiedNanoseconds && a.size == b.size;
}

class Trash {
public:
    virtual ~Trash() = default;
    // Moves the item only while it is still the inspected one, directly in an
    // allowed parent, reached without symbolic links. Never deletes.
    // Safe to call from a worker thread.
    virtual TrashOutcome moveToTrash(const TrashRequest& request) = 0;
};

}  // namespace dustwane
