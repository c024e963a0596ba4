// The Trash folders' sizes: what was moved there still takes its space until
// the Trash is emptied. The home Trash and each volume's, each once.
#include <set>

#include "ByteSums.h"
#include "SystemFinders.h"

namespace dustwane {

// Only Trash folders whose "files" subfolder lists at least one entry are kept. Each is sized
// whole, including everything beside "files".
std::optional<SystemFinding> findTrashes(SystemReading& reading, const std::string& homeTrash,
                                         const std::vector<std::string>& volumeTrashes) {
    std::vector<std::string> folders{homeTrash};
    folders.insert(folders.end(), volumeTrashes.begin(), volumeTrashes.end());
    // Device and inode pairs ensure that a Trash reached by two paths is counted once, under the
    // first path; the home Trash comes first.
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<SystemFindingItem> items;
    std::int64_t entries = 0;
    bool partial = false;
    for (const std::string& folder : folders) {
        UniqueFd trash;
        const PlaceOpening opening = openPlace(folder, trash);
        if (opening == PlaceOpening::refused) reading.refused(SystemFindingKind::trash, folder);
        if (opening != PlaceOpening::opened) continue;
        struct stat status {};
        if (::fstat(trash.get(), &status) != 0 || !seen.emplace(status.st_dev, status.st_ino).second) continue;
        std::int64_t trashed = 0;
        UniqueFd files;
        // If "files" cannot be opened, trashed stays 0 and the Trash is skipped.
        if (openChild(trash.get(), "files", files) == PlaceOpening::opened)
            listEntries(files.get(), [&](std::string_view, const struct stat&) {
                ++trashed;
                return true;
            });
        if (trashed == 0) continue;  // an empty Trash holds nothing to reclaim
        const TreeSize size = sizeTree(reading, folder);
        partial = partial || size.partial;
        entries += trashed;
        items.push_back(SystemFindingItem{folder, folder, size.bytes});
    }
    if (items.empty()) return std::nullopt;
    // The place is the first kept Trash, which is the home Trash whenever it holds something.
    const std::string place = items.front().path;
    auto finding = findingOf(SystemFindingKind::trash, SystemReason::trashedItems, place, std::move(items));
    // The count is the number of trashed entries over all Trashes, not the number of Trashes.
    finding->count = entries;
    finding->partial = partial;
    finding->commands = {ShellCommand{false, {"gio", "trash", "--empty"}}};
    return finding;
}

}  // namespace dustwane
