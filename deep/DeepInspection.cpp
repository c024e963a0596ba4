/*
 * Runs a deep inspection and hands one result to the sink. It resolves the home and the areas,
 * then builds the walk rules, including the folders to leave alone, which come partly from the
 * mount table. Next it walks the areas, verifies duplicate candidates, looks for remnants and
 * checks system clutter, in that order. Each stage after the walk is skipped once a stop is
 * requested. The walk state's skipped count is shared with later stages, and the result is always
 * assembled and delivered, even when cancelled.
 */
#include "DeepInspection.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "DeepWalk.h"
#include "DuplicateVerification.h"
#include "FileServices.h"
#include "HomeFolder.h"
#include "InfoDictionaryReader.h"
#include "KernelRelease.h"
#include "LargestFolders.h"
#include "Paths.h"
#include "RemnantDetection.h"
#include "SystemGroup.h"

namespace dustwane {

namespace {

// Places below a folder the environment named that fails the home's test
// are left out.
std::vector<std::string> pathsOf(const std::vector<PlacePath>& places, const PlaceFolders& folders,
                                 const FileServices& files) {
    // Places whose confined path comes back empty are dropped, and the rest keep their order.
    std::vector<std::string> paths;
    for (const PlacePath& place : places)
        if (std::optional<std::string> found = folders.confinedPath(place, files)) paths.push_back(std::move(*found));
    return paths;
}

// The mount table when the places need it: the configuration's, or the
// system's read once.
std::optional<std::vector<mounts::MountEntry>> mountTable(const DeepConfiguration& configuration) {
    const DeepPlaces& places = configuration.places.deep;
    // No mount-based option is on, so the system's table is never read.
    if (!places.leavesVolumeTrashes && !places.leavesNetworkFuseAndImageMounts && !places.system) return {};
    // A table given in the configuration takes precedence over reading the system's.
    return configuration.mounts ? configuration.mounts : mounts::readMounts();
}

// What the walk leaves alone. A mount point below the home's real path is
// also named below the home as the walk spells it.
LeftAloneFolders leftAloneFolders(const DeepConfiguration& configuration, const PlaceFolders& folders,
                                  const FileServices& files,
                                  const std::optional<std::vector<mounts::MountEntry>>& table) {
    const DeepPlaces& places = configuration.places.deep;
    LeftAloneFolders leftAlone;
    for (const std::string& folder : pathsOf(places.leftAloneFolders, folders, files))
        leftAlone.add(paths::standardize(folder));
    // With both mount options off, only the configured folders are left alone.
    if (!places.leavesVolumeTrashes && !places.leavesNetworkFuseAndImageMounts) return leftAlone;

    const std::string spelledHome = paths::standardize(folders.home);
    const std::string& realHome = folders.realHome;
    std::vector<std::string> points;
    for (const mounts::MountEntry& mount : table.value_or(std::vector<mounts::MountEntry>{})) {
        std::vector<std::string> spellings{paths::standardize(mount.point)};
        // For example, with the home spelled /home/u but really at /data/u, a mount at /data/u/net
        // is also recorded as /home/u/net.
        if (realHome != spelledHome) spellings.push_back(paths::rebased(mount.point, realHome, spelledHome));
        for (std::string& point : spellings) {
            if (places.leavesNetworkFuseAndImageMounts && mounts::isNetworkFuseOrImage(mount)) leftAlone.add(point);
            // Every spelling goes into points whether or not it was left alone, so the volume
            // trash step sees all mount points.
            points.push_back(std::move(point));
        }
    }
    // Null rather than an empty list when no table exists, so addVolumeTrashes can tell a missing
    // table from one with no mounts.
    if (places.leavesVolumeTrashes) leftAlone.addVolumeTrashes(table ? &points : nullptr);
    return leftAlone;
}

}  // namespace

std::string resolvedHomeFolder(const DeepConfiguration& configuration) {
    // A configured home wins, otherwise the user's home is used, and an empty lookup falls back to
    // "/".
    if (!configuration.homeFolder.empty()) return configuration.homeFolder;
    std::string home = userHomeFolder();
    return home.empty() ? std::string("/") : home;
}

std::vector<std::string> walkedAreas(const DeepConfiguration& configuration) {
    if (!configuration.areas.empty()) return configuration.areas;
    // Without file services the places cannot be resolved, so no areas are reported.
    if (!configuration.files) return {};
    const PlaceFolders folders =
        resolvePlaceFolders(configuration.places, resolvedHomeFolder(configuration), *configuration.files);
    return pathsOf(configuration.places.deep.areas, folders, *configuration.files);
}

void runDeepInspection(const DeepConfiguration& configuration, const CancellationFlag& flag, const DeepSink& sink) {
    const std::string home = resolvedHomeFolder(configuration);
    const DeepPlaces& places = configuration.places.deep;
    const std::shared_ptr<const InfoDictionaryReader> reader = configuration.infoReader;
    const std::shared_ptr<const FileServices> files = configuration.files;
    // Checked before anything is resolved or walked, so a missing service fails without side
    // effects.
    if (!reader || !files) throw std::invalid_argument("a deep inspection needs its file services and bundle reader");
    const PlaceFolders folders = resolvePlaceFolders(configuration.places, home, *files);
    const std::vector<std::string> areas =
        configuration.areas.empty() ? pathsOf(places.areas, folders, *files) : configuration.areas;

    DeepWalkRules rules;
    // Excluded paths set in the configuration, even an empty list, replace the profile's list.
    for (const auto& path : configuration.excludedPaths.value_or(places.excludedPaths))
        rules.excludedPaths.push_back(paths::standardizeFolder(path));
    rules.leadExtensions = places.leadExtensions;
    for (const std::string& folder : folders.paths(places.leadlessFolders))
        rules.leadlessFolders.push_back(paths::standardize(folder));
    const std::optional<std::vector<mounts::MountEntry>> table = mountTable(configuration);
    rules.leftAlone = leftAloneFolders(configuration, folders, *files, table);
    rules.oneFileSystem = configuration.oneFileSystem;

    RemnantSources remnantSources;
    remnantSources.candidateFolders = pathsOf(places.remnantFolders, folders, *files);
    // With chosen areas, remnant folders not at or under any area are dropped, so the remnant
    // search stays inside what was chosen.
    if (configuration.chosenAreas)
        std::erase_if(remnantSources.candidateFolders, [&areas](const std::string& folder) {
            return std::none_of(areas.begin(), areas.end(),
                                [&folder](const std::string& area) { return paths::isAtOrUnder(folder, area); });
        });
    // Configured application folders are used only when the list is not empty.
    remnantSources.applicationFolders = configuration.applicationFolders.empty()
                                            ? pathsOf(places.applicationFolders, folders, *files)
                                            : configuration.applicationFolders;
    remnantSources.programNames = installedNameSources(places.installedNames, folders, *files);
    remnantSources.protectedNames = places.protectedNames;
    remnantSources.protectedPrefixes = places.protectedPrefixes;
    remnantSources.reason = configuration.places.words.remnantReason;

    // 1. The walk of the areas, in order.
    DeepWalkState state;
    walkDeepAreas(*files, areas, rules, configuration.diskThreads, flag, state, sink.walkProgress);
    // The tree is taken out of the state right after the walk; later stages use only the
    // candidates, leads, tallies and counts.
    auto spaceTree = std::make_shared<const SpaceTree>(state.spaceTree.take());

    // 2. Duplicate verification, unless a stop was requested.
    DuplicateVerificationOutcome duplicates;
    if (!flag.isStopped()) {
        // state.skipped is passed in, so skips during verification add to the count reported at
        // the end.
        duplicates = verifyDuplicates(state.duplicateCandidates, configuration.diskThreads, flag, state.skipped,
                                      DuplicateProgress{sink.verificationStarted, sink.verificationProgress});
    }

    // 3. Remnants among the folders of the remnant sources, unless a stop
    // was requested.
    std::vector<DeepFinding> remnants;
    if (!flag.isStopped())
        remnants = findRemnantLeads(*files, remnantSources, *reader, configuration.diskThreads, flag, state.skipped);

    // 4. What the system keeps, where the profile has that group, unless a
    // stop was requested. Each source's place is reported as it starts.
    DeepResult result;
    // The system group never runs when areas were chosen.
    if (places.system && !configuration.chosenAreas && !flag.isStopped()) {
        const SystemSources sources =
            systemSources(*places.system, folders, *files, configuration.kernelRelease.value_or(runningKernelRelease()),
                          table.value_or(std::vector<mounts::MountEntry>{}), ::geteuid());
        result.system = findSystemClutter(sources, *files, flag, [&](const std::string& place) {
            // Progress reuses the walk's counts, with the system place as the current place.
            if (sink.walkProgress) sink.walkProgress(DeepProgress{state.examined, state.skipped, place});
        });
    }

    // 5. Assembly, always.
    result.storageFolders = state.folderTallies.assemble();
    result.spaceTree = std::move(spaceTree);
    result.candidates = assembleLeads(std::move(remnants), std::move(state.leads));
    result.duplicateGroups = std::move(duplicates.groups);
    result.duplicatesChecked = duplicates.attempted;
    result.examined = state.examined;
    result.skipped = state.skipped;
    // Read at assembly time, so a stop during any stage, the system one included, marks the result
    // cancelled.
    result.cancelled = flag.isStopped();

    // 6. One hand-over, always.
    if (sink.finished) sink.finished(std::move(result));
}

}  // namespace dustwane
