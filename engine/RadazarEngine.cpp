/*
 * Builds a scan report by visiting each standard location's folder or named folders, or one chosen
 * folder. Each candidate is offered through reach, which admits a standardized path once and only
 * when it is reached without links; the candidate is then sized and listed unless it is empty.
 * Scan holds the shared state: the place folders resolved at construction, the recency cutoff, the
 * paths already reached and the report being filled. Order matters: a path reached under an
 * earlier location is never offered again, and the build-product search runs last, after every
 * place. The free functions after the class expose single steps of this path on their own.
 */
#include "RadazarEngine.h"

#include <algorithm>
#include <cerrno>

#include "BuildProducts.h"
#include "ByteSums.h"
#include "Paths.h"

namespace dustwane {

namespace notices {

// `missing` chooses between the two kinds; listChildren sets it for ENOENT or ENOTDIR, while
// namedFolders always passes false.
Notice couldNotInspect(std::string_view path, bool missing) {
    return {.kind = missing ? Notice::Kind::folderMissing : Notice::Kind::folderUnreadable, .path = std::string(path)};
}

Notice skippedUnsafe(std::string_view path) { return {.kind = Notice::Kind::skippedUnsafe, .path = std::string(path)}; }

Notice incompleteSize(const ItemName& name) {
    return {.kind = Notice::Kind::incompleteSize, .path = name.name, .detail = name.project};
}

// Starts as outsideHome, which the outsideHome reason keeps; the switch overrides the kind only
// for the other two reasons, and the base and the place it was named in are carried in every case.
Notice refusedFolder(const RefusedFolder& folder) {
    Notice notice{.kind = Notice::Kind::outsideHome, .path = folder.path, .detail = folder.namedIn};
    notice.base = folder.base;
    switch (folder.reason) {
        case RefusedFolder::Reason::outsideHome:
            break;
        case RefusedFolder::Reason::homeItself:
            notice.kind = Notice::Kind::homeItself;
            break;
        case RefusedFolder::Reason::notYours:
            notice.kind = Notice::Kind::notYours;
            break;
    }
    return notice;
}

}  // namespace notices

namespace {

struct Rule {
    RadazarCategory category;
    Risk risk;
    Explanation explanation;
};

// A named folder's "*" component: the part before it, and the part after.
struct Wildcard {
    std::string_view before;
    std::string_view after;
};

std::optional<Wildcard> wildcardOf(std::string_view relative) {
    const std::size_t star = relative.find('*');
    if (star == std::string_view::npos) return std::nullopt;
    Wildcard parts{relative.substr(0, star), relative.substr(star + 1)};
    while (parts.before.ends_with('/')) parts.before.remove_suffix(1);
    while (parts.after.starts_with('/')) parts.after.remove_prefix(1);
    return parts;
}

// One present candidate of a named-folder location: its path and the name
// it is shown by.
struct NamedFolder {
    std::string path;
    std::string name;
};

// The path a folder URL reports: no trailing separator except for the root.
std::string urlPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // The loop stops at one character, so "/a/b//" becomes "/a/b" while "/" and "//" both end as
    // "/".
    return std::string(path);
}

// A moment as whole seconds and a nanosecond part in [0, 1e9).
struct Moment {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    // Seconds are compared first, then nanoseconds; this ordering holds only while nanoseconds
    // stays in [0, 1e9).
    auto operator<=>(const Moment&) const = default;
};

// Splits now into floored seconds and a non-negative nanosecond rest, then moves only the seconds
// back. For 1.5 s before the epoch, -1500000000 ns truncates to -1 s, which is above it, so it
// becomes -2 s with a rest of 500000000 ns.
Moment recencyCutoff(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch());
    auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    if (wholeSeconds > sinceEpoch) wholeSeconds -= seconds(1);  // floor for times before 1970
    const auto rest = sinceEpoch - wholeSeconds;
    return Moment{wholeSeconds.count() - recencyWindowSeconds, rest.count()};
}

