#pragma once
// Moving one item to the Trash, and putting it back: the only writes the
// application performs.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FileIdentity.h"
#include "FileServices.h"

namespace dustwane {

struct TrashRequest {
    std::string path;                      // the item as listed (absolute)
    FileStatus expected;                   // identity proven at inspection
    std::set<std::string> allowedParents;  // standardized folder paths
    // The allowed folders as they were when the cleanup began. When given,
    // the item's parent must be one of them by device and serial number, so a
    // folder swapped in under the same path is refused.
    std::vector<FileStatus> allowedParentIdentities;
};

// A folder as a move found it: the very folder, not whatever stands at its
// path later. The owner tells a folder made afresh under a reused serial
// number apart when another user made it.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t owner = 0;

    bool operator==(const FolderIdentity&) const = default;
};

// What a move into the Trash recorded, so that the item can be put back and
// proven to be the one that was moved, into the folder it left.
struct TrashedItem {
    std::string originalPath;  // where it was (standardized, absolute)
    std::string trashFolder;   // the Trash that took it: holds files/ and info/
    std::string trashName;     // its name in files/
    FileStatus identity;       // the item as it arrived
    // The .trashinfo written for it: device, serial number and contents.
    std::uint64_t infoDevice = 0;
    std::uint64_t infoInode = 0;
    std::string infoContents;
    // The folder it left. A record without it cannot prove that folder, so
    // it is not put back.
    std::optional<FolderIdentity> originFolder = std::nullopt;
};

// Why the Trash left an item where it was; in every case nothing was changed.
enum class TrashRefusal {
    otherFileSystem,     // the item is on another file system than its Trash
    trashItself,         // the item is the Trash, holds it or is in it
    unsafeTrash,         // the Trash folder is reached through a link or is someone else's
    mountedVolume,       // the item is a separate volume (a mount point or subvolume)
    volumeNotFound,      // the volume holding the item could not be found
    volumeReadOnly,      // the item's volume is read-only
    volumeFull,          // the item's volume is full
    volumeNoPermission,  // the item's volume has no Trash the user may use
    systemError,         // the system refused otherwise; its words are in `description`
};

inline constexpr TrashRefusal allTrashRefusals[] = {
    TrashRefusal::otherFileSystem, TrashRefusal::trashItself,        TrashRefusal::unsafeTrash,
    TrashRefusal::mountedVolume,   TrashRefusal::volumeNotFound,     TrashRefusal::volumeReadOnly,
    TrashRefusal::volumeFull,      TrashRefusal::volumeNoPermission, TrashRefusal::systemError,
};

struct TrashOutcome {
    enum class Kind {
        moved,    // the inspected item is in the Trash
        changed,  // not the inspected item any more, or no longer reached safely
        failed    // the Trash refused; see refusal
    };
    Kind kind = Kind::failed;
    // For a `systemError`: the system's words ("Permission denied").
    std::string description;
    // For `moved`: where the item now lies. Informational only.
    std::string trashedPath;
    // For `moved`: what putting it back needs.
    std::optional<TrashedItem> trashed = std::nullopt;
    // For `failed`: why.
    TrashRefusal refusal = TrashRefusal::systemError;
};

// Why a put back happened or not, with what its sentence needs.
struct PutBackOutcome {
    enum class Kind {
        putBack,           // it is where it was, and its .trashinfo is gone
        placeTaken,        // something now stands at its original place
        originReplaced,    // another folder stands at the path of the folder it left
        originLink,        // that path, or a folder on the way, is a symbolic link now
        originMissing,     // the folder it left is gone
        originOtherDisk,   // that path leads to another disk than the Trash now
        notPermitted,      // the system refused the user (EACCES, EPERM)
        readOnly,          // the disk is read-only now (EROFS)
        diskFull,          // the disk or the user's quota is full (ENOSPC, EDQUOT)
        itemGone,          // the Trash no longer holds it
        itemChanged,       // the Trash holds something else, or it changed there
        recordMissing,     // its .trashinfo is gone
        recordChanged,     // its .trashinfo was replaced or edited
        trashUnsafe,       // the Trash that holds it is gone, a link, or someone else's
        recordIncomplete,  // the move's record cannot prove where it belongs
        failed             // the system refused otherwise; see description
    };
    Kind kind = Kind::failed;
    std::string description;  // for `failed`: the system's words
    std::string folder;       // the folder it came from (raw bytes)

    bool operator==(const PutBackOutcome&) const = default;
};

inline constexpr PutBackOutcome::Kind allPutBackKinds[] = {
    PutBackOutcome::Kind::putBack,       PutBackOutcome::Kind::placeTaken,    PutBackOutcome::Kind::originReplaced,
    PutBackOutcome::Kind::originLink,    PutBackOutcome::Kind::originMissing, PutBackOutcome::Kind::originOtherDisk,
    PutBackOutcome::Kind::notPermitted,  PutBackOutcome::Kind::readOnly,      PutBackOutcome::Kind::diskFull,
    PutBackOutcome::Kind::itemGone,      PutBackOutcome::Kind::itemChanged,   PutBackOutcome::Kind::recordMissing,
    PutBackOutcome::Kind::recordChanged, PutBackOutcome::Kind::trashUnsafe,   PutBackOutcome::Kind::recordIncomplete,
    PutBackOutcome::Kind::failed,
};

class Trash {
public:
    virtual ~Trash() = default;
    // Moves the item only while it is still the inspected one, directly in an
    // allowed parent, reached without symbolic links. Never deletes.
    // Safe to call from a worker thread.
    virtual TrashOutcome moveToTrash(const TrashRequest& request) = 0;
    // Returns a moved item to its original place, only while it and its
    // .trashinfo are the ones the move left there, only into the very folder
    // it left, and never over anything that stands there now. Safe to call
    // from a worker thread.
    virtual PutBackOutcome putBack(const TrashedItem& item) = 0;
};

}  // namespace dustwane
