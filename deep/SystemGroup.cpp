/*
 * Resolves the profile's places to paths, then runs every system finder in a fixed order over one
 * shared SystemReading. That reading's tally and refused list therefore span all sources.
 * systemSources must come first, and findSystemClutter only reads the paths it is handed, where an
 * empty path means missing. Items inside each finding and the findings themselves come out largest
 * first. totalBytes sums the findings with saturation.
 */
#include "SystemGroup.h"

#include <sys/stat.h>

#include <algorithm>

#include "ByteSums.h"
#include "FlatpakRuntimes.h"
#include "Paths.h"

namespace dustwane {
// These paths are candidates only: apart from the shared .Trash folder, nothing is checked for
// existence here.
std::vector<std::string> volumeTrashFolders(const std::vector<mounts::MountEntry>& table, uid_t user) {
    const std::string uid = std::to_string(user);
    std::vector<std::string> folders;
    for (const mounts::MountEntry& mount : table) {
        if (mounts::isNetworkFuseOrImage(mount)) continue;
        const std::string shared = paths::append(mount.point, ".Trash");
        struct stat status {};
        // lstat does not follow links, so a .Trash that is a link, or a folder without the sticky
        // bit, gives no shared form. For uid 1000 on a qualifying /media/disk, the result holds
        // /media/disk/.Trash/1000 and /media/disk/.Trash-1000.
        if (::lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX))
            folders.push_back(paths::append(shared, uid));
        // The per-user .Trash-uid form is offered for every mount kept, whether or not the shared
        // folder qualified.
        folders.push_back(paths::append(mount.point, ".Trash-" + uid));
    }
    return folders;
}

namespace {

// A place below a folder the environment named and refused is absent (an
// empty path, which every finder reads as missing).
struct PlacePaths {
    const PlaceFolders& folders;
    const FileServices& files;

    // When confinedPath yields nothing, the empty string stands in for the place, and every finder
    // treats it as absent.
    std::string path(const PlacePath& place) const { return folders.confinedPath(place, files).value_or(""); }
    std::vector<std::string> paths(const std::vector<PlacePath>& places) const {
        std::vector<std::string> found;
        for (const PlacePath& place : places)
            if (std::optional<std::string> one = folders.confinedPath(place, files)) found.push_back(std::move(*one));
        return found;
    }
};

}  // namespace

SystemSources systemSources(const SystemPlaces& places, const PlaceFolders& placeFolders, const FileServices& files,
                            std::string kernelRelease, const std::vector<mounts::MountEntry>& table, uid_t user) {
    const PlacePaths folders{placeFolders, files};
    SystemSources sources;
    sources.flatpakSystem = folders.path(places.flatpakSystem);
    sources.flatpakUser = folders.path(places.flatpakUser);
    sources.snapRevisions = folders.path(places.snapRevisions);
    sources.snapMounts = folders.paths(places.snapMounts);
    sources.snapUserData = folders.path(places.snapUserData);
    sources.aptArchives = folders.path(places.aptArchives);
    sources.dnfCaches = folders.paths(places.dnfCaches);
    sources.journal = JournalPlaces{folders.path(places.journal), folders.paths(places.journalSettings),
                                    folders.paths(places.journalDropIns)};
    sources.logs = folders.path(places.logs);
    sources.coreDumps = folders.path(places.coreDumps);
    sources.crashReports = folders.path(places.crashReports);
    sources.kernels =
        KernelPlaces{folders.path(places.boot), folders.paths(places.kernelModules), folders.path(places.packageStatus),
                     folders.path(places.aptExtendedStates), std::move(kernelRelease)};
    sources.dockerStorage = folders.path(places.dockerStorage);
    sources.podmanStorage = folders.path(places.podmanStorage);
    sources.podmanUserStorage = folders.path(places.podmanUserStorage);
    sources.homeTrash = folders.path(places.homeTrash);
    // Volume Trash folders come from the mount table, not the profile, so they do not pass through
    // confinedPath.
    sources.volumeTrashes = volumeTrashFolders(table, user);
    sources.user = user;
    return sources;
}

