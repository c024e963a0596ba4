#pragma once
// The map of where the space went, over the tree the last dive kept: the
// folder shown, the way back up (a breadcrumb), its entries largest first,
// and which measure the figures are. Leads, proven duplicates and leftovers
// of the same dive mark the folders that hold them.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "DeepMapEntries.h"
#include "SpaceTree.h"

namespace dustwane {

class DeepInspectionStore;

class DeepMap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool partial READ partial NOTIFY changed)
    Q_PROPERTY(QString partialText READ partialText NOTIFY changed)
    // Each {name, level}: level 0 is the top; go(level) returns there.
    Q_PROPERTY(QVariantList breadcrumb READ breadcrumb NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString pathText READ pathText NOTIFY changed)
    Q_PROPERTY(QByteArray pathBytes READ pathBytes NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString countsText READ countsText NOTIFY changed)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY changed)
    // A folder of the tree (not the level above several areas).
    Q_PROPERTY(bool isFolder READ isFolder NOTIFY changed)
    Q_PROPERTY(bool apparent READ apparent WRITE setApparent NOTIFY changed)
    Q_PROPERTY(QString measureText READ measureText NOTIFY changed)
    Q_PROPERTY(dustwane::DeepMapEntries* entries READ entries CONSTANT)

public:
    explicit DeepMap(DeepInspectionStore* store, QObject* parent = nullptr);

    bool available() const { return tree_ != nullptr; }
    bool partial() const { return tree_ && tree_->partial(); }
    QString partialText() const;
    QVariantList breadcrumb() const;
    QString title() const;
    QString pathText() const;
    QByteArray pathBytes() const;
    QString totalText() const;
    QString countsText() const;
    bool canGoUp() const;
    bool isFolder() const { return tree_ && current_ != SpaceFolder::none; }
    bool apparent() const { return apparent_; }
    void setApparent(bool apparent);
    QString measureText() const;
    DeepMapEntries* entries() const { return entries_; }

    // What the chart draws from.
    const SpaceTree* tree() const { return tree_.get(); }
    std::uint32_t current() const { return current_; }
    // The entries of a folder (none: the roots), unsorted.
    std::vector<MapEntry> entriesOf(std::uint32_t folder) const;
    std::int64_t measure(const SpaceFigures& figures) const { return apparent_ ? figures.apparent : figures.disk; }
    std::uint8_t findingMarks(const MapEntry& entry) const;
    QString entryName(const MapEntry& entry) const;

    // Opens the folder of a row; nothing for a file.
    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void openFolder(int folderIndex);
    Q_INVOKABLE bool goUp();
    Q_INVOKABLE void go(int level);
    // The path of a row, as raw bytes for the file manager and the hand-over.
    Q_INVOKABLE QByteArray pathOf(int row) const;

signals:
    void changed();

private:
    void takeTree();
    void rebuildFindings();
    void showCurrent();
    QString nameOf(std::uint32_t folder) const;

    QPointer<DeepInspectionStore> store_;
    std::shared_ptr<const SpaceTree> tree_;
    std::uint32_t current_ = SpaceFolder::none;
    bool apparent_ = false;
    DeepMapEntries* entries_;
    std::vector<std::uint8_t> folderFindings_;
    std::unordered_map<std::string, std::uint8_t> fileFindings_;
};

}  // namespace dustwane
