/*
 * Walks each area depth first through DirectoryWalker, with one AreaVisitor per area deciding for
 * every entry whether it is left out, counted, entered or recorded. The visitor feeds the shared
 * DeepWalkState: examined and skipped counts, folder tallies, the space tree, duplicate candidates
 * and leads. Tags worked out once for the area root and handed down to each child folder spare
 * most entries the comparisons against excluded paths and the roots of other areas. offerLead
 * keeps the lead list bounded during the walk, and assembleLeads merges it with the remnant leads.
 */
#include "DeepWalk.h"

#include <algorithm>

#include "DirectoryWalker.h"
#include "FileServices.h"
#include "Paths.h"
#include "RemnantDetection.h"
#include "TrashFolders.h"

namespace dustwane {

// The extension lead is not informational, and the large-file lead is informational; offerLead
// attaches each reason together with its flag.
const char* const extensionLeadReason = "Possible installer, archive, or temporary file. Confirm whether it is needed.";
const char* const largeFileLeadReason = "Large file worth reviewing for storage planning. Size alone is not clutter.";

namespace {

// A path is never strictly under itself: equal sizes together with at-or-under mean the same path.
bool isStrictlyUnder(std::string_view path, std::string_view folder) {
    return path.size() != folder.size() && paths::isAtOrUnder(path, folder);
}

EntryType typeOf(const FileStatus& status) {
    if (status.isRegular()) return EntryType::regular;
    if (status.isDirectory()) return EntryType::directory;
    if (status.isSymlink()) return EntryType::symlink;
    return EntryType::other;  // other kinds are examined and left alone
}

}  // namespace

void LeftAloneFolders::add(std::string folder) { folders_.insert(std::move(folder)); }

// Without mount points, a volume-trash name is left alone wherever it appears; with them, only
// when its parent is one of those mount points.
void LeftAloneFolders::addVolumeTrashes(const std::vector<std::string>* mountPoints) {
    volumeTrashes_ = true;
    anyVolumeTrashName_ = mountPoints == nullptr;
    if (mountPoints != nullptr) mountPoints_.insert(mountPoints->begin(), mountPoints->end());
}

bool LeftAloneFolders::contains(std::string_view path, std::string_view name) const {
    if (folders_.contains(path)) return true;
    if (!volumeTrashes_ || !trashfolders::isVolumeTrashName(name)) return false;
    if (anyVolumeTrashName_) return true;
    // For path "/mnt/x/T" with name "T", the parent is "/mnt/x/", trimmed to "/mnt/x". For "/T",
    // the parent "/" keeps its only character.
    std::string_view parent = path.substr(0, path.size() - name.size());
    if (parent.size() > 1) parent.remove_suffix(1);  // the separator, but not the root's
    return mountPoints_.contains(parent);
}

// ---------------------------------------------------------------------------
// The walk of the areas

namespace {

// Tags of a directory being listed, deciding which checks its entries need.
enum : std::uint32_t {
    allExcluded = 1,      // the directory lies in an excluded path
    mayHoldExcluded = 2,  // an excluded path lies strictly below it
    insideOverlap = 4,    // it lies at or below another area's root
    aboveOverlap = 8,     // another area's root lies strictly below it
};

class AreaVisitor final : public DirectoryWalker::Visitor {
public:
    using Action = DirectoryWalker::Action;

    AreaVisitor(const DirectoryWalker& walker, DeepWalkState& state, const CancellationFlag& flag,
                const DeepWalkRules& rules, std::vector<std::string_view> otherRoots, const std::string& areaPath,
                const std::function<void(const DeepProgress&)>& progress)
        : walker_(walker),
          state_(state),
          flag_(flag),
          rules_(rules),
          excluded_(rules.excludedPaths),
          otherRoots_(std::move(otherRoots)),
          areaPath_(areaPath),
          progress_(progress) {}