SystemClutter findSystemClutter(const SystemSources& sources, const FileServices& files, const CancellationFlag& flag,
                                const std::function<void(const std::string& place)>& entering) {
    // All finders share one reading. A file hard-linked into two places counts only for the first
    // finder that claims it, and refusals collect in order.
    SystemReading reading{files, flag, {}, {}};
    SystemClutter clutter;
    // Once the flag stops, run skips every later finder. Otherwise it announces the place, and a
    // finder that answers nothing adds no finding. An empty place still runs its finder, which
    // reads it as missing.
    const auto run = [&](const std::string& place, const auto& find) {
        if (flag.isStopped()) return;
        if (entering) entering(place);
        if (std::optional<SystemFinding> finding = find()) clutter.findings.push_back(std::move(*finding));
    };
    // The system installation is searched with the user installation's path also passed; the user
    // installation is searched with an empty second path.
    run(sources.flatpakSystem,
        [&] { return findUnusedFlatpakRuntimes(reading, sources.flatpakSystem, sources.flatpakUser, true); });
    run(sources.flatpakUser, [&] { return findUnusedFlatpakRuntimes(reading, sources.flatpakUser, {}, false); });
    run(sources.snapRevisions, [&] {
        return findDisabledSnapRevisions(reading, sources.snapRevisions, sources.snapMounts, sources.snapUserData);
    });
    run(sources.aptArchives, [&] { return findAptCache(reading, sources.aptArchives); });
    // dnf has several cache folders. The first one names the step for `entering`, or "" when there
    // are none.
    run(sources.dnfCaches.empty() ? std::string() : sources.dnfCaches.front(),
        [&] { return findDnfCache(reading, sources.dnfCaches); });
    run(sources.journal.folder, [&] { return findJournalBeyondLimit(reading, sources.journal); });
    // The journal folder is passed so the log search skips it and the journal's bytes are not
    // counted under rotated logs too.
    run(sources.logs, [&] { return findRotatedLogs(reading, sources.logs, sources.journal.folder); });
    run(sources.coreDumps, [&] { return findCoreDumps(reading, sources.coreDumps); });
    run(sources.crashReports, [&] { return findCrashReports(reading, sources.crashReports, sources.user); });
    run(sources.kernels.boot, [&] { return findOldKernels(reading, sources.kernels); });
    run(sources.dockerStorage,
        [&] { return findContainerStorage(reading, SystemFindingKind::dockerStorage, sources.dockerStorage); });
    run(sources.podmanStorage,
        [&] { return findContainerStorage(reading, SystemFindingKind::podmanStorage, sources.podmanStorage); });
    run(sources.podmanUserStorage,
        [&] { return findContainerStorage(reading, SystemFindingKind::podmanUserStorage, sources.podmanUserStorage); });
    run(sources.homeTrash, [&] { return findTrashes(reading, sources.homeTrash, sources.volumeTrashes); });

    // Stable sorting keeps the finders' own order among equal sizes: first the items inside each
    // finding, then the findings.
    for (SystemFinding& finding : clutter.findings)
        std::stable_sort(finding.items.begin(), finding.items.end(),
                         [](const SystemFindingItem& a, const SystemFindingItem& b) { return a.bytes > b.bytes; });
    std::stable_sort(clutter.findings.begin(), clutter.findings.end(),
                     [](const SystemFinding& a, const SystemFinding& b) { return a.bytes > b.bytes; });
    // Refusals are moved out only after every finder has run, since each one may add to them.
    clutter.unreadable = std::move(reading.unreadable);
    return clutter;
}

std::int64_t totalBytes(const SystemClutter& clutter) {
    std::int64_t total = 0;
    // saturatingAdd keeps the total from overflowing when the findings are large.
    for (const SystemFinding& finding : clutter.findings) total = saturatingAdd(total, finding.bytes);
    return total;
}

}  // namespace dustwane
