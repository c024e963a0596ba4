/*
 * Measures a found product in one walk that reads every entry's status. Each status feeds both the
 * size tally and the newest modification time. The product's display name and project location are
 * derived from its path, and early stops and unreadable folders are turned into notices.
 */
#include "BuildProducts.h"

#include "DirectoryAccess.h"
#include "DirectoryWalker.h"
#include "FileServices.h"
#include "Paths.h"

namespace dustwane {
namespace {

class MeasureVisitor final : public DirectoryWalker::Visitor {
public:
    using Action = DirectoryWalker::Action;

    MeasureVisitor(const DirectoryWalker& walker, ProductMeasure& measure, SizeTally& tally)
        : walker_(walker), measure_(measure), tally_(tally) {}

    // A status that cannot be read is counted as a miss and skipped; the size is then incomplete.
    // Only folders are descended.
    Action visit(const DirectoryWalker::Entry& entry, std::uint32_t*) override {
        FileStatus status;
        if (walker_.status(entry, status) != 0) {
            tally_.miss();
            return Action::next;
        }
        noteTime(measure_, status);
        tally_.add(status);
        return status.isDirectory() ? Action::descend : Action::next;
    }

    void unreadable(std::string_view, int) override { tally_.miss(); }

    // Every folder is entered.
    bool mayReadAhead(const DirectoryWalker::Entry&, std::uint32_t*) const override { return true; }

    // Times are compared by seconds, then by nanoseconds within the same second.
    static void noteTime(ProductMeasure& measure, const FileStatus& status) {
        if (status.modifiedSeconds > measure.newestSeconds ||
            (status.modifiedSeconds == measure.newestSeconds &&
             status.modifiedNanoseconds > measure.newestNanoseconds)) {
            measure.newestSeconds = status.modifiedSeconds;
            measure.newestNanoseconds = status.modifiedNanoseconds;
        }
    }

private:
    const DirectoryWalker& walker_;
    ProductMeasure& measure_;
    SizeTally& tally_;
};

}  // namespace

ProductMeasure measureProduct(const std::string& path, const DirectoryAccess& access, int diskThreads, SizeRule rule) {
    ProductMeasure measure;
    int folder = -1;
    // If the folder cannot be opened or its status read, the default measure is returned, with
    // zero times and the default size.
    if (access.openFolder(path, false, folder) != 0) return measure;
    FileStatus status;
    if (access.folderStatus(folder, status) != 0) {
        access.closeFolder(folder);
        return measure;
    }
    // The product folder's own time and status seed the measure, so an empty product still has its
    // folder's size and time.
    measure.newestSeconds = status.modifiedSeconds;
    measure.newestNanoseconds = status.modifiedNanoseconds;
    SizeTally tally(rule);
    tally.add(status);
    DirectoryWalker walker(access, diskThreads);
    walker.readEveryStatus(true);  // the visitor asks for them all
    MeasureVisitor visitor(walker, measure, tally);
    walker.walk(folder, path, 0, visitor);
    measure.size = tally.result();
    return measure;
}

ItemName productName(const FoundProduct& product, std::string_view home) {
    const std::string project = paths::standardize(product.project);
    // The name is the product path with the project prefix and its slash removed; a root project
    // has no slash to drop. For project "/home/a/code/shop" and path
    // "/home/a/code/shop/node_modules", the name is "node_modules".
    std::string name = paths::standardize(product.path).substr(project.size() + (project == "/" ? 0 : 1));
    const std::string standardHome = paths::standardize(home);
    // A project under home "/home/a" becomes "~/code/shop"; the home folder itself becomes "~".
    if (paths::isAtOrUnder(project, standardHome)) return {std::move(name), "~" + project.substr(standardHome.size())};
    return {std::move(name), project};
}

Explanation productExplanation(const BuildProductKind& kind, bool recent) {
    return {recent ? Explanation::Form::recentProduct : Explanation::Form::settledProduct, kind.reason};
}

namespace notices {

// The depth notice carries the maximum depth and the budget notice carries the entry budget.
std::optional<Notice> productSearchStopped(ProductSearchCut cut, const BuildProductSearch& search) {
    Notice notice;
    switch (cut) {
        case ProductSearchCut::none:
            return std::nullopt;
        case ProductSearchCut::depth:
            notice.kind = Notice::Kind::productSearchDepth;
            notice.count = search.maximumDepth;
            return notice;
        case ProductSearchCut::budget:
            notice.kind = Notice::Kind::productSearchBudget;
            notice.count = search.entryBudget;
            return notice;
    }
    // Reached only for a value outside the enumerators.
    return std::nullopt;
}

std::optional<Notice> productFoldersUnreadable(std::int64_t folders) {
    if (folders <= 0) return std::nullopt;
    Notice notice{.kind = Notice::Kind::productFoldersUnreadable};
    notice.count = folders;
    return notice;
}

}  // namespace notices

}  // namespace dustwane
