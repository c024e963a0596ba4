#pragma once
// runDeepInspection: the read-only background run (walk, duplicate proof,
// remnant matching, largest folders). Plain C++ over POSIX calls; it reports
// through a sink so that it knows nothing of the store or of threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeepModel.h"

namespace dustwane {

class FileServices;
class InfoDictionaryReader;

struct DeepConfiguration {
    // Empty home means $HOME at run time.
    std::string homeFolder;
    // Empty means the six real areas: home, /Applications, /Library,
    // /Users/Shared, /usr/local, /opt.
    std::vector<std::string> areas;
    // Empty means "/Applications" and the home folder's "Applications".
    std::vector<std::string> applicationFolders;
    // Absent means the real excluded system paths (/System, /dev, /proc, …).
    std::optional<std::vector<std::string>> excludedPaths;
    std::shared_ptr<const InfoDictionaryReader> infoReader;  // null: the bundled reader
    std::shared_ptr<const FileServices> files;  // null: the POSIX file services

    static std::vector<std::string> defaultAreas(const std::string& home);
    static std::vector<std::string> defaultApplicationFolders(const std::string& home);
};

struct DeepProgress {
    std::int64_t examined = 0;
    std::int64_t skipped = 0;
    std::string area;
};

struct DeepResult {
    std::int64_t examined = 0;
    std::int64_t skipped = 0;
    std::vector<DeepFinding> candidates;  // remnant leads first
    std::vector<DeepDuplicateGroup> duplicateGroups;
    std::vector<DeepStorageFolder> storageFolders;
    std::int64_t duplicatesChecked = 0;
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

void runDeepInspection(const DeepConfiguration& configuration, const CancellationFlag& flag,
                       const DeepSink& sink);

}  // namespace dustwane
