#pragma once
// How the system group reads and sizes the system's places: allocated
// blocks (st_blocks × 512, as du and journalctl count), each file with
// several links counted once in the whole group, links never followed, no
// mount crossed, and a place that exists but refuses to be read told apart
// from one that is not there.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "DeepModel.h"
#include "FileServices.h"
#include "SystemClutter.h"
#include "UniqueFd.h"

namespace dustwane {

// Entries a one-level listing reads at most.
inline constexpr std::size_t systemListingMaxEntries = 100'000;

// The allocated bytes of a status (0 when the system does not say).
std::int64_t allocatedBytes(const struct stat& status);

// The group's one record of files with several links that were counted.
class SystemTally {
public:
    // The allocated bytes of the entry, or 0 when it is a file with several
    // links counted before.
    std::int64_t claim(std::uint64_t device, std::uint64_t inode, std::uint64_t links, std::int64_t allocated);
    std::int64_t claim(const struct stat& status);
    std::int64_t claim(const FileStatus& status);

private:
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& key) const {
            return std::hash<std::uint64_t>{}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };
    std::unordered_set<std::pair<std::uint64_t, std::uint64_t>, KeyHash> counted_;
};

// What the group learns of the places' readability, and the stop request.
struct SystemReading {
    const FileServices& files;
    const CancellationFlag& flag;
    SystemTally tally;
    std::vector<SystemUnreadable> unreadable;

    // Records a place that refused to be read (each path once).
    void refused(SystemFindingKind kind, const std::string& path);
    bool stopped() const { return flag.isStopped(); }
};

// Whether an errno value means "not without administrator rights".
bool isPermissionError(int error);

enum class PlaceOpening { opened, absent, refused };

// Opens the folder at `path` (a link in the path as given is followed, as a
// walk's root's is). Absent covers a missing path and one that is no folder.
PlaceOpening openPlace(const std::string& path, UniqueFd& folder);
// Opens the subfolder `name` of an open folder, never through a link.
PlaceOpening openChild(int folder, std::string_view name, UniqueFd& child);

// Each entry of an open folder ("." and ".." left out) with its status, a
// link not followed, at most systemListingMaxEntries; entries whose status
// cannot be read are passed over. False (with the errno value) when the
// folder cannot be listed. The visitor returns false to stop.
using EntryVisitor = std::function<bool(std::string_view name, const struct stat& status)>;
bool listEntries(int folder, const EntryVisitor& visit, int* error = nullptr);

struct TreeSize {
    std::int64_t bytes = 0;
    std::int64_t files = 0;
    bool partial = false;  // something below could not be read
    bool refused = false;  // … because of permissions
};

// Visits the folder at `path` and everything below it, links never
// followed; nothing on another device than the folder's own is visited.
// The result carries whether something could not be read.
using TreeVisitor = std::function<void(const FileStatus& status)>;
TreeSize walkTree(SystemReading& reading, const std::string& path, const TreeVisitor& visit);

// The same tree's bytes and files, counted through the tally.
TreeSize sizeTree(SystemReading& reading, const std::string& path);

// A place's tree sized through the tally; nothing when the place is not
// there. A place that refuses, wholly or in part, is recorded under `kind`.
std::optional<TreeSize> sizePlace(SystemReading& reading, SystemFindingKind kind, const std::string& place);

// The regular files directly in a place that `accepts` (by name and
// status), each an item with its path and bytes counted through the tally.
// Nothing when the place is not there; a place that refuses is recorded
// under `kind`.
using FileFilter = std::function<bool(std::string_view name, const struct stat& status)>;
std::optional<std::vector<SystemFindingItem>> filesIn(SystemReading& reading, const std::string& place,
                                                      SystemFindingKind kind, const FileFilter& accepts);

// A finding of `items` (largest first), their bytes added; nothing when
// there are none.
std::optional<SystemFinding> findingOf(SystemFindingKind kind, SystemReason reason, std::string place,
                                       std::vector<SystemFindingItem> items);

}  // namespace dustwane