    // The root's tag is the only one compared against every excluded path and every other root;
    // child folders narrow it in childTagOf.
    std::uint32_t rootTag() const {
        std::uint32_t tag = 0;
        for (const auto& excluded : excluded_) {
            if (paths::isAtOrUnder(areaPath_, excluded))
                tag |= allExcluded;
            else if (isStrictlyUnder(excluded, areaPath_))
                tag |= mayHoldExcluded;
        }
        for (const auto root : otherRoots_) {
            if (paths::isAtOrUnder(areaPath_, root))
                tag |= insideOverlap;
            else if (isStrictlyUnder(root, areaPath_))
                tag |= aboveOverlap;
        }
        // Inside an overlap, every entry is already checked against overlapSeen, so the
        // above-overlap search would add nothing.
        if (tag & insideOverlap) tag &= ~std::uint32_t{aboveOverlap};
        return tag;
    }

    Action visit(const DirectoryWalker::Entry& entry, std::uint32_t* childTag) override {
        // The walk is depth first: a new entry at depth 0 or 1 ends the
        // previous folder or child of the tallies.
        FolderTallies& tallies = state_.folderTallies;
        if (entry.depth == 0)
            tallies.endFolder();
        else if (entry.depth == 1)
            tallies.endChild();
        SpaceTreeBuilder& tree = state_.spaceTree;
        tree.reach(entry.depth);

        // Excluded entries are neither examined nor counted as skipped, and
        // never entered; the map shows them as left alone.
        if (isExcluded(entry)) {
            if (entry.type == EntryType::directory) tree.addUnentered(entry.name, nullptr, spaceLeftAlone);
            return afterEntry();
        }
        // An entry already seen in an earlier area is not counted again; its
        // directory is still listed, as its contents are checked one by one.
        const bool seen = (entry.folderTag & insideOverlap) && !state_.overlapSeen.emplace(entry.path).second;
        if (!seen) {
            ++state_.examined;
            // Progress goes out once every walkProgressInterval examined entries, carrying the
            // counts so far and this area's path.
            if (state_.examined % walkProgressInterval == 0 && progress_)
                progress_(DeepProgress{state_.examined, state_.skipped, areaPath_});
        }

        // Every entry's status: the map counts folders' and links' own
        // blocks as du does. A link is never followed.
        FileStatus status;
        // A failed status counts as skipped once, and an unreadable folder still appears in the
        // map.
        if (walker_.status(entry, status) != 0) {
            if (!seen) ++state_.skipped;
            if (!seen && entry.type == EntryType::directory) tree.addUnentered(entry.name, nullptr, spaceUnreadable);
            return afterEntry();
        }
        // The decision follows the type from the status, not the type the listing gave.
        const EntryType type = typeOf(status);
        if (type == EntryType::directory) {
            if (!entersFolder(entry)) {
                if (!seen) tree.addUnentered(entry.name, &status, spaceLeftAlone);
                return afterEntry();
            }
            if (rules_.oneFileSystem && status.device != rootDevice_) {
                // Not counted at all, as du -x leaves out the mount point.
                if (!seen) tree.addUnentered(entry.name, nullptr, spaceOtherFileSystem);
                return afterEntry();
            }
            // Checked just before descending, so after a stop no further folder is entered.
            if (flag_.isStopped()) return Action::stop;
            *childTag = childTagOf(entry);
            if (entry.depth == 0)
                tallies.beginFolder(entry.name);
            else if (entry.depth == 1)
                tallies.beginChild(entry.name);
            // A folder seen in an earlier area is still entered, uncounted, because its entries
            // carry insideOverlap and are checked one by one.
            if (seen)
                tree.enterUncounted();
            else
                tree.enterFolder(entry.name, &status);
            return Action::descend;
        }
        if (!seen) tree.addEntry(entry.name, status);
        if (type == EntryType::regular && !seen) processRegularFile(entry, status);
        return afterEntry();
    }

    // Called for a folder that could not be listed; it counts as skipped and is marked in the map.
    void unreadable(std::string_view path, int) override {
        ++state_.skipped;
        state_.spaceTree.markUnreadable(path);
    }

    void setRootDevice(std::uint64_t device) { rootDevice_ = device; }

