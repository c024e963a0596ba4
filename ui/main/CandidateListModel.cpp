#include "CandidateListModel.h"

#include "EngineTexts.h"
#include "Formats.h"
#include "InspectionNotes.h"
#include "ScreenValues.h"

namespace dustwane {

CandidateListModel::CandidateListModel(PlaceWords words, QObject* parent)
    : QAbstractListModel(parent), words_(std::move(words)) {}

QString CandidateListModel::sizeText(const RadazarItem& item) {
    const QString size =
        item.sizeComplete ? formats::bytes(item.bytes)
                          : tr("At least %1", "a size whose assessment stopped early").arg(formats::bytes(item.bytes));
    // The files' lengths beside the disk usage where they tell another story
    // (sparse or compressed files), not for a block's rounding.
    const qint64 apparent = item.apparentBytes;
    if (apparent < 0 || (apparent <= item.bytes + item.bytes / 10 && apparent >= item.bytes - item.bytes / 10))
        return size;
    return tr("%1 · %2 apparent", "disk usage, then the files' lengths").arg(size, formats::bytes(apparent));
}

int CandidateListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant CandidateListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const RadazarItem& item = rows_.at(index.row());
    switch (role) {
        case ItemIdRole:
            return QByteArray::fromStdString(item.id);
        case NameRole:
            return displayName(item);
        case PathRole:
            return formats::text(item.url);
        case SymbolRole:
            return categorySymbol(item.category);
        case RiskTextRole:
            return enginetexts::translated(rawValue(item.risk));
        case ReviewRole:
            return item.risk == Risk::review;
        case ExplanationRole:
            return enginetexts::translated(item.explanation);
        case SizeTextRole:
            return sizeText(item);
        case CheckedRole:
            return selected_.count(item.id) != 0;
        case SpokenRole:
            return (selected_.count(item.id) != 0 ? tr("%1, %2, %3, approved") : tr("%1, %2, %3, not approved"))
                .arg(displayName(item), sizeText(item), enginetexts::translated(rawValue(item.risk)));
        case ExpandedRole:
            return expanded_.count(item.id) != 0;
        case WhatIFoundRole:
            return inspectionNotes(item.category, words_).whatIFound;
        case WhatHappensRole:
            return inspectionNotes(item.category, words_).whatHappensIfRemoved;
        case CanRebuildRole:
            return inspectionNotes(item.category, words_).canItBeRebuilt;
        case UrlBytesRole:
            return QByteArray::fromStdString(item.url);
        default:
            return {};
    }
}

QHash<int, QByteArray> CandidateListModel::roleNames() const {
    return {
        {ItemIdRole, "itemId"},
        {NameRole, "name"},
        {PathRole, "path"},
        {SymbolRole, "symbol"},
        {RiskTextRole, "riskText"},
        {ReviewRole, "review"},
        {ExplanationRole, "explanation"},
        {SizeTextRole, "sizeText"},
        {CheckedRole, "checked"},
        {ExpandedRole, "expanded"},
        {WhatIFoundRole, "whatIFound"},
        {WhatHappensRole, "whatHappens"},
        {CanRebuildRole, "canRebuild"},
        {UrlBytesRole, "urlBytes"},
        {SpokenRole, "spoken"},
    };
}

void CandidateListModel::update(const RadazarItemList& rows, const IdSet& selected, bool rebuilt) {
    if (rebuilt) expanded_.clear();
    // A row that leaves the list is gone; coming back later it starts collapsed.
    std::set<std::string> keep;
    for (const RadazarItem& item : rows)
        if (expanded_.count(item.id)) keep.insert(item.id);
    expanded_ = std::move(keep);

    // Move rows into place instead of resetting, so that the page keeps its
    // scroll position and surviving rows keep their delegates.
    const int before = count();
    std::set<std::string> wanted;
    for (const RadazarItem& item : rows) wanted.insert(item.id);
    for (int i = count() - 1; i >= 0; --i) {
        if (wanted.count(rows_.at(i).id)) continue;
        beginRemoveRows({}, i, i);
        rows_.removeAt(i);
        endRemoveRows();
    }
    for (int i = 0; i < rows.size(); ++i) {
        const RadazarItem& item = rows.at(i);
        int found = -1;
        for (int j = i; j < count(); ++j)
            if (rows_.at(j).id == item.id) {
                found = j;
                break;
            }
        if (found < 0) {
            beginInsertRows({}, i, i);
            rows_.insert(i, item);
            endInsertRows();
            continue;
        }
        if (found != i) {
            beginMoveRows({}, found, found, {}, i);
            rows_.move(found, i);
            endMoveRows();
        }
        if (rebuilt || !(rows_.at(i) == item)) {
            rows_[i] = item;
            emit dataChanged(index(i), index(i));
        }
    }
    if (selected != selected_) {
        selected_ = selected;
        if (!rows_.isEmpty()) emit dataChanged(index(0), index(count() - 1), {CheckedRole, SpokenRole});
    }
    if (before != count()) emit countChanged();
}

void CandidateListModel::setExpanded(int row, bool expanded) {
    if (row < 0 || row >= count()) return;
    const std::string& id = rows_.at(row).id;
    if ((expanded_.count(id) != 0) == expanded) return;
    if (expanded)
        expanded_.insert(id);
    else
        expanded_.erase(id);
    emit dataChanged(index(row), index(row), {ExpandedRole});
}

int CandidateListModel::rowOf(const QByteArray& id) const {
    for (int i = 0; i < count(); ++i)
        if (rows_.at(i).id == id.toStdString()) return i;
    return -1;
}

}  // namespace dustwane
