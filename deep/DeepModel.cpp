#include "DeepModel.h"

#include <algorithm>
#include <array>

#include "ByteSums.h"
#include "Paths.h"

namespace dustwane {

namespace {

constexpr std::string_view installerText =
    "An installer or software distribution file; it may be useful for reinstalling an application.";
constexpr std::string_view archiveText =
    "An archive or disk image. Its contents and whether a second copy exists have not been verified.";
constexpr std::string_view temporaryText =
    "A file named like temporary data. Naming alone cannot establish that it is safe to remove.";
constexpr std::string_view logText =
    "A diagnostic log that may be useful for troubleshooting. Check whether its source application "
    "still needs it.";
constexpr std::string_view backupText =
    "A possible backup or earlier version. It may contain the only remaining copy of important "
    "information.";
constexpr std::string_view largeText = "This file is unusually large. Large does not mean unnecessary.";

constexpr std::string_view largeTitle = "Large files \u00B7 Information only";
constexpr std::string_view logsTitle = "Logs and temporary-looking files";
constexpr std::string_view installersTitle = "Installers, archives and possible backups";

// The report tells a lead's kind by the extension rule the walk found it by.
constexpr std::string_view archiveExtensions[] = {"zip", "iso"};
constexpr std::string_view temporaryExtensions[] = {"tmp"};
constexpr std::string_view logExtensions[] = {"log"};
constexpr std::string_view backupExtensions[] = {"bak", "old"};

bool isLogOrTemporary(std::string_view url) {
    const std::string name = paths::lastComponent(url);
    return paths::hasAnyExtension(name, logExtensions) || paths::hasAnyExtension(name, temporaryExtensions);
}

}  // namespace

std::string DeepFinding::displayReason(const PlaceWords& words) const {
    if (isPossibleRemnant) return reason;
    const std::string name = paths::lastComponent(url);
    if (paths::hasAnyExtension(name, words.installerExtensions)) return std::string(installerText);
    if (paths::hasAnyExtension(name, archiveExtensions)) return std::string(archiveText);
    if (paths::hasAnyExtension(name, temporaryExtensions)) return std::string(temporaryText);
    if (paths::hasAnyExtension(name, logExtensions)) return std::string(logText);
    if (paths::hasAnyExtension(name, backupExtensions)) return std::string(backupText);
    return std::string(largeText);
}

DeepFinding::Caution DeepFinding::caution() const {
    if (isPossibleRemnant) return Caution::reviewCarefully;
    if (isInformational) return Caution::informationOnly;
    if (isLogOrTemporary(url)) return Caution::possiblyDisposable;
    return Caution::reviewCarefully;
}

std::string DeepFinding::groupTitle(const PlaceWords& words) const {
    if (isPossibleRemnant) return words.remnantGroupTitle;
    if (isInformational) return std::string(largeTitle);
    if (isLogOrTemporary(url)) return std::string(logsTitle);
    return std::string(installersTitle);
}

std::string_view cautionLabel(DeepFindingCaution caution) {
    switch (caution) {
        case DeepFindingCaution::reviewCarefully:
            return "Review carefully";
        case DeepFindingCaution::informationOnly:
            return "Information only";
        case DeepFindingCaution::possiblyDisposable:
            return "Possibly disposable";
    }
    return "Review carefully";
}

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

std::vector<DeepFindingGroup> groupFindings(const std::vector<DeepFinding>& candidates, const PlaceWords& words) {
    // Groups appear in the order their first finding does; the final sort is
    // stable so that equal totals stay put between reads.
    std::vector<DeepFindingGroup> groups;
    for (const DeepFinding& finding : candidates) {
        std::string title = finding.groupTitle(words);
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const DeepFindingGroup& g) { return g.title == title; });
        if (group == groups.end()) {
            groups.push_back(DeepFindingGroup{title, title, {}, finding.isPossibleRemnant});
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
    std::stable_sort(totalled.begin(), totalled.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<DeepFindingGroup> result;
    result.reserve(totalled.size());
    for (auto& entry : totalled) result.push_back(std::move(entry.second));
    return result;
}

}  // namespace dustwane