// The candidates of a named-folder location that are present. A missing
// folder is passed over silently; a "*" stands for each folder listed there.
std::vector<NamedFolder> namedFolders(const StandardLocation& location, const PlaceFolders& folders,
                                      const FileServices& files, std::vector<Notice>* notices) {
    // A location without a star yields at most one folder; with a star, it yields one folder per
    // directory child of the folder before the star, with the part after the star appended.
    std::vector<NamedFolder> found;
    const auto present = [&](std::string path, std::string_view matched) {
        const std::optional<FileStatus> status = files.statusNoFollow(path);
        // Links pass here; in a scan, reach later rejects a linked candidate through isSafePath.
        if (!status || !(status->isDirectory() || status->isSymlink())) return;
        std::string name;
        if (location.label == "*") {
            name = matched;
        } else if (!location.label.empty()) {
            name = location.label;
        } else {
            name = paths::standardize(location.folder.relative);
            if (const std::size_t star = name.find('*'); star != std::string::npos) name.replace(star, 1, matched);
        }
        found.push_back(NamedFolder{std::move(path), std::move(name)});
    };
    const std::optional<Wildcard> wildcard = wildcardOf(location.folder.relative);
    if (!wildcard) {
        if (std::optional<std::string> path = folders.path(location.folder)) present(std::move(*path), {});
        return found;
    }
    const std::optional<std::string> parent =
        folders.path(PlacePath{location.folder.base, std::string(wildcard->before)});
    if (!parent) return found;
    std::vector<ChildEntry> children;
    int error = 0;
    // A parent that is absent or not a folder is passed over silently; other errors give an
    // unreadable notice, but only when a notice list was passed.
    if (!files.listChildren(*parent, children, &error)) {
        if (notices && error != ENOENT && error != ENOTDIR)
            notices->push_back(notices::couldNotInspect(urlPath(*parent), false));
        return found;
    }
    for (const ChildEntry& child : children) {
        if (!child.isDirectory) continue;
        present(wildcard->after.empty() ? child.path : paths::append(child.path, wildcard->after), child.name);
    }
    return found;
}

// The folder a standard location reaches into (for a "*" place, the folder
// the "*" is listed in), by the location's index; the user folders belong to
// no location.
struct PlaceRoot {
    std::string folder;
    std::size_t location;
};

// No real location index equals this, so user-folder roots always count as another place in
// holdsAnotherPlace.
constexpr std::size_t noLocation = static_cast<std::size_t>(-1);

// One root per location that resolves, in location order, followed by each user folder, all
// standardized so that the containment checks compare like spellings.
std::vector<PlaceRoot> placeRoots(const Places& places, const PlaceFolders& folders) {
    std::vector<PlaceRoot> roots;
    for (std::size_t index = 0; index < places.standardLocations.size(); ++index) {
        const PlacePath& place = places.standardLocations[index].folder;
        const std::optional<Wildcard> wildcard = wildcardOf(place.relative);
        const std::optional<std::string> root =
            folders.path(wildcard ? PlacePath{place.base, std::string(wildcard->before)} : place);
        if (root) roots.push_back({paths::standardize(*root), index});
    }
    for (const std::string& folder : folders.userFolders) roots.push_back({paths::standardize(folder), noLocation});
    return roots;
}

// True when a root of a different location is at or under the candidate. An index that no location
// has, as the product search passes, counts every root.
bool holdsAnotherPlace(const std::string& candidate, std::size_t location, const std::vector<PlaceRoot>& roots) {
    const std::string standard = paths::standardize(candidate);
    return std::any_of(roots.begin(), roots.end(), [&](const PlaceRoot& root) {
        return root.location != location && paths::isAtOrUnder(root.folder, standard);
    });
}

class Scan {
public:
    // The place folders are resolved once, here, and every later step reads folders_; the cutoff
    // is also fixed once, so every recency test in the scan uses one value.
    Scan(const Places& places, const FileServices& files, std::chrono::system_clock::time_point now, int diskThreads)
        : places_(places),
          files_(files),
          cutoff_(recencyCutoff(now)),
          diskThreads_(diskThreads),
          folders_(resolvePlaceFolders(places, files)) {}