    // The folders visit() enters, as far as the listing tells.
    bool mayReadAhead(const DirectoryWalker::Entry& entry, std::uint32_t* childTag) const override {
        // This has to match visit()'s exclusion and entering tests and give the same child tag, or
        // what the walker reads ahead would disagree with what visit enters.
        if (isExcluded(entry) || !entersFolder(entry)) return false;
        *childTag = childTagOf(entry);
        return true;
    }

private:
    Action afterEntry() const { return flag_.isStopped() ? Action::stop : Action::next; }

    // allExcluded covers a whole subtree; mayHoldExcluded only means an exact match with an
    // excluded path is possible.
    bool isExcluded(const DirectoryWalker::Entry& entry) const {
        if (entry.folderTag & allExcluded) return true;
        if (entry.folderTag & mayHoldExcluded) {
            for (const auto& excluded : excluded_)
                if (entry.path == excluded) return true;
        }
        return false;
    }

    // A package is examined as one entry; a left-alone folder is not entered.
    bool entersFolder(const DirectoryWalker::Entry& entry) const {
        return !paths::hasExtension(entry.name, "app") && !rules_.leftAlone.contains(entry.path, entry.name);
    }

    // With area /a and another root /a/b/c, the tag of /a is aboveOverlap; /a/b stays
    // aboveOverlap, /a/b/c becomes insideOverlap, and /a/x gets no overlap tag. insideOverlap is
    // inherited without a search.
    std::uint32_t childTagOf(const DirectoryWalker::Entry& entry) const {
        std::uint32_t tag = 0;
        if (entry.folderTag & mayHoldExcluded) {
            for (const auto& excluded : excluded_)
                if (isStrictlyUnder(excluded, entry.path)) tag |= mayHoldExcluded;
        }
        if (entry.folderTag & insideOverlap) {
            tag |= insideOverlap;
        } else if (entry.folderTag & aboveOverlap) {
            for (const auto root : otherRoots_) {
                if (entry.path == root)
                    tag |= insideOverlap;
                else if (isStrictlyUnder(root, entry.path))
                    tag |= aboveOverlap;
            }
            if (tag & insideOverlap) tag &= ~std::uint32_t{aboveOverlap};
        }
        return tag;
    }

    void processRegularFile(const DirectoryWalker::Entry& entry, const FileStatus& status) {
        const std::int64_t size = status.size;
        // Tallies count files of at least one byte below the area root; a file directly in the
        // area starts a child of its own.
        if (size >= 1 && entry.depth >= 1) {
            if (entry.depth == 1) state_.folderTallies.beginChild(entry.name);
            state_.folderTallies.add(size);
        }
        // Files under leadMinimumBytes are neither duplicate candidates nor leads.
        if (size < leadMinimumBytes) return;
        state_.duplicateCandidates.offer(entry.path, size,
                                         ModificationTime{status.modifiedSeconds, status.modifiedNanoseconds},
                                         FileKey{status.device, status.inode});
        // A file in a leadless folder is still offered as a duplicate candidate; only the lead is
        // held back.
        if (!isLeadless(entry.path)) offerLead(state_.leads, entry.path, entry.name, size, rules_.leadExtensions);
    }

    // Only files of a lead's size get here, so the folders are compared for few.
    bool isLeadless(std::string_view path) const {
        return std::any_of(rules_.leadlessFolders.begin(), rules_.leadlessFolders.end(),
                           [path](const std::string& folder) { return isStrictlyUnder(path, folder); });
    }

