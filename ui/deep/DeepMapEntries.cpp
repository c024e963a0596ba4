/*
 * Holds the sorted entries of one folder of the map and hands a QML list each row's texts only
 * when a role is asked for. show() replaces the tree, the entries and the measure inside one model
 * reset, sorts them, and caches the parent's total and the largest entry's figure. data() then
 * works out share, bar and every text from those cached numbers and the shared tree on each
 * request. The measure is set only in show(), so changing between apparent and disk figures needs
 * a fresh show() call.
 */
#include "DeepMapEntries.h"

#include <algorithm>

#include "DeepMapTexts.h"
#include "Formats.h"

namespace dustwane {

DeepMapEntries::DeepMapEntries(QObject* parent) : QAbstractListModel(parent) {}

// The sort, every size, the share and the bar all go through this one choice, so apparent_ decides
// which figure the whole list uses.
std::int64_t DeepMapEntries::measure(const MapEntry& entry) const {
    return apparent_ ? entry.figures.apparent : entry.figures.disk;
}

void DeepMapEntries::show(std::shared_ptr<const SpaceTree> tree, std::uint32_t parent, std::vector<MapEntry> entries,
                          bool apparent, QString parentName, FindingMarks marks) {
    // Taken before the entries are moved in, since the old size is lost after that; countChanged
    // follows the reset only when the number of rows really differs.
    const bool countChanges = entries.size() != entries_.size();
    beginResetModel();
    tree_ = std::move(tree);
    parent_ = parent;
    entries_ = std::move(entries);
    apparent_ = apparent;
    parentName_ = std::move(parentName);
    marks_ = std::move(marks);
    // Largest first; equal figures by kind (folders first), then as met.
    std::stable_sort(entries_.begin(), entries_.end(), [this](const MapEntry& a, const MapEntry& b) {
        const std::int64_t x = measure(a), y = measure(b);
        // Kinds compare by enum order, so among equal figures a folder comes before a file and the
        // other-files entry comes last.
        return x != y ? x > y : a.kind < b.kind;
    });
    // The share's denominator is the parent's own total, not the sum of the entries; with no tree
    // it stays 0 and every share reads 0.
    parentTotal_ = 0;
    if (tree_ && parent_ != SpaceFolder::none) {
        const SpaceFigures& total = tree_->folder(parent_).total;
        parentTotal_ = apparent_ ? total.apparent : total.disk;
    } else if (tree_) {
        const SpaceFigures total = tree_->total();
        parentTotal_ = apparent_ ? total.apparent : total.disk;
    }
    // The first entry after sorting is the largest and scales the bar role: entries of 800 and 200
    // give bars of 1.0 and 0.25.
    largest_ = entries_.empty() ? 0 : measure(entries_.front());
    endResetModel();
    if (countChanges) emit countChanged();
}

const MapEntry* DeepMapEntries::entry(int row) const {
    // Out-of-range rows, such as -1 from an invalid index, give null, which data() and pathOf()
    // turn into an empty value.
    return row >= 0 && row < count() ? &entries_[std::size_t(row)] : nullptr;
}

QByteArray DeepMapEntries::pathOf(int row) const {
    const MapEntry* at = entry(row);
    if (at == nullptr || !tree_) return {};
    std::string path;
    switch (at->kind) {
        case MapEntry::Kind::folder:
            path = tree_->pathOf(at->index);
            break;
        case MapEntry::Kind::file:
            // A file entry's index points into the tree's files, not its folders, so its path is
            // joined from the listed folder's path and the file's name.
            path = tree_->pathOf(parent_) + "/" + std::string(tree_->name(tree_->fileAt(at->index)));
            break;
        case MapEntry::Kind::otherFiles:
            // The other-files entry stands for no single file, so it takes the listed folder's own
            // path.
            path = tree_->pathOf(parent_);
            break;
    }
    return QByteArray(path.data(), qsizetype(path.size()));
}

// A flat list: any valid parent has no rows under it.
int DeepMapEntries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant DeepMapEntries::data(const QModelIndex& index, int role) const {
    const MapEntry* at = entry(index.row());
    if (at == nullptr || !tree_) return {};
    const bool folder = at->kind == MapEntry::Kind::folder;
    const SpaceFolder* record = folder ? &tree_->folder(at->index) : nullptr;
    const std::int64_t size = measure(*at);
    // Clamped, so a figure above the parent's total, such as 120 of 100, reads as 1; a zero total
    // gives 0.
    const double shareOfParent = parentTotal_ > 0 ? std::clamp(double(size) / double(parentTotal_), 0.0, 1.0) : 0;
    // The texts are lambdas so each role builds only what it needs; accessibleText calls several
    // of them.
    const auto nameText = [&] {
        switch (at->kind) {
            case MapEntry::Kind::folder:
                return formats::text(tree_->name(*record));
            case MapEntry::Kind::file:
                return formats::text(tree_->name(tree_->fileAt(at->index)));
            case MapEntry::Kind::otherFiles:
                break;
        }
        // For the other-files entry the index is the parent folder's, so the count of unnamed
        // files is read from that folder's record.
        return maptexts::otherFilesName(tree_->folder(at->index).otherFileCount);
    };
    const auto counts = [&] {
        return record ? maptexts::countsLine(record->filesBelow, record->foldersBelow) : QString();
    };
    const auto changed = [&] {
        if (record) return maptexts::changedLine(record->newest);
        if (at->kind == MapEntry::Kind::file) return maptexts::changedLine(tree_->fileAt(at->index).modified);
        return QString();
    };
    const auto status = [&] { return record ? maptexts::statusLine(record->marks) : QString(); };
    const auto findings = [&] { return marks_ ? maptexts::findingsLine(marks_(*at), folder) : QString(); };
    switch (Role(role)) {
        case name:
            return nameText();
        case sizeText:
            return formats::bytes(size);
        case share:
            return shareOfParent;
        case shareText:
            return maptexts::shareText(shareOfParent);
        case bar:
            return largest_ > 0 ? std::clamp(double(size) / double(largest_), 0.0, 1.0) : 0.0;
        case countsText:
            return counts();
        case changedText:
            return changed();
        case statusText:
            return status();
        case findingsText:
            return findings();
        case isFolder:
            return folder;
        case opens:
            // Only a folder with child folders or files kept by name has anything to list when
            // opened.
            return folder && (record->firstChild != SpaceFolder::none || record->keptFiles > 0);
        case pathText:
            return formats::text(pathOf(index.row()).toStdString());
        case pathBytes:
            return pathOf(index.row());
        case accessibleText:
            return maptexts::rowSentence(folder, nameText(), maptexts::sizeLine(size, apparent_),
                                         maptexts::shareText(shareOfParent), parentName_, counts(), changed(), status(),
                                         findings());
    }
    return {};
}

QHash<int, QByteArray> DeepMapEntries::roleNames() const {
    return {{name, "name"},
            {sizeText, "sizeText"},
            {share, "share"},
            {shareText, "shareText"},
            {bar, "bar"},
            {countsText, "countsText"},
            {changedText, "changedText"},
            {statusText, "statusText"},
            {findingsText, "findingsText"},
            {isFolder, "isFolder"},
            {opens, "opens"},
            {pathText, "pathText"},
            {pathBytes, "pathBytes"},
            {accessibleText, "accessibleText"}};
}

}  // namespace dustwane
