#include "DeepInspection.h"

#include "DeepWalk.h"
#include "DuplicateVerification.h"
#include "FileServices.h"
#include "HomeFolder.h"
#include "InfoDictionaryReader.h"
#include "LargestFolders.h"
#include "RemnantDetection.h"

namespace dustwane {

namespace {

std::vector<std::string> pathsOf(const std::vector<PlacePath>& places, const PlaceFolders& folders) {
    std::vector<std::string> paths;
    for (const PlacePath& place : places) paths.push_back(folders.path(place));
    return paths;
}

}  // namespace

std::string resolvedHomeFolder(const DeepConfiguration& configuration) {
    if (!configuration.homeFolder.empty()) return configuration.homeFolder;
    std::string home = userHomeFolder();
    return home.empty() ? std::string("/") : home;
}

void runDeepInspection(const DeepConfiguration& configuration, const CancellationFlag& flag, const DeepSink& sink) {
    const std::string home = resolvedHomeFolder(configuration);
    const DeepPlaces& places = configuration.places.deep;
    const PlaceFolders folders = resolvePlaceFolders(configuration.places, home, home);
    const std::vector<std::string> areas =
        configuration.areas.empty() ? pathsOf(places.areas, folders) : configuration.areas;
    const std::vector<std::string> applicationFolders = configuration.applicationFolders.empty()
                                                            ? pathsOf(places.applicationFolders, folders)
                                                            : configuration.applicationFolders;
    std::vector<std::string> excluded;
    for (const auto& path : configuration.excludedPaths.value_or(places.excludedPaths))
        excluded.push_back(standardizedPath(path));
    std::shared_ptr<const InfoDictionaryReader> reader = configuration.infoReader;
    if (!reader) reader = std::make_shared<BoundedPlistReader>();
    std::shared_ptr<const FileServices> files = configuration.files;
    if (!files) files = std::make_shared<PosixFileServices>();

    // 1. The walk of the areas, in order.
    DeepWalkState state;
    walkDeepAreas(*files, areas, excluded, flag, state, sink.walkProgress);

    // 2. Duplicate verification, unless a stop was requested.
    DuplicateVerificationOutcome duplicates;
    if (!flag.isStopped()) {
        duplicates = verifyDuplicates(state.duplicateCandidates, flag, state.skipped,
                                      DuplicateProgress{sink.verificationStarted, sink.verificationProgress});
    }

    // 3. Remnants among the folders of the remnant source, unless a stop was
    // requested.
    std::vector<DeepFinding> remnants;
    if (!flag.isStopped())
        remnants = findRemnantLeads(*files, folders.path(places.remnantFolder), applicationFolders, *reader,
                                    flag, state.skipped);

    // 4. Assembly, always.
    DeepResult result;
    result.storageFolders = state.folderTallies.assemble();
    result.candidates = assembleLeads(std::move(remnants), std::move(state.leads));
    result.duplicateGroups = std::move(duplicates.groups);
    result.duplicatesChecked = duplicates.attempted;
    result.examined = state.examined;
    result.skipped = state.skipped;
    result.cancelled = flag.isStopped();

    // 5. One hand-over, always.
    if (sink.finished) sink.finished(std::move(result));
}

}  // namespace dustwane
