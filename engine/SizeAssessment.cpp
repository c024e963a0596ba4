#include "SizeAssessment.h"

#include "ByteSums.h"
#include "DirectoryAccess.h"
#include "DirectoryWalker.h"
#include "FileServices.h"

namespace dustwane {

namespace {

// The sums kept over the regular files a walk meets, each given with its
// whole status.
class SizeTally {
public:
    void addFile(const FileStatus& status) {
        const std::int64_t bytes = status.allocatedBytes >= 0 ? status.allocatedBytes : status.size;
        // A total past the largest value is a floor, not a measure.
        if (additionSaturates(result_.bytes, bytes)) result_.complete = false;
        result_.bytes = saturatingAdd(result_.bytes, bytes);
    }
    // Something below the folder could not be read.
    void miss() { result_.complete = false; }
    const SizeAssessment& result() const { return result_; }

private:
    SizeAssessment result_{0, true};
};

// Enters every folder and hands every regular file to the tally; links are
// never followed.
class SizeVisitor final : public DirectoryWalker::Visitor {
public:
    SizeVisitor(const DirectoryWalker& walker, SizeTally& tally) : walker_(walker), tally_(tally) {}

    DirectoryWalker::Action visit(const DirectoryWalker::Entry& entry, std::uint32_t*) override {
        if (entry.type == EntryType::directory) return DirectoryWalker::Action::descend;
        if (entry.type != EntryType::regular && entry.type != EntryType::unknown) return DirectoryWalker::Action::next;
        FileStatus status;
        if (walker_.status(entry, status) != 0) {
            tally_.miss();
            return DirectoryWalker::Action::next;
        }
        if (status.isRegular()) tally_.addFile(status);
        return status.isDirectory() ? DirectoryWalker::Action::descend : DirectoryWalker::Action::next;
    }

    void unreadable(std::string_view, int) override { tally_.miss(); }

    bool mayReadAhead(const DirectoryWalker::Entry&, std::uint32_t*) const override { return true; }

private:
    const DirectoryWalker& walker_;
    SizeTally& tally_;
};

}  // namespace

SizeAssessment assessSize(const std::string& path, const FileServices& files, int diskThreads) {
    const std::optional<ItemAttributes> attributes = files.itemAttributes(path);
    if (!attributes) return {0, false};
    if (!attributes->isDirectory) {
        if (attributes->size) return {*attributes->size, true};
        return {0, false};
    }
    const DirectoryAccess& access = files.directories();
    int root = -1;
    if (access.openFolder(path, false, root) != 0) return {0, false};
    DirectoryWalker walker(access, diskThreads);
    SizeTally tally;
    SizeVisitor visitor(walker, tally);
    walker.walk(root, path, 0, visitor);
    return tally.result();
}

}  // namespace dustwane
