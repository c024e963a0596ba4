/*
 * Keeps the map's view of the tree held by the inspection store: which folder is shown, its
 * entries, their names and totals, and the breadcrumb back to the top. A new tree from the store
 * resets the view. New candidates or duplicate groups only recompute the finding marks. Marks are
 * bit bytes kept per folder index and per file path, and they are read back as entries are shown.
 * Each change of view ends in showCurrent, which hands the entries and a mark callback to the
 * entries model and emits changed.
 */
#include "DeepMap.h"

#include "DeepInspectionStore.h"
#include "DeepMapTexts.h"
#include "DeepReportTexts.h"
#include "Formats.h"

namespace dustwane {

namespace {
// Bits of one mark byte, which can combine: a folder with a lead and a duplicate below it carries
// 1 | 2 = 3.
enum : std::uint8_t { leadMark = 1, duplicateMark = 2, leftoverMark = 4 };
}

DeepMap::DeepMap(DeepInspectionStore* store, QObject* parent)
    : QObject(parent), store_(store), entries_(new DeepMapEntries(this)) {
    if (store_) {
        connect(store_, &DeepInspectionStore::spaceTreeChanged, this, &DeepMap::takeTree);
        connect(store_, &DeepInspectionStore::candidatesChanged, this, [this] {
            rebuildFindings();
            showCurrent();
        });
        connect(store_, &DeepInspectionStore::duplicateGroupsChanged, this, [this] {
            rebuildFindings();
            showCurrent();
        });
    }
    // Run even without a store, so that the first state is set; with a null store the tree stays
    // null and the map is unavailable.
    takeTree();
}

void DeepMap::takeTree() {
    tree_ = store_ ? store_->spaceTree() : nullptr;
    // With exactly one root the map opens inside it; with none or several roots, current_ is none,
    // the level that lists the roots.
    current_ = tree_ && tree_->roots().size() == 1 ? tree_->roots().front() : SpaceFolder::none;
    rebuildFindings();
    showCurrent();
}

// Each finding marks the deepest folder that holds it and every folder above.
void DeepMap::rebuildFindings() {
    // Sized to the folder count and zeroed on each rebuild, since marks are indexed by folder
    // index and a new tree can have a different count.
    folderFindings_.assign(tree_ ? tree_->folderCount() : 0, 0);
    fileFindings_.clear();
    if (!tree_ || !store_) return;
    const auto mark = [this](const std::string& path, std::uint8_t bit, bool isFolder) {
        // Marks the deepest folder found for the path and then every parent up to a root; a
        // duplicate under a/b marks b and a with 2.
        std::uint32_t at = tree_->findDeepest(path);
        if (!isFolder) fileFindings_[path] |= bit;
        for (; at != SpaceFolder::none; at = tree_->folder(at).parent) folderFindings_[at] |= bit;
    };
    // Leftovers are passed as folders, so they mark only folders; leads are also kept by path so
    // that file entries can show them.
    for (const DeepFinding& finding : store_->candidates())
        mark(finding.url, finding.isPossibleRemnant ? leftoverMark : leadMark, finding.isPossibleRemnant);
    for (const DeepDuplicateGroup& group : store_->duplicateGroups())
        for (const std::string& file : group.files) mark(file, duplicateMark, false);
}

std::uint8_t DeepMap::findingMarks(const MapEntry& entry) const {
    if (!tree_) return 0;
    switch (entry.kind) {
        case MapEntry::Kind::folder:
            // An index past the vector gives no mark rather than reading out of range.
            return entry.index < folderFindings_.size() ? folderFindings_[entry.index] : 0;
        case MapEntry::Kind::file: {
            // Files are few among the findings; their paths are looked up.
            if (fileFindings_.empty() || current_ == SpaceFolder::none) return 0;
            // The key is rebuilt as the shown folder's path, a slash and the file name, because
            // file entries only come from entriesOf(current_).
            const auto found = fileFindings_.find(tree_->pathOf(current_) + "/" +
                                                  std::string(tree_->name(tree_->fileAt(entry.index))));
            return found == fileFindings_.end() ? 0 : found->second;
        }
        case MapEntry::Kind::otherFiles:
            break;
    }
    return 0;
}

// Child folders come first in sibling order, then the kept files, then one entry that sums the
// files not kept one by one.
std::vector<MapEntry> DeepMap::entriesOf(std::uint32_t folder) const {
    std::vector<MapEntry> entries;
    if (!tree_) return entries;
    if (folder == SpaceFolder::none) {
        for (const std::uint32_t root : tree_->roots())
            entries.push_back({MapEntry::Kind::folder, root, tree_->folder(root).total});
        return entries;
    }
    const SpaceFolder& record = tree_->folder(folder);
    for (std::uint32_t child = record.firstChild; child != SpaceFolder::none; child = tree_->folder(child).nextSibling)
        entries.push_back({MapEntry::Kind::folder, child, tree_->folder(child).total});
    for (std::uint32_t i = 0; i < record.keptFiles; ++i) {
        const SpaceFile& file = tree_->fileAt(record.firstFile + i);
        entries.push_back({MapEntry::Kind::file, record.firstFile + i, {file.disk, file.apparent}});
    }
    // This entry's index is the folder itself, which entryName uses to count its files.
    if (record.otherFileCount > 0) entries.push_back({MapEntry::Kind::otherFiles, folder, record.otherFiles});
    return entries;
}

QString DeepMap::entryName(const MapEntry& entry) const {
    switch (entry.kind) {
        case MapEntry::Kind::folder:
            return nameOf(entry.index);
        case MapEntry::Kind::file:
            return formats::text(tree_->name(tree_->fileAt(entry.index)));
        case MapEntry::Kind::otherFiles:
            break;
    }
    // Reached only for the summed entry, whose index is its folder.
    return maptexts::otherFilesName(tree_->folder(entry.index).otherFileCount);
}

void DeepMap::showCurrent() {
    entries_->show(tree_, current_, entriesOf(current_), apparent_, title(),
                   [this](const MapEntry& entry) { return findingMarks(entry); });
    emit changed();
}

QString DeepMap::nameOf(std::uint32_t folder) const {
    if (!tree_ || folder == SpaceFolder::none) return maptexts::topName();
    const SpaceFolder& record = tree_->folder(folder);
    // An area is named by its whole path.
    if (record.parent == SpaceFolder::none) return deeptexts::displayPath(std::string(tree_->name(record)));
    return formats::text(tree_->name(record));
}

QString DeepMap::partialText() const { return partial() ? maptexts::partialLine() : QString(); }

QVariantList DeepMap::breadcrumb() const {
    QVariantList crumbs;
    if (!tree_) return crumbs;
    std::vector<std::uint32_t> chain;
    for (std::uint32_t at = current_; at != SpaceFolder::none; at = tree_->folder(at).parent) chain.push_back(at);
    // With several roots, none stands for the top level above them and is named by nameOf as the
    // top. With roots A and B and current A/x, the chain is x, A, none, giving top at 0, A at 1
    // and x at 2.
    if (tree_->roots().size() > 1) chain.push_back(SpaceFolder::none);
    int level = 0;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at)
        crumbs.append(QVariantMap{{"name", nameOf(*at)}, {"level", level++}});
    return crumbs;
}

