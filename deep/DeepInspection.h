#pragma once
// runDeepInspection: the read-only background run (walk, duplicate proof,
// remnant matching, largest folders, what the system keeps). Plain C++ over POSIX calls; it reports
// through a sink so that it knows nothing of the store or of threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeepModel.h"
#include "DeepProgress.h"
#include "MountTable.h"
#include "Places.h"
#include "SpaceTree.h"
#include "SystemClutter.h"

namespace dustwane {

class FileServices;
class InfoDictionaryReader;

struct DeepConfiguration {
    // Where the run looks: the areas, excluded paths and remnant sources of
    // the places' deep part, unless the fields below say otherwise.
    Places places;
    // Empty home means $HOME at run time.
    std::string homeFolder;
    // Empty means the places' areas.
    std::vector<std::string> areas;
    // The areas are a folder or disk the user chose: what the system keeps
    // is left out, and leftovers are looked for only within the areas.
    bool chosenAreas = false;
    // Empty means the places' application folders.
    std::vector<std::string> applicationFolders;
    // Folders on another file system than their area's are counted as one
    // entry each and not entered.
    bool oneFileSystem = false;
    // Absent means the places' excluded paths.
    std::optional<std::vector<std::string>> excludedPaths;
    // Required: a run without them throws before it reads anything.
    std::shared_ptr<const InfoDictionaryReader> infoReader;
    std::shared_ptr<const FileServices> files;
    // The mounts the walk may have to leave alone; absent means the system's
    // mount table, read at the start of the run.
    std::optional<std::vector<mounts::MountEntry>> mounts;
    // The running kernel's release; absent means the system's (uname).
    std::optional<std::string> kernelRelease;
    // The threads the run reads the disk on, in its walks and in the
    // duplicate proof's hashing: 1 or 2.
    int diskThreads = 2;
};

struct DeepResult {
    std::int64_t examined = 0;
    std::int64_t skipped = 0;
    std::vector<DeepFinding> candidates;  // remnant leads first
    std::vector<DeepDuplicateGroup> duplicateGroups;
    std::vector<DeepStorageFolder> storageFolders;
    std::int64_t duplicatesChecked = 0;
    // What the system keeps, where the profile has that group and the run
    // was not stopped before it.
    std::optional<SystemClutter> system;
    // Every folder walked, partial when the run was stopped during the walk.
    std::shared_ptr<const SpaceTree> spaceTree;
    bool cancelled = false;
};

// Called on the run's thread, in order; the store forwards each to the main
// thread. Any member may be empty.
struct DeepSink {
    std::function<void(const DeepProgress&)> walkProgress;
    std::function<void(std::int64_t phaseTotal)> verificationStarted;
    std::function<void(std::int64_t checked)> verificationProgress;
    std::function<void(DeepResult&&)> finished;
};

// The home folder a configuration names (userHomeFolder when it names none).
std::string resolvedHomeFolder(const DeepConfiguration& configuration);

// The areas a run of `configuration` walks, in order (those of its places
// unless it names its own).
std::vector<std::string> walkedAreas(const DeepConfiguration& configuration);

void runDeepInspection(const DeepConfiguration& configuration, const CancellationFlag& flag, const DeepSink& sink);

}  // namespace dustwane
