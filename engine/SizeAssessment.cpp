/*
 * Measures one path under a SizeRule and adds measured items together. assessSize answers a lone
 * file from its attributes or status. For a folder it opens the folder and walks it with a
 * DirectoryWalker, whose SizeVisitor hands each counted entry's status to a SizeTally; under
 * diskUsage the folder's own status is counted first. SizeTally counts a multiply linked file once
 * per item and records it, and SizeTotal uses those records to count it once across items. Sums
 * saturate, and a saturated or partly unreadable measure is marked incomplete.
 */
#include "SizeAssessment.h"

#include "ByteSums.h"
#include "DirectoryAccess.h"
#include "DirectoryWalker.h"
#include "FileServices.h"

namespace dustwane {

namespace {

void addTo(SizeAssessment& result, std::int64_t& sum, std::int64_t bytes) {
    // A total past the largest value is a floor, not a measure.
    if (additionSaturates(sum, bytes)) result.complete = false;
    sum = saturatingAdd(sum, bytes);
}

// Enters every folder and hands every entry the rule counts to the tally;
// links are never followed.
class SizeVisitor final : public DirectoryWalker::Visitor {
public:
    SizeVisitor(const DirectoryWalker& walker, SizeTally& tally, SizeRule rule)
        : walker_(walker), tally_(tally), everyEntry_(rule == SizeRule::diskUsage) {}

    DirectoryWalker::Action visit(const DirectoryWalker::Entry& entry, std::uint32_t*) override {
        // Under regularFiles, folders are entered without reading their status, and only regular
        // or unknown-type entries are read. Under diskUsage, every entry is read.
        if (!everyEntry_) {
            if (entry.type == EntryType::directory) return DirectoryWalker::Action::descend;
            if (entry.type != EntryType::regular && entry.type != EntryType::unknown)
                return DirectoryWalker::Action::next;
        }
        FileStatus status;
        // A failed status read counts as a miss, which makes the result incomplete.
        if (walker_.status(entry, status) != 0) {
            tally_.miss();
            // A folder that cannot be looked at may still be entered.
            return entry.type == EntryType::directory ? DirectoryWalker::Action::descend
                                                      : DirectoryWalker::Action::next;
        }
        tally_.add(status);
        // Descent follows the status rather than the entry type, so an unknown-type entry that
        // turns out to be a folder is entered.
        return status.isDirectory() ? DirectoryWalker::Action::descend : DirectoryWalker::Action::next;
    }

    void unreadable(std::string_view, int) override { tally_.miss(); }

    bool mayReadAhead(const DirectoryWalker::Entry&, std::uint32_t*) const override { return true; }

private:
    const DirectoryWalker& walker_;
    SizeTally& tally_;
    const bool everyEntry_;
};

}  // namespace

// A tally starts complete. apparentBytes becomes 0 only under diskUsage, so under regularFiles it
// keeps -1, meaning unmeasured.
SizeTally::SizeTally(SizeRule rule) : rule_(rule) {
    result_.complete = true;
    if (rule == SizeRule::diskUsage) result_.apparentBytes = 0;
}

void SizeTally::add(const FileStatus& status) {
    // Under regularFiles only regular files count: by allocated bytes, or by length when
    // allocatedBytes is negative.
    if (rule_ == SizeRule::regularFiles) {
        if (status.isRegular())
            addTo(result_, result_.bytes, status.allocatedBytes >= 0 ? status.allocatedBytes : status.size);
        return;
    }
    // Under diskUsage, an entry without an allocation count adds its length if it is regular, and
    // 0 otherwise.
    const std::int64_t allocated =
        status.allocatedBytes >= 0 ? status.allocatedBytes : (status.isRegular() ? status.size : 0);
    // A non-folder with several links is counted at its first (device, inode) only and recorded in
    // sharedFiles, so two names of one 8192-byte file add 8192 once.
    if (!status.isDirectory() && status.links > 1) {
        if (!linked_.insert({status.device, status.inode}).second) return;
        result_.sharedFiles.push_back({status.device, status.inode, allocated});
    }
    addTo(result_, result_.bytes, allocated);
    if (status.isRegular()) addTo(result_, result_.apparentBytes, status.size);
}

SizeAssessment assessSize(const std::string& path, const FileServices& files, int diskThreads, SizeRule rule) {
    if (rule == SizeRule::regularFiles) {
        const std::optional<ItemAttributes> attributes = files.itemAttributes(path);
        // A path that cannot be read yields the default result: 0 bytes, incomplete.
        if (!attributes) return {};
        if (!attributes->isDirectory) {
            SizeAssessment length;
            length.bytes = attributes->size.value_or(0);
            // A file whose attributes carry no size counts as 0 bytes and incomplete.
            length.complete = attributes->size.has_value();
            return length;
        }
    } else {
        // The status is taken without following links, so a link is measured as itself.
        const std::optional<FileStatus> status = files.statusNoFollow(path);
        if (!status) return {};
        if (!status->isDirectory()) {
            SizeTally tally(rule);
            tally.add(*status);
            return tally.result();
        }
    }
    const DirectoryAccess& access = files.directories();
    int root = -1;
    if (access.openFolder(path, false, root) != 0) return {};
    SizeTally tally(rule);
    // Under diskUsage the folder's own blocks count, as du counts them; under regularFiles the
    // folder itself adds nothing.
    if (rule == SizeRule::diskUsage) {
        FileStatus status;
        if (access.folderStatus(root, status) == 0)
            tally.add(status);
        else
            tally.miss();
    }
    DirectoryWalker walker(access, diskThreads);
    walker.readEveryStatus(rule == SizeRule::diskUsage);  // the visitor asks for them all
    SizeVisitor visitor(walker, tally, rule);
    walker.walk(root, path, 0, visitor);
    return tally.result();
}

void SizeTotal::add(std::int64_t bytes, const std::vector<SharedFile>& sharedFiles) {
    // The whole item is added first, then each shared file already seen in an earlier item is
    // subtracted again.
    bytes_ = saturatingAdd(bytes_, bytes);
    for (const SharedFile& shared : sharedFiles)
        if (!seen_.insert({shared.device, shared.inode}).second) bytes_ = saturatingAdd(bytes_, -shared.bytes);
}

}  // namespace dustwane