QString DeepMap::title() const { return nameOf(current_); }

QString DeepMap::pathText() const { return isFolder() ? deeptexts::displayPath(tree_->pathOf(current_)) : QString(); }

QByteArray DeepMap::pathBytes() const {
    if (!isFolder()) return {};
    const std::string path = tree_->pathOf(current_);
    return QByteArray(path.data(), qsizetype(path.size()));
}

QString DeepMap::totalText() const {
    if (!tree_) return {};
    const SpaceFigures figures = isFolder() ? tree_->folder(current_).total : tree_->total();
    return maptexts::sizeLine(measure(figures), apparent_);
}

QString DeepMap::countsText() const {
    if (!isFolder()) return {};
    const SpaceFolder& record = tree_->folder(current_);
    QString line = maptexts::countsLine(record.filesBelow, record.foldersBelow);
    // The separator is added only when there is a change line to follow it.
    if (const QString changed = maptexts::changedLine(record.newest); !changed.isEmpty()) line += " · " + changed;
    return line;
}

bool DeepMap::canGoUp() const {
    if (!isFolder()) return false;
    // A root can go up only when several roots share the top level; a sole root is already the
    // top.
    return tree_->folder(current_).parent != SpaceFolder::none || tree_->roots().size() > 1;
}

void DeepMap::setApparent(bool apparent) {
    // An unchanged measure returns early, skipping a rebuild and a changed signal.
    if (apparent == apparent_) return;
    apparent_ = apparent;
    showCurrent();
}

QString DeepMap::measureText() const { return maptexts::measureLine(apparent_); }

void DeepMap::open(int row) {
    const MapEntry* entry = entries_->entry(row);
    if (entry != nullptr && entry->kind == MapEntry::Kind::folder) openFolder(int(entry->index));
}

void DeepMap::openFolder(int folderIndex) {
    // The index comes from QML as an int, so it is checked against the folder count before use.
    if (!tree_ || folderIndex < 0 || std::size_t(folderIndex) >= tree_->folderCount()) return;
    current_ = std::uint32_t(folderIndex);
    showCurrent();
}

bool DeepMap::goUp() {
    if (!canGoUp()) return false;
    current_ = tree_->folder(current_).parent;
    showCurrent();
    return true;
}

void DeepMap::go(int level) {
    const QVariantList crumbs = breadcrumb();
    // Steps up from the last crumb to the requested level; with 3 crumbs, level 0 means 2 steps.
    // The loop stops early if a step up fails.
    for (int steps = int(crumbs.size()) - 1 - level; steps > 0; --steps)
        if (!goUp()) break;
}

QByteArray DeepMap::pathOf(int row) const { return entries_->pathOf(row); }

}  // namespace dustwane
