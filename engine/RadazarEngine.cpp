#include "RadazarEngine.h"

#include <algorithm>
#include <array>

#include "ByteSums.h"
#include "Paths.h"

namespace dustwane {

namespace notices {

std::string couldNotInspect(std::string_view path) {
    std::string text = "Could not inspect ";
    text.append(path);
    text.append(". macOS may require permission.");
    return text;
}

std::string skippedUnsafe(std::string_view path) {
    std::string text = "Skipped an unsafe or inaccessible path: ";
    text.append(path);
    return text;
}

std::string incompleteSize(std::string_view name) {
    std::string text = "Incomplete size assessment for ";
    text.append(name);
    text.append("; unreadable entries may be omitted.");
    return text;
}

}  // namespace notices

namespace {

struct Rule {
    RadazarCategory category;
    Risk risk;
    std::string_view explanation;
};

constexpr Rule sharedCacheRule{
    RadazarCategory::xcode, Risk::rebuildable,
    "Shared Xcode-generated cache. Xcode may rebuild it; the next build can take longer."};
constexpr Rule recentBuildRule{
    RadazarCategory::xcode, Risk::review,
    "Recently modified Xcode build data. This is generally rebuildable, but may belong to an "
    "active project. Review before moving it."};
constexpr Rule olderBuildRule{
    RadazarCategory::xcode, Risk::rebuildable,
    "Older Xcode-generated build and index data. Project source is stored elsewhere; rebuilds "
    "may take longer."};
constexpr Rule cachesRule{
    RadazarCategory::caches, Risk::review,
    "Application cache. Some caches contain offline resources or session state. Review before "
    "removal."};
constexpr Rule downloadsRule{
    RadazarCategory::downloads, Risk::review,
    "Downloaded installer or archive. Confirm it is no longer needed and is not the only copy."};
constexpr Rule applicationSupportRule{
    RadazarCategory::remnants, Risk::review,
    "Historical project data. May contain original documents, databases, or recovery files. "
    "Inspect before approving."};
constexpr Rule chosenFolderRule{
    RadazarCategory::remnants, Risk::review,
    "User-selected item. Its presence does not mean it is junk. Verify the contents before "
    "approving removal."};

constexpr std::array<std::string_view, 5> downloadExtensions{"dmg", "pkg", "zip", "xip", "iso"};
constexpr std::array<std::string_view, 5> historicalProjectNames{
    "Quoin", "Quoin-Studio", "VORLANDE-Pre-Restore-Safety", "VORLANDE-Development", "TheLarder"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool isSharedCacheName(std::string_view name) {
    return name.ends_with(".noindex") || name.starts_with("SDK");
}

// The path a folder URL reports: no trailing separator except for the root.
std::string urlPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

// A moment as whole seconds and a nanosecond part in [0, 1e9).
struct Moment {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    auto operator<=>(const Moment&) const = default;
};

Moment recencyCutoff(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch());
    auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    if (wholeSeconds > sinceEpoch) wholeSeconds -= seconds(1);  // floor for times before 1970
    const auto rest = sinceEpoch - wholeSeconds;
    return Moment{wholeSeconds.count() - recencyWindowSeconds, rest.count()};
}

class Scan {
public:
    Scan(const FileServices& files, std::chrono::system_clock::time_point now)
        : files_(files), cutoff_(recencyCutoff(now)) {}

    ScanReport run(const std::optional<std::string>& folder) {
        if (folder) {
            inspectChosenFolder(*folder);
        } else {
            inspectDerivedData();
            inspectCaches();
            inspectDownloads();
            inspectApplicationSupport();
        }
        std::stable_sort(report_.items.begin(), report_.items.end(),
                         [](const RadazarItem& a, const RadazarItem& b) { return a.bytes > b.bytes; });
        return std::move(report_);
    }

private:
    const std::string& home() {
        if (!home_) home_ = files_.homeFolder();
        return *home_;
    }

    std::string location(std::string_view relative) { return paths::append(home(), relative); }

    std::vector<ChildEntry> children(const std::string& folder) {
        return listChildren(folder, report_.notices, files_);
    }

    bool isRecent(const std::string& path) {
        const std::optional<FileStatus> status = files_.statusNoFollow(path);
        if (!status) return true;
        return Moment{status->modifiedSeconds, status->modifiedNanoseconds} >= cutoff_;
    }

    void inspectDerivedData() {
        for (const ChildEntry& child : children(location(derivedDataLocation))) {
            const bool recent = isRecent(child.path);
            if (isSharedCacheName(child.name)) {
                admit(child, sharedCacheRule);
            } else {
                admit(child, recent ? recentBuildRule : olderBuildRule);
            }
        }
    }

    void inspectCaches() {
        for (const ChildEntry& child : children(location(cachesLocation))) admit(child, cachesRule);
    }

    void inspectDownloads() {
        for (const ChildEntry& child : children(location(downloadsLocation))) {
            if (contains(downloadExtensions, paths::lowercasedExtension(child.name))) {
                admit(child, downloadsRule);
            }
        }
    }

