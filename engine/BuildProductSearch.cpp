/*
 * Finds build-product folders below a root in one single-threaded directory walk, driven by
 * ProductVisitor's decisions. Each folder is checked against the search's kinds by name, by
 * markers inside it and by markers beside it; a match is recorded and not entered, and other
 * folders are entered unless they are hidden, too deep or on another mount. Hidden parents of
 * two-part kinds are entered with a tag, so their children are tested only as that kind's product.
 * The visitor counts entries against the budget, records why the walk was cut, and counts the
 * folders the walker could not read.
 */
#include "BuildProductSearch.h"

#include <string_view>
#include <unordered_set>

#include "DirectoryAccess.h"
#include "DirectoryWalker.h"
#include "FileServices.h"
#include "Paths.h"
#include "SameMount.h"

namespace dustwane {
namespace {

// Both the hash and std::equal_to<> are transparent, so contains() can take the walk's string_view
// names and paths without building a std::string.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using PathSet = std::unordered_set<std::string, PathHash, std::equal_to<>>;

class ProductVisitor final : public DirectoryWalker::Visitor {
public:
    using Action = DirectoryWalker::Action;

    ProductVisitor(const BuildProductSearch& search, const std::vector<std::string>& leftAlone,
                   const DirectoryAccess& access, const DirectoryWalker& walker, MountPlacement rootMount)
        : search_(search), access_(access), walker_(walker), rootMount_(rootMount) {
        // names_ keeps only the first segment of each kind's name, so ".angular/cache" adds
        // ".angular". A kind with an empty name is matched by its inside markers alone, and
        // anyName_ then sends every folder through productKind.
        leftAlone_.insert(leftAlone.begin(), leftAlone.end());
        for (const BuildProductKind& kind : search.kinds) {
            if (kind.name.empty())
                anyName_ = true;
            else
                names_.insert(kind.name.substr(0, kind.name.find('/')));
        }
    }

    // Tags: 0 for the folders searched, the kind's row + 1 in the parent of
    // a product of that kind (".angular" of ".angular/cache").
    Action visit(const DirectoryWalker::Entry& entry, std::uint32_t* childTag) override {
        // Every entry counts against the budget, files as well as folders. Running out stops the
        // whole walk and sets the budget cut even over an earlier depth cut.
        if (++examined_ > search_.entryBudget) {
            result_.cut = ProductSearchCut::budget;
            return Action::stop;
        }
        // A nonzero tag means the parent is a hidden product parent entered for one kind. Only
        // that kind's child name can be offered here, and nothing in this folder is entered. For a
        // ".angular/cache" product, the project is the folder holding ".angular".
        if (entry.folderTag != 0) {
            const std::size_t index = entry.folderTag - 1;
            const BuildProductKind& kind = search_.kinds[index];
            if (entry.name == childName(kind) && isFolder(entry) && !anyInside(entry, kind.refusedInside) &&
                onRootMount(entry))
                result_.products.push_back(
                    FoundProduct{std::string(entry.path), std::string(folderOf(folderOf(entry))), index});
            return Action::next;
        }
        // Left-alone paths match entry.path exactly, as the walk spells it.
        if (!isFolder(entry) || leftAlone_.contains(entry.path)) return Action::next;
        if (const std::optional<std::size_t> kind = productKind(entry)) {
            // A product is offered whole, never entered: what lies in it is
            // not offered a second time.
            if (onRootMount(entry))
                result_.products.push_back(FoundProduct{std::string(entry.path), std::string(folderOf(entry)), *kind});
            return Action::next;
        }
        // The one hidden folder entered is a known product's parent, and
        // only to find that product.
        if (const std::optional<std::size_t> kind = productParentKind(entry); kind && onRootMount(entry)) {
            *childTag = static_cast<std::uint32_t>(*kind + 1);
            return Action::descend;
        }
        // Hidden folders that are neither a product nor a known parent are skipped before the
        // depth and mount checks are spent on them.
        if (entry.name.front() == '.') return Action::next;
        // A folder one level past maximumDepth is not entered. Only the first cut is kept, unless
        // a later budget cut replaces it.
        if (entry.depth + 1 > search_.maximumDepth) {
            if (result_.cut == ProductSearchCut::none) result_.cut = ProductSearchCut::depth;
            return Action::next;
        }
        return onRootMount(entry) ? Action::descend : Action::next;
    }

    void unreadable(std::string_view, int) override { ++result_.unreadableFolders; }

    ProductSearchResult take() { return std::move(result_); }

private:
    bool isFolder(const DirectoryWalker::Entry& entry) const {
        // The listing's type is used when known; only an unknown type costs a status read through
        // the walker.
        if (entry.type != EntryType::unknown) return entry.type == EntryType::directory;
        FileStatus status;
        return walker_.status(entry, status) == 0 && status.isDirectory();
    }

    static std::string_view folderOf(const DirectoryWalker::Entry& entry) { return folderOf(entry.path); }
    static std::string_view folderOf(std::string_view path) { return path.substr(0, path.rfind('/')); }

    static std::string_view parentName(const BuildProductKind& kind) {
        const std::string_view name = kind.name;
        return name.substr(0, name.find('/'));
    }
    static std::string_view childName(const BuildProductKind& kind) {
        const std::string_view name = kind.name;
        const std::size_t slash = name.find('/');
        // A kind without a slash has no child name, so it never matches a tagged folder's entry
        // and never makes a folder a product parent.
        return slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }

