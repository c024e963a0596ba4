#pragma once
// The walk of the deep areas (a visitor of the one directory walk),
// and the lead rules applied to every regular file it meets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "DeepModel.h"
#include "DeepProgress.h"
#include "DuplicateVerification.h"
#include "LargestFolders.h"
#include "SpaceTreeBuilder.h"

namespace dustwane {

class FileServices;

inline constexpr std::int64_t leadMinimumBytes = 1'000'000;
inline constexpr std::int64_t largeFileLeadBytes = 1'000'000'000;
inline constexpr std::int64_t walkProgressInterval = 350;
inline constexpr std::size_t leadListCutAt = 601;
inline constexpr std::size_t leadListKeep = 300;
inline constexpr std::size_t publishedWalkLeads = 105;
inline constexpr std::size_t publishedRemnantLeads = 45;

extern const char* const extensionLeadReason;
extern const char* const largeFileLeadReason;

// Folders the walk examines as one entry each and never enters.
class LeftAloneFolders {
public:
    void add(std::string folder);  // standardized
    // The Trash at the top of each volume (".Trash", ".Trash-N"); without
    // `mountPoints` (no table could be read) every folder so named.
    void addVolumeTrashes(const std::vector<std::string>* mountPoints);

    bool contains(std::string_view path, std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using PathSet = std::unordered_set<std::string, Hash, std::equal_to<>>;
    PathSet folders_;
    PathSet mountPoints_;
    bool volumeTrashes_ = false;
    bool anyVolumeTrashName_ = false;
};

// What the walk applies to the areas.
struct DeepWalkRules {
    std::vector<std::string> excludedPaths;   // standardized; never entered
    std::vector<std::string> leadExtensions;  // lower case
    // Standardized; files at or below them are never leads.
    std::vector<std::string> leadlessFolders;
    LeftAloneFolders leftAlone;
    // Folders on another file system than their area's are not entered.
    bool oneFileSystem = false;
};

// Everything the walk gathers; private to one run.
struct DeepWalkState {
    std::int64_t examined = 0;
    std::int64_t skipped = 0;
    std::vector<DeepFinding> leads;  // never more than 600
    DuplicateCandidates duplicateCandidates;
    FolderTallies folderTallies;
    // Every folder walked, for the map of where the space went.
    SpaceTreeBuilder spaceTree;
    // Paths seen in a region where two areas overlap; elsewhere no path can
    // be met twice, so nothing is remembered.
    std::unordered_set<std::string> overlapSeen;
};

// Phase 1: walks the areas in order, on `diskThreads` threads. Paths of
// missing areas are passed over silently; the excluded paths are never
// entered, the left-alone folders are examined but not entered.
void walkDeepAreas(const FileServices& files, const std::vector<std::string>& areas, const DeepWalkRules& rules,
                   int diskThreads, const CancellationFlag& flag, DeepWalkState& state,
                   const std::function<void(const DeepProgress&)>& progress);

// Appends one lead for a regular file of `size` bytes (if the rules make one)
// and keeps the list below 601 entries.
void offerLead(std::vector<DeepFinding>& leads, std::string_view path, std::string_view name, std::int64_t size,
               const std::vector<std::string>& leadExtensions);

// The published list: remnant leads by folder name (at most 45), then the
// walk's leads largest first (at most 105).
std::vector<DeepFinding> assembleLeads(std::vector<DeepFinding> remnantLeads, std::vector<DeepFinding> walkLeads);

}  // namespace dustwane