    void inspectApplicationSupport() {
        for (const ChildEntry& child : children(location(applicationSupportLocation))) {
            if (contains(historicalProjectNames, child.name)) admit(child, applicationSupportRule);
        }
    }

    void inspectChosenFolder(const std::string& folder) {
        if (isRefusedBroadFolder(folder, home())) {
            report_.notices.emplace_back(notices::tooBroad);
            return;
        }
        for (const ChildEntry& child : children(folder)) admit(child, chosenFolderRule);
    }

    void admit(const ChildEntry& child, const Rule& rule) {
        std::optional<InspectedIdentity> identity;
        if (isSafePath(child.path, files_)) identity = inspectIdentity(child.path, files_);
        if (!identity) {
            report_.notices.push_back(notices::skippedUnsafe(child.path));
            return;
        }
        const SizeAssessment size = assessSize(child.path, files_);
        if (!size.complete) {
            report_.notices.push_back(notices::incompleteSize(child.name));
        } else if (size.bytes < 1) {
            return;
        }
        RadazarItem item;
        item.id = paths::standardize(child.path);
        item.url = child.path;
        item.category = rule.category;
        item.bytes = size.bytes;
        item.identity = *identity;
        item.sizeComplete = size.complete;
        item.explanation = std::string(rule.explanation);
        item.risk = rule.risk;
        report_.items.push_back(std::move(item));
    }

    const FileServices& files_;
    const Moment cutoff_;
    std::optional<std::string> home_;
    ScanReport report_;
};

}  // namespace

bool isRefusedBroadFolder(const std::string& folder, const std::string& homeFolder) {
    const std::string chosen = paths::standardize(folder);
    const std::string home = paths::standardize(homeFolder);
    if (chosen == "/" || chosen == home) return true;
    for (std::string_view below : {"Library", "Documents", "Desktop", "Pictures", "Movies", "Music"}) {
        if (chosen == paths::append(home, below)) return true;
    }
    for (std::string_view system : {"/System", "/Library", "/Applications"}) {
        if (chosen == system) return true;
    }
    return false;
}

ScanReport scanRadazar(const std::optional<std::string>& folder, const FileServices& files,
                       std::chrono::system_clock::time_point now) {
    return Scan(files, now).run(folder);
}

ScanReport scanRadazar(const std::optional<std::string>& folder, const FileServices& files) {
    return scanRadazar(folder, files, std::chrono::system_clock::now());
}

std::vector<ChildEntry> listChildren(const std::string& folder, std::vector<std::string>& notices,
                                     const FileServices& files) {
    std::vector<ChildEntry> children;
    if (!files.listChildren(folder, children)) {
        notices.push_back(notices::couldNotInspect(urlPath(folder)));
        return {};
    }
    return children;
}

bool isSafePath(const std::string& path, const FileServices& files) {
    const std::string standard = paths::standardize(path);
    if (standard.empty() || standard.front() != '/' || standard == "/") return false;
    // Each prefix "/a", "/a/b", ... ends where a separator or the path ends.
    for (std::size_t end = 1; end <= standard.size(); ++end) {
        if (end != standard.size() && standard[end] != '/') continue;
        const std::optional<FileStatus> status = files.statusNoFollow(standard.substr(0, end));
        if (!status || status->isSymlink()) return false;
    }
    return true;
}

std::optional<InspectedIdentity> inspectIdentity(const std::string& path, const FileServices& files) {
    const std::optional<FileStatus> status = files.statusNoFollow(path);
    if (!status || !(status->isDirectory() || status->isRegular())) return std::nullopt;
    InspectedIdentity identity;
    identity.device = status->device;
    identity.inode = status->inode;
    identity.kind = status->fileType();
    identity.modifiedSeconds = status->modifiedSeconds;
    identity.modifiedNanoseconds = status->modifiedNanoseconds;
    identity.byteLength = status->size;
    return identity;
}

SizeAssessment assessSize(const std::string& path, const FileServices& files) {
    const std::optional<ItemAttributes> attributes = files.itemAttributes(path);
    if (!attributes) return {0, false};
    if (!attributes->isDirectory) {
        if (attributes->size) return {*attributes->size, true};
        return {0, false};
    }
    SizeAssessment result{0, true};
    const bool opened = files.enumerateDeep(
        path,
        [&result](const EnumeratedEntry& entry) {
            if (entry.isSymlink || !entry.isRegularFile) return EnumerationStep::proceed;
            std::optional<std::int64_t> size = entry.allocatedSize();
            if (!size) size = entry.fileSize();
            if (!size) {
                result.complete = false;
                return EnumerationStep::proceed;
            }
            // A total past the largest value is a floor, not a measure.
            if (additionSaturates(result.bytes, *size)) result.complete = false;
            result.bytes = saturatingAdd(result.bytes, *size);
            return EnumerationStep::proceed;
        },
        [&result](const std::string&, int) { result.complete = false; });
    if (!opened) return {0, false};
    return result;
}

}  // namespace dustwane