    // Moves report_ out, so a Scan runs once. A chosen folder gets no refused-folder notices,
    // places or products.
    ScanReport run(const std::optional<std::string>& folder, const std::function<void(const ScanReport&)>& placesDone) {
        if (folder) {
            inspectChosenFolder(chosenFolderPath(*folder, folders_));
        } else {
            for (const RefusedFolder& refused : folders_.refused)
                report_.notices.push_back(notices::refusedFolder(refused));
            const std::vector<PlaceRoot> roots = placeRoots(places_, folders_);
            for (std::size_t index = 0; index < places_.standardLocations.size(); ++index)
                inspect(places_.standardLocations[index], index, roots);
            // placesDone sees the places sorted before the product search starts; the later sort
            // is stable, so the products fall into place by size.
            if (!places_.buildProducts.kinds.empty()) {
                if (placesDone) {
                    sortItems();
                    placesDone(report_);
                }
                searchBuildProducts(roots);
            }
        }
        sortItems();
        return std::move(report_);
    }

private:
    // Largest first; because the sort is stable, two 10-byte items keep the order in which reach
    // admitted them.
    void sortItems() {
        std::stable_sort(report_.items.begin(), report_.items.end(),
                         [](const RadazarItem& a, const RadazarItem& b) { return a.bytes > b.bytes; });
    }

    // The folders the search neither enters nor offers: every other place's
    // folder, each base folder, the Trash, and the folders the environment
    // named that were refused (nothing in them is read).
    std::vector<std::string> productSearchLeftAlone(const std::vector<PlaceRoot>& roots) const {
        // User folders (noLocation roots) are not left alone: the search may enter them, and
        // holdsAnotherPlace later withholds any product that holds one.
        std::vector<std::string> leftAlone;
        for (const PlaceRoot& root : roots)
            if (root.location != noLocation) leftAlone.push_back(root.folder);
        for (const std::string* base :
             {&folders_.cacheFolder, &folders_.configFolder, &folders_.dataFolder, &folders_.downloadFolder})
            if (!base->empty()) leftAlone.push_back(paths::standardize(*base));
        for (const PlacePath& place : places_.buildProducts.leftAloneFolders)
            if (const std::optional<std::string> folder = folders_.path(place))
                leftAlone.push_back(paths::standardize(*folder));
        for (const RefusedFolder& refused : folders_.refused) {
            // Refused paths are rebased from the real home onto the standardized home to match the
            // other entries' spelling; a refused data folder also has its Trash subfolder left
            // alone.
            const std::string folder =
                paths::rebased(refused.path, folders_.realHome, paths::standardize(folders_.home));
            leftAlone.push_back(folder);
            if (refused.base == PlaceBase::dataFolder) leftAlone.push_back(paths::append(folder, "Trash"));
        }
        return leftAlone;
    }

    // The build products below the home folder, after every place: an item a
    // place reached is its own, and a product that is or holds another
    // place's folder or a user folder is not offered whole.
    void searchBuildProducts(const std::vector<PlaceRoot>& roots) {
        const BuildProductSearch& search = places_.buildProducts;
        const std::string home = paths::standardize(folders_.home);
        const ProductSearchResult found =
            findBuildProducts(search, home, productSearchLeftAlone(roots), files_.directories());
        // An index that no location has, so each product is tested against every root, user
        // folders included.
        const std::size_t anyPlace = places_.standardLocations.size();
        for (const FoundProduct& product : found.products) {
            if (holdsAnotherPlace(product.path, anyPlace, roots)) continue;
            // reach also drops a product that a place already reached.
            const std::optional<InspectedIdentity> identity = reach(product.path);
            if (!identity) continue;
            const ProductMeasure measure =
                measureProduct(product.path, files_.directories(), diskThreads_, places_.sizes);
            // Uses the newest time found inside the product, against the same cutoff the places
            // use; a recent product is marked for review.
            const bool recent = Moment{measure.newestSeconds, measure.newestNanoseconds} >= cutoff_;
            const BuildProductKind& kind = search.kinds[product.kind];
            const Rule rule{RadazarCategory::xcode, recent ? Risk::review : Risk::rebuildable,
                            productExplanation(kind, recent)};
            // Only a product that is actually listed (not empty) adds its parent to
            // productParents.
            if (add(product.path, productName(product, home), rule, *identity, measure.size))
                report_.productParents.insert(paths::parent(paths::standardize(product.path)));
        }
        // Either helper may give none; only notices that are given are appended, the search-cut
        // notice first.
        for (const std::optional<Notice>& notice : {notices::productSearchStopped(found.cut, search),
                                                    notices::productFoldersUnreadable(found.unreadableFolders)})
            if (notice) report_.notices.push_back(*notice);
    }

