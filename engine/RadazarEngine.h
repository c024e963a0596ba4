#pragma once
// The standard inspection: one level deep into the four standard locations of
// the home folder, or into one chosen folder. Reads the file system only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileServices.h"
#include "RadazarModel.h"

namespace dustwane {

// The notice sentences a scan produces.
namespace notices {
std::string couldNotInspect(std::string_view path);
std::string skippedUnsafe(std::string_view path);
std::string incompleteSize(std::string_view name);
inline constexpr std::string_view tooBroad =
    "That folder is too broad to review safely. Choose a specific folder instead; nothing has "
    "been touched.";
}  // namespace notices

// Entries of DerivedData modified this recently (seconds) count as active.
inline constexpr std::int64_t recencyWindowSeconds = 604800;

struct SizeAssessment {
    std::int64_t bytes = 0;
    bool complete = false;

    bool operator==(const SizeAssessment&) const = default;
};

// The standard locations, relative to the home folder, in the order they are
// inspected. The cleanup allows moves only out of these folders.
inline constexpr std::string_view derivedDataLocation = "Library/Developer/Xcode/DerivedData";
inline constexpr std::string_view cachesLocation = "Library/Caches";
inline constexpr std::string_view downloadsLocation = "Downloads";
inline constexpr std::string_view applicationSupportLocation = "Library/Application Support";
inline constexpr std::string_view standardLocations[] = {
    derivedDataLocation, cachesLocation, downloadsLocation, applicationSupportLocation};

// Scans the standard locations (folder absent) or the chosen folder. `now`
// fixes the recency cutoff for the whole scan. Results are sorted largest
// first, equal sizes in discovery order.
ScanReport scanRadazar(const std::optional<std::string>& folder, const FileServices& files,
                       std::chrono::system_clock::time_point now);
ScanReport scanRadazar(const std::optional<std::string>& folder, const FileServices& files);

// Direct children of folder, hidden ones left out, in listing order. On
// failure appends the "Could not inspect" notice and yields nothing.
std::vector<ChildEntry> listChildren(const std::string& folder, std::vector<std::string>& notices,
                                     const FileServices& files);

// True only when every component of the standardized absolute path exists
// and none of them is a symbolic link.
bool isSafePath(const std::string& path, const FileServices& files);

// The identity of a directory or regular file, read without following a
// final link; none for anything else or when it cannot be read.
std::optional<InspectedIdentity> inspectIdentity(const std::string& path, const FileServices& files);

// A folder is measured by the space its regular files occupy on disk, a file
// by its length. Incomplete when any part could not be read.
SizeAssessment assessSize(const std::string& path, const FileServices& files);

// True when the standardized folder is one the chosen-folder scan refuses.
bool isRefusedBroadFolder(const std::string& folder, const std::string& homeFolder);

}  // namespace dustwane