    const DirectoryWalker& walker_;
    DeepWalkState& state_;
    const CancellationFlag& flag_;
    const DeepWalkRules& rules_;
    const std::vector<std::string>& excluded_;
    const std::vector<std::string_view> otherRoots_;
    const std::string& areaPath_;
    const std::function<void(const DeepProgress&)>& progress_;
    std::uint64_t rootDevice_ = 0;
};

}  // namespace

void offerLead(std::vector<DeepFinding>& leads, std::string_view path, std::string_view name, std::int64_t size,
               const std::vector<std::string>& leadExtensions) {
    if (size < leadMinimumBytes) return;
    // A lead extension wins at any size from leadMinimumBytes up; any other file needs
    // largeFileLeadBytes and becomes an informational lead.
    if (paths::hasAnyExtension(name, leadExtensions)) {
        leads.push_back(DeepFinding{std::string(path), std::string(path), size, extensionLeadReason, false, false});
    } else if (size >= largeFileLeadBytes) {
        leads.push_back(DeepFinding{std::string(path), std::string(path), size, largeFileLeadReason, true, false});
    } else {
        return;
    }
    // Trimming waits until the list reaches leadListCutAt, so the sort runs only now and then, and
    // the largest leadListKeep leads survive it.
    if (leads.size() >= leadListCutAt) {
        std::stable_sort(leads.begin(), leads.end(),
                         [](const DeepFinding& a, const DeepFinding& b) { return a.bytes > b.bytes; });
        leads.resize(leadListKeep);
    }
}

// Remnant leads come first, ordered by name and capped at publishedRemnantLeads; walk leads
// follow, largest first and capped at publishedWalkLeads.
std::vector<DeepFinding> assembleLeads(std::vector<DeepFinding> remnantLeads, std::vector<DeepFinding> walkLeads) {
    sortRemnantLeadsByName(remnantLeads);
    if (remnantLeads.size() > publishedRemnantLeads) remnantLeads.resize(publishedRemnantLeads);
    std::stable_sort(walkLeads.begin(), walkLeads.end(),
                     [](const DeepFinding& a, const DeepFinding& b) { return a.bytes > b.bytes; });
    if (walkLeads.size() > publishedWalkLeads) walkLeads.resize(publishedWalkLeads);
    std::vector<DeepFinding> published = std::move(remnantLeads);
    published.reserve(published.size() + walkLeads.size());
    std::move(walkLeads.begin(), walkLeads.end(), std::back_inserter(published));
    return published;
}

void walkDeepAreas(const FileServices& files, const std::vector<std::string>& areas, const DeepWalkRules& rules,
                   int diskThreads, const CancellationFlag& flag, DeepWalkState& state,
                   const std::function<void(const DeepProgress&)>& progress) {
    std::vector<std::string> roots;
    roots.reserve(areas.size());
    // Areas are standardized once, so that the overlap and exclusion comparisons work on one form
    // of each path.
    for (const auto& area : areas) roots.push_back(paths::standardizeFolder(area));

    const DirectoryAccess& access = files.directories();
    DirectoryWalker walker(access, diskThreads);
    walker.readEveryStatus(true);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // After a stop, each remaining area only marks the tree partial.
        if (flag.isStopped()) {
            state.spaceTree.markPartial();
            continue;
        }
        const std::string& root = roots[i];
        // A missing area is neither counted nor skipped and adds nothing to the tree.
        if (!access.exists(root)) continue;  // a missing area is passed over silently
        int fd = -1;
        // A root that cannot be opened counts as one skipped entry and still gets a root in the
        // tree.
        if (access.openFolder(root, true, fd) != 0) {
            ++state.skipped;
            state.spaceTree.beginRoot(root, nullptr);
            state.spaceTree.endRoot(false);
            continue;
        }
        if (flag.isStopped()) {
            access.closeFolder(fd);
            state.spaceTree.markPartial();
            continue;
        }
        FileStatus rootStatus;
        const bool rootKnown = access.folderStatus(fd, rootStatus) == 0;
        std::vector<std::string_view> otherRoots;
        // Only roots nested with this one, either way, can affect the tags; unrelated areas are
        // left out.
        for (std::size_t k = 0; k < roots.size(); ++k)
            if (k != i && (paths::isAtOrUnder(roots[k], root) || paths::isAtOrUnder(root, roots[k])))
                otherRoots.push_back(roots[k]);

        AreaVisitor visitor(walker, state, flag, rules, std::move(otherRoots), root, progress);
        visitor.setRootDevice(rootStatus.device);
        state.folderTallies.beginArea(root);
        state.spaceTree.beginRoot(root, rootKnown ? &rootStatus : nullptr);
        // The area root's tag starts the walk, and every folder below takes its tag from
        // childTagOf.
        const bool walked = walker.walk(fd, root, visitor.rootTag(), visitor);
        state.spaceTree.endRoot(!walked);
        state.folderTallies.endArea();
    }
}

}  // namespace dustwane