    // An unreadable status counts as recent, so the candidate falls to review; a time exactly at
    // the cutoff is also recent.
    bool isRecent(const std::string& path) {
        const std::optional<FileStatus> status = files_.statusNoFollow(path);
        if (!status) return true;
        return Moment{status->modifiedSeconds, status->modifiedNanoseconds} >= cutoff_;
    }

    // Without a recent explanation, a location always asks for review. Otherwise a shared cache is
    // rebuildable whatever its date, a recent candidate goes to review, and an older one is
    // rebuildable.
    Rule judge(const StandardLocation& location, const std::string& path, std::string_view name) {
        if (!location.recentExplanation) return Rule{location.category, Risk::review, location.explanation};
        const bool recent = isRecent(path);
        if (location.isSharedCache(name))
            return Rule{location.category, Risk::rebuildable, location.sharedCacheExplanation};
        if (recent) return Rule{location.category, Risk::review, *location.recentExplanation};
        return Rule{location.category, Risk::rebuildable, location.explanation};
    }

    // A candidate that is or holds another place's folder is that place's
    // to show, item by item: offered whole it would be listed twice over
    // (and a download or user folder would pass for a cache).
    void inspect(const StandardLocation& location, std::size_t index, const std::vector<PlaceRoot>& roots) {
        // Passing this location's own index keeps its own root from counting against its
        // candidates.
        const auto offer = [&](const std::string& path, const std::string& name) {
            if (!holdsAnotherPlace(path, index, roots)) admit(path, name, judge(location, path, name));
        };
        if (location.selection == StandardLocation::Selection::namedFolder) {
            for (const NamedFolder& named : namedFolders(location, folders_, files_, &report_.notices))
                offer(named.path, named.name);
            return;
        }
        // A folder that does not resolve yields nothing, with no notice; a failed listing is
        // noticed by listChildren.
        const std::optional<std::string> folder = folders_.path(location.folder);
        if (!folder) return;
        for (const ChildEntry& child : listChildren(*folder, report_.notices, files_)) {
            if (location.accepts(child.name)) offer(child.path, child.name);
        }
    }

    void inspectChosenFolder(const std::string& folder) {
        // Only an exact match is refused; a folder inside a too-broad one is scanned.
        if (isRefusedBroadFolder(folder, folders_.tooBroad(places_))) {
            report_.notices.push_back(notices::tooBroad);
            return;
        }
        // Every child is a remnant for review, with no recency judgement.
        const Rule rule{RadazarCategory::remnants, Risk::review, {Explanation::Form::chosenFolder}};
        for (const ChildEntry& child : listChildren(folder, report_.notices, files_))
            admit(child.path, child.name, rule);
    }

    // Sizing happens only after reach succeeds, so a repeated or unsafe path is never measured.
    void admit(const std::string& path, const std::string& name, const Rule& rule) {
        if (const std::optional<InspectedIdentity> identity = reach(path))
            add(path, name, rule, *identity, assessSize(path, files_, diskThreads_, places_.sizes));
    }

    // Each item once, under the first place that reaches it; none when
    // reached before or not safely reached (said in a notice).
    std::optional<InspectedIdentity> reach(const std::string& path) {
        // The path is marked before the safety test, so an unsafe path gets one notice and no
        // later place retries it; a repeat returns none silently.
        if (!reached_.insert(paths::standardize(path)).second) return std::nullopt;
        std::optional<InspectedIdentity> identity;
        if (isSafePath(path, files_)) identity = inspectIdentity(path, files_);
        if (!identity) report_.notices.push_back(notices::skippedUnsafe(path));
        return identity;
    }

    // Empty: no file with a length. Where disk usage is the measure, a
    // folder's own blocks are counted too, but they are no content.
    static bool holdsNothing(const SizeAssessment& size) {
        // An apparentBytes of -1 leaves bytes to decide. A folder of empty files measured by disk
        // usage might have bytes 4096 and apparentBytes 0, and it counts as empty.
        return size.apparentBytes >= 0 ? size.apparentBytes < 1 : size.bytes < 1;
    }

