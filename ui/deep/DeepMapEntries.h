#pragma once
// The entries of the map's current folder, largest first: its folders, the
// files it keeps by name and one entry for its other files. Only the order
// and the figures are held; each row's texts are made when the view asks
// for them, so a folder of a hundred thousand entries opens at once and the
// list builds only the rows it shows.
#include <QAbstractListModel>
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "SpaceTree.h"

namespace dustwane {

struct MapEntry {
    enum class Kind : std::uint8_t { folder, file, otherFiles };
    Kind kind = Kind::folder;
    std::uint32_t index = 0;  // the folder's, or the file's in the tree's files; the parent's for otherFiles
    SpaceFigures figures;
};

// What a row is marked with: leads (1), proven duplicates (2), leftovers (4).
using FindingMarks = std::function<std::uint8_t(const MapEntry&)>;

class DeepMapEntries : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        name = Qt::UserRole + 1,
        sizeText,
        share,      // of the parent, 0 to 1
        shareText,  // "41 %"
        bar,        // of the largest entry, 0 to 1
        countsText,
        changedText,
        statusText,
        findingsText,
        isFolder,
        opens,  // a folder that was walked and can be opened
        pathText,
        pathBytes,
        accessibleText,
    };

    explicit DeepMapEntries(QObject* parent = nullptr);

    // `parent` is the folder listed (none: the roots); `parentName` how the
    // sentences call it.
    void show(std::shared_ptr<const SpaceTree> tree, std::uint32_t parent, std::vector<MapEntry> entries, bool apparent,
              QString parentName, FindingMarks marks);

    int count() const { return int(entries_.size()); }
    const MapEntry* entry(int row) const;
    // All rows, largest first.
    const std::vector<MapEntry>& sorted() const { return entries_; }
    QByteArray pathOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::int64_t measure(const MapEntry& entry) const;

    std::shared_ptr<const SpaceTree> tree_;
    std::uint32_t parent_ = SpaceFolder::none;
    std::vector<MapEntry> entries_;
    bool apparent_ = false;
    std::int64_t parentTotal_ = 0;
    std::int64_t largest_ = 0;
    QString parentName_;
    FindingMarks marks_;
};

}  // namespace dustwane
