/*
 * Gives each finding its kind, caution and report group from its two flags and its file name's
 * extension, and arranges findings into groups for the screens. groupFindings buckets findings by
 * group(), sorts each bucket by size, totals it, then orders the buckets by total.
 * CancellationFlag is the stop flag shared between the main thread and a running inspection,
 * guarded by a mutex.
 */
#include "DeepModel.h"

#include <algorithm>

#include "ByteSums.h"
#include "Paths.h"

namespace dustwane {

namespace {

// The report tells a lead's kind by the extension rule the walk found it by.
constexpr std::string_view archiveExtensions[] = {"zip", "iso"};
constexpr std::string_view temporaryExtensions[] = {"tmp"};
constexpr std::string_view logExtensions[] = {"log"};
constexpr std::string_view backupExtensions[] = {"bak", "old"};

// caution() and group() both use this test, so a .log or .tmp file that is not a remnant or
// informational is always possiblyDisposable and in logsAndTemporary together.
bool isLogOrTemporary(std::string_view url) {
    const std::string name = paths::lastComponent(url);
    return paths::hasAnyExtension(name, logExtensions) || paths::hasAnyExtension(name, temporaryExtensions);
}

}  // namespace

// The order of the checks decides the kind: the remnant flag beats any name, and the installer
// extensions in `words` are tried before archive, so an extension in both lists reads as an
// installer. A name matching no list is large.
DeepFinding::Kind DeepFinding::kind(const PlaceWords& words) const {
    if (isPossibleRemnant) return Kind::leftover;
    const std::string name = paths::lastComponent(url);
    if (paths::hasAnyExtension(name, words.installerExtensions)) return Kind::installer;
    if (paths::hasAnyExtension(name, archiveExtensions)) return Kind::archive;
    if (paths::hasAnyExtension(name, temporaryExtensions)) return Kind::temporary;
    if (paths::hasAnyExtension(name, logExtensions)) return Kind::log;
    if (paths::hasAnyExtension(name, backupExtensions)) return Kind::backup;
    return Kind::large;
}

// isInformational is checked before the extension, so an informational lead named x.log reads
// informationOnly, not possiblyDisposable.
DeepFinding::Caution DeepFinding::caution() const {
    if (isPossibleRemnant) return Caution::reviewCarefully;
    if (isInformational) return Caution::informationOnly;
    if (isLogOrTemporary(url)) return Caution::possiblyDisposable;
    return Caution::reviewCarefully;
}

// Installer, archive, backup and plain non-informational leads all share installersAndArchives.
DeepFinding::Group DeepFinding::group() const {
    if (isPossibleRemnant) return Group::leftovers;
    if (isInformational) return Group::largeFiles;
    if (isLogOrTemporary(url)) return Group::logsAndTemporary;
    return Group::installersAndArchives;
}

// The mutex keeps a stop asked for on the main thread from racing with the worker's reads of the
// flag.
void CancellationFlag::requestStop() {
    std::lock_guard guard(lock_);
    stopped_ = true;
}

bool CancellationFlag::isStopped() const {
    std::lock_guard guard(lock_);
    return stopped_;
}

std::int64_t carefulReviewCount(const std::vector<DeepFinding>& findings) {
    return std::count_if(findings.begin(), findings.end(), [](const DeepFinding& finding) {
        return finding.caution() == DeepFindingCaution::reviewCarefully;
    });
}

std::vector<DeepFindingGroup> groupFindings(const std::vector<DeepFinding>& candidates) {
    // Groups appear in the order their first finding does; the final sort is
    // stable so that equal totals stay put between reads.
    std::vector<DeepFindingGroup> groups;
    for (const DeepFinding& finding : candidates) {
        const DeepFindingGroupKind kind = finding.group();
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const DeepFindingGroup& g) { return g.kind == kind; });
        if (group == groups.end()) {
            // isRemnants comes from the group's first finding; group() puts every remnant, and
            // only remnants, in leftovers, so it holds for every item.
            groups.push_back(DeepFindingGroup{kind, {}, finding.isPossibleRemnant});
            group = std::prev(groups.end());
        }
        group->items.push_back(finding);
    }
    std::vector<std::pair<std::int64_t, DeepFindingGroup>> totalled;
    totalled.reserve(groups.size());
    for (DeepFindingGroup& group : groups) {
        std::stable_sort(group.items.begin(), group.items.end(),
                         [](const DeepFinding& a, const DeepFinding& b) { return a.bytes > b.bytes; });
        std::int64_t total = 0;
        for (const DeepFinding& item : group.items) total = saturatingAdd(total, item.bytes);
        totalled.emplace_back(total, std::move(group));
    }
    // Totals of 5, 9 and 5 give the order 9, 5, 5, with the two 5s kept in first-appearance order.
    std::stable_sort(totalled.begin(), totalled.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<DeepFindingGroup> result;
    result.reserve(totalled.size());
    for (auto& entry : totalled) result.push_back(std::move(entry.second));
    return result;
}

}  // namespace dustwane