    // By mount id where the kernel tells it, otherwise by device.
    bool onRootMount(const DirectoryWalker::Entry& entry) const {
        std::uint64_t id = 0;
        // The mount id is compared when the root has one and the lookup succeeds; otherwise the
        // device is compared. An entry whose status fails counts as off the root mount, so it is
        // neither offered nor entered.
        if (rootMount_.mountId && access_.mountIdAt(entry.folder, entry.name.data(), id) == 0)
            return id == *rootMount_.mountId;
        FileStatus status;
        return access_.statusAt(entry.folder, entry.name.data(), status) == 0 && status.device == rootMount_.device;
    }

    // The row of the kinds that the folder is a product of, if any.
    std::optional<std::size_t> productKind(const DirectoryWalker::Entry& entry) {
        // This is a quick rejection: the folder's name is no kind's first segment, and no kind
        // matches by markers alone.
        const bool named = names_.contains(entry.name);
        if (!named && !anyName_) return std::nullopt;
        for (std::size_t index = 0; index < search_.kinds.size(); ++index) {
            const BuildProductKind& kind = search_.kinds[index];
            // Rows are tried in order and the first that passes wins. A named kind needs the exact
            // name, then a beside marker if it lists any, then all its inside markers. Any refused
            // inside marker rules the row out.
            if (kind.name.empty() ? !allInside(entry, kind.markersInside) : kind.name != entry.name) continue;
            if (!kind.markersBeside.empty() && !anyBeside(entry, kind.markersBeside)) continue;
            if (!kind.name.empty() && !allInside(entry, kind.markersInside)) continue;
            if (anyInside(entry, kind.refusedInside)) continue;
            return index;
        }
        return std::nullopt;
    }

    // The row of a kind whose product lies in this folder, when its marker
    // sits beside the folder.
    std::optional<std::size_t> productParentKind(const DirectoryWalker::Entry& entry) {
        for (std::size_t index = 0; index < search_.kinds.size(); ++index) {
            const BuildProductKind& kind = search_.kinds[index];
            // A kind's product parent must match by name and have one of the kind's markers beside
            // it, that is, in the project folder.
            if (!childName(kind).empty() && parentName(kind) == entry.name && anyBeside(entry, kind.markersBeside))
                return index;
        }
        return std::nullopt;
    }

    bool existsAt(int folder, const std::string& relative) const {
        FileStatus status;
        return access_.statusAt(folder, relative.c_str(), status) == 0;
    }

    // scratch_ is reused across calls, building "name/marker" relative to the entry's open parent
    // folder.
    bool inside(const DirectoryWalker::Entry& entry, const std::string& name) {
        scratch_.assign(entry.name);
        scratch_ += '/';
        scratch_ += name;
        return existsAt(entry.folder, scratch_);
    }

    bool allInside(const DirectoryWalker::Entry& entry, const std::vector<std::string>& names) {
        if (names.empty()) return true;
        for (const std::string& name : names)
            if (!inside(entry, name)) return false;
        return true;
    }

    bool anyInside(const DirectoryWalker::Entry& entry, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            if (inside(entry, name)) return true;
        return false;
    }

    // Exact names first, each one status; a "*" suffix reads the folder's
    // listing once more.
    bool anyBeside(const DirectoryWalker::Entry& entry, const std::vector<std::string>& markers) {
        // Exact markers cost one status each and are tried first; each "*" marker then costs a
        // fresh listing of the folder.
        for (const std::string& marker : markers)
            if (!marker.starts_with('*') && existsAt(entry.folder, marker)) return true;
        for (const std::string& marker : markers)
            if (marker.starts_with('*') && anyNamedWithSuffix(entry.folder, std::string_view(marker).substr(1)))
                return true;
        return false;
    }

    // A new descriptor is opened through "." so the listing does not disturb the walker's own.
    // Only entries that are not folders and are longer than the suffix match, so "*.csproj"
    // matches "App.csproj" but not ".csproj".
    bool anyNamedWithSuffix(int folder, std::string_view suffix) const {
        int again = -1;
        if (access_.openSubfolder(folder, ".", again) != 0) return false;
        DirectoryListing listing;
        access_.readListing(again, listing);
        access_.closeFolder(again);
        for (std::size_t offset = 0; offset < listing.size();) {
            const DirectoryListing::Entry listed = listing.next(offset);
            if (listed.type != EntryType::directory && listed.name.size() > suffix.size() &&
                listed.name.ends_with(suffix))
                return true;
        }
        return false;
    }

    const BuildProductSearch& search_;
    const DirectoryAccess& access_;
    const DirectoryWalker& walker_;
    const MountPlacement rootMount_;
    PathSet leftAlone_;
    std::unordered_set<std::string, PathHash, std::equal_to<>> names_;
    bool anyName_ = false;
    std::int64_t examined_ = 0;
    std::string scratch_;
    ProductSearchResult result_;
};

}  // namespace

// An empty result is returned when there are no kinds, or when the root cannot be opened or its
// status read.
ProductSearchResult findBuildProducts(const BuildProductSearch& search, const std::string& root,
                                      const std::vector<std::string>& leftAlone, const DirectoryAccess& access) {
    if (search.kinds.empty()) return {};
    int folder = -1;
    if (access.openFolder(root, false, folder) != 0) return {};
    FileStatus status;
    if (access.folderStatus(folder, status) != 0) {
        access.closeFolder(folder);
        return {};
    }
    // One thread: the visit decides with a status or two per folder, which
    // reading ahead could not spare.
    DirectoryWalker walker(access, 1);
    // The root folder's device, with its mount id where available, is the mount every product and
    // entered folder must share.
    ProductVisitor visitor(search, leftAlone, access, walker, mountPlacementAt(access, folder, "", status.device));
    // The root path is standardized so entry paths are spelled as leftAlone expects.
    walker.walk(folder, paths::standardize(root), 0, visitor);
    return visitor.take();
}

}  // namespace dustwane