    // Lists the item unless it is empty; true when it is listed.
    bool add(const std::string& path, const ItemName& name, const Rule& rule, const InspectedIdentity& identity,
             const SizeAssessment& size) {
        // An incomplete size is listed whatever its total, with a notice. The path stays in
        // reached_ even when an empty item is dropped, so no later place offers it.
        if (!size.complete) {
            report_.notices.push_back(notices::incompleteSize(name));
        } else if (holdsNothing(size)) {
            return false;
        }
        RadazarItem item;
        // The same standardized key that reach deduplicates on; url keeps the spelling as listed.
        item.id = paths::standardize(path);
        item.url = path;
        item.name = name;
        item.category = rule.category;
        item.bytes = size.bytes;
        item.apparentBytes = size.apparentBytes;
        item.sharedFiles = size.sharedFiles;
        item.identity = identity;
        item.sizeComplete = size.complete;
        item.explanation = rule.explanation;
        item.risk = rule.risk;
        report_.items.push_back(std::move(item));
        return true;
    }

    const Places& places_;
    const FileServices& files_;
    const Moment cutoff_;
    const int diskThreads_;
    const PlaceFolders folders_;
    std::set<std::string> reached_;
    ScanReport report_;
};

}  // namespace

// A verbatim comparison, so a match needs entries already standardized.
bool isRefusedBroadFolder(const std::string& folder, const std::vector<std::string>& tooBroad) {
    const std::string chosen = paths::standardize(folder);
    return std::find(tooBroad.begin(), tooBroad.end(), chosen) != tooBroad.end();
}

// When belowRealHome changes nothing beyond standardizing, the caller's own spelling is kept.
std::string chosenFolderPath(const std::string& folder, const PlaceFolders& folders) {
    const std::string moved = folders.belowRealHome(folder);
    return moved == paths::standardize(folder) ? folder : moved;
}

ScanReport scanRadazar(const std::optional<std::string>& folder, const Places& places, const FileServices& files,
                       std::chrono::system_clock::time_point now, int diskThreads,
                       const std::function<void(const ScanReport&)>& placesDone) {
    // A fresh Scan per call, since run moves its report out.
    return Scan(places, files, now, diskThreads).run(folder, placesDone);
}

ScanReport scanRadazar(const std::optional<std::string>& folder, const Places& places, const FileServices& files,
                       int diskThreads) {
    return scanRadazar(folder, places, files, std::chrono::system_clock::now(), diskThreads, {});
}

std::vector<ChildEntry> listChildren(const std::string& folder, std::vector<Notice>& notices,
                                     const FileServices& files) {
    std::vector<ChildEntry> children;
    int error = 0;
    if (!files.listChildren(folder, children, &error)) {
        // On any failure the list is empty, so callers simply offer nothing.
        const bool missing = error == ENOENT || error == ENOTDIR;
        notices.push_back(notices::couldNotInspect(urlPath(folder), missing));
        return {};
    }
    return children;
}

std::set<std::string> inspectedParents(const Places& places, const PlaceFolders& folders, const FileServices& files) {
    std::set<std::string> parents;
    for (const StandardLocation& location : places.standardLocations) {
        // A children location's items sit in the folder itself; a named-folder location's items
        // are the named folders, so their parents are recorded. No notices are collected here.
        if (location.selection == StandardLocation::Selection::children) {
            if (const std::optional<std::string> folder = folders.path(location.folder))
                parents.insert(paths::standardize(*folder));
            continue;
        }
        for (const NamedFolder& named : namedFolders(location, folders, files, nullptr))
            parents.insert(paths::parent(paths::standardize(named.path)));
    }
    return parents;
}

bool isSafePath(const std::string& path, const FileServices& files) {
    const std::string standard = paths::standardize(path);
    // Empty, relative and root paths are refused before any status is read.
    if (standard.empty() || standard.front() != '/' || standard == "/") return false;
    // Each prefix "/a", "/a/b", ... ends where a separator or the path ends.
    for (std::size_t end = 1; end <= standard.size(); ++end) {
        // For "/a/b" this reads "/a", then "/a/b"; the root itself is never read. A missing
        // component or a link fails the path.
        if (end != standard.size() && standard[end] != '/') continue;
        const std::optional<FileStatus> status = files.statusNoFollow(standard.substr(0, end));
        if (!status || status->isSymlink()) return false;
    }
    return true;
}

std::optional<InspectedIdentity> inspectIdentity(const std::string& path, const FileServices& files) {
    const std::optional<FileStatus> status = files.statusNoFollow(path);
    // A link, or anything else that is neither a directory nor a regular file, gets no identity.
    if (!status || !(status->isDirectory() || status->isRegular())) return std::nullopt;
    return identityOf(*status);
}

}  // namespace dustwane
