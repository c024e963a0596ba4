// Packages the package manager downloaded and keeps after installing them:
// apt's archives (its partial/ downloads are its own business) and dnf's
// caches, which hold repository metadata beside the packages.
#include "ByteSums.h"
#include "Paths.h"
#include "SystemFinders.h"

namespace dustwane {

std::optional<SystemFinding> findAptCache(SystemReading& reading, const std::string& archives) {
    auto items = filesIn(reading, archives, SystemFindingKind::aptCache,
                         [](std::string_view name, const struct stat&) { return paths::hasExtension(name, "deb"); });
    if (!items) return std::nullopt;
    auto finding =
        findingOf(SystemFindingKind::aptCache, SystemReason::downloadedPackages, archives, std::move(*items));
    // The command is set only when there is a finding.
    if (finding) finding->commands = {ShellCommand{true, {"apt-get", "clean"}}};
    return finding;
}

std::optional<SystemFinding> findDnfCache(SystemReading& reading, const std::vector<std::string>& caches) {
    std::vector<SystemFindingItem> items;
    std::int64_t packages = 0;
    bool partial = false;
    for (const std::string& cache : caches) {
        const std::optional<TreeSize> size = sizePlace(reading, SystemFindingKind::dnfCache, cache);
        // Caches that give no size or an empty one are skipped; a partly read size still counts
        // and marks the finding partial.
        if (!size || size->bytes <= 0) continue;
        partial = partial || size->partial;
        items.push_back(SystemFindingItem{cache, cache, size->bytes});
        // The count is the files in the cache trees, which include repository metadata as well as
        // packages.
        packages += size->files;
    }
    if (items.empty()) return std::nullopt;
    // The finding's place is the first cache that had bytes.
    const std::string place = items.front().path;
    auto finding = findingOf(SystemFindingKind::dnfCache, SystemReason::downloadedPackages, place, std::move(items));
    finding->count = packages;
    finding->partial = partial;
    finding->commands = {ShellCommand{true, {"dnf", "clean", "all"}}};
    return finding;
}

}  // namespace dustwane
