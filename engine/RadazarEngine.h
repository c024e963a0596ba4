#pragma once
// The standard inspection: one level deep into the standard locations that
// the places describe, or into one chosen folder. Reads the file system only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FileServices.h"
#include "Places.h"
#include "RadazarModel.h"
#include "SizeAssessment.h"

namespace dustwane {

// The notices a scan gives.
namespace notices {
// A folder that could not be listed: missing, or there but unreadable.
Notice couldNotInspect(std::string_view path, bool missing);
Notice skippedUnsafe(std::string_view path);
Notice incompleteSize(const ItemName& name);
Notice refusedFolder(const RefusedFolder& folder);
inline const Notice tooBroad{.kind = Notice::Kind::tooBroad};
}  // namespace notices

// Candidates judged by their dates count as active when modified this
// recently (seconds).
inline constexpr std::int64_t recencyWindowSeconds = 604800;

// Scans the standard locations of `places` (folder absent) or the chosen
// folder. The home folder is resolved to its real path once, at the start.
// `now` fixes the recency cutoff for the whole scan; the sizes are assessed
// on `diskThreads` threads. Results are sorted largest first, equal sizes in
// discovery order.
//
// A standard scan then searches the home folder for build products, when
// the places describe such a search; `placesDone` (when given) first gets
// the report of the standard locations alone, sorted, on the scan's own
// thread. The report returned holds both.
ScanReport scanRadazar(const std::optional<std::string>& folder, const Places& places, const FileServices& files,
                       std::chrono::system_clock::time_point now, int diskThreads,
                       const std::function<void(const ScanReport&)>& placesDone = {});
ScanReport scanRadazar(const std::optional<std::string>& folder, const Places& places, const FileServices& files,
                       int diskThreads);

// Direct children of folder, hidden ones left out, in listing order. On
// failure appends the notice of a folder that does not exist or of one that
// cannot be read, and yields nothing.
std::vector<ChildEntry> listChildren(const std::string& folder, std::vector<Notice>& notices,
                                     const FileServices& files);

// The folders whose direct children a standard scan of `places` inspects,
// standardized: the cleanup moves items out of these alone.
std::set<std::string> inspectedParents(const Places& places, const PlaceFolders& folders, const FileServices& files);

// The folder a chosen-folder scan inspects: standardized, and below the
// home folder's real path when it was chosen below the home folder.
std::string chosenFolderPath(const std::string& folder, const PlaceFolders& folders);

// True only when every component of the standardized absolute path exists
// and none of them is a symbolic link.
bool isSafePath(const std::string& path, const FileServices& files);

// The identity of a directory or regular file, read without following a
// final link; none for anything else or when it cannot be read.
std::optional<InspectedIdentity> inspectIdentity(const std::string& path, const FileServices& files);

// True when the standardized folder is one of the refused broad folders.
bool isRefusedBroadFolder(const std::string& folder, const std::vector<std::string>& tooBroad);

}  // namespace dustwane
