#pragma once
// The freedesktop.org Trash: the home Trash for items on its mount and each
// other volume's own Trash ($top/.Trash/$uid or $top/.Trash-$uid) for the
// rest. Written with directory descriptors so that a path swapped after
// the last check cannot redirect a move.
#include <ctime>
#include <string>
#include <string_view>

#include "Trash.h"

namespace dustwane {

class DirectoryAccess;

class FreedesktopTrash final : public Trash {
public:
    // The home Trash folder (it holds files/ and info/; see homeTrashFolder).
    // `access` tells which mount an entry lies on.
    explicit FreedesktopTrash(std::string trashFolder);
    FreedesktopTrash(std::string trashFolder, const DirectoryAccess& access);

    const std::string& folder() const { return folder_; }

    TrashOutcome moveToTrash(const TrashRequest& request) override;
    PutBackOutcome putBack(const TrashedItem& item) override;

private:
    std::string folder_;
    const DirectoryAccess* access_;
};

// The pieces of the on-disk format, exposed for tests.
namespace trashformat {

// Longest name the Trash uses, so that name + ".trashinfo" fits in 255 bytes.
inline constexpr std::size_t maxTrashNameBytes = 255 - 10;

// "[Trash Info]" with Path= and DeletionDate= (local time).
std::string trashInfoContents(std::string_view originalPath, std::time_t deletionTime);

// The name tried on the given attempt (0 = the item's own name), shortened at
// a UTF-8 character boundary (a byte boundary for names that are not UTF-8)
// to fit maxTrashNameBytes, keeping a short extension where there is one.
std::string trashName(std::string_view name, unsigned attempt);

}  // namespace trashformat
}  // namespace dustwane
