/*
 * Turns the store's candidate items into the rows a QML list shows, and keeps track of which rows
 * have their notes expanded. update rebuilds every row from the items and the selected ids, and
 * carries the expanded state in expanded_ over only for ids that are still present. setExpanded
 * changes a single row and records its id, so the next update keeps it. The row handling itself
 * (updateRows, setRow, rows, count) comes from the Rows base.
 */
#include "CandidateListModel.h"

#include "StandardTexts.h"
#include "Formats.h"
#include "InspectionNotes.h"
#include "ScreenValues.h"

namespace dustwane {

// Each role returns the field of the same name, wrapped in a QVariant; the return after the switch
// covers a value outside the enumerators.
QVariant CandidateRow::value(Role role) const {
    switch (role) {
        case Role::itemId:
            return itemId;
        case Role::name:
            return name;
        case Role::path:
            return path;
        case Role::symbol:
            return symbol;
        case Role::riskText:
            return riskText;
        case Role::review:
            return review;
        case Role::explanation:
            return explanation;
        case Role::sizeText:
            return sizeText;
        case Role::checked:
            return checked;
        case Role::expanded:
            return expanded;
        case Role::whatIFound:
            return whatIFound;
        case Role::whatHappens:
            return whatHappens;
        case Role::canRebuild:
            return canRebuild;
        case Role::urlBytes:
            return urlBytes;
        case Role::spoken:
            return spoken;
    }
    return {};
}

// These names are what QML delegates bind to; each must name the field that value returns for the
// same role.
QHash<int, QByteArray> CandidateRow::roleNames() {
    return {
        {int(Role::itemId), "itemId"},
        {int(Role::name), "name"},
        {int(Role::path), "path"},
        {int(Role::symbol), "symbol"},
        {int(Role::riskText), "riskText"},
        {int(Role::review), "review"},
        {int(Role::explanation), "explanation"},
        {int(Role::sizeText), "sizeText"},
        {int(Role::checked), "checked"},
        {int(Role::expanded), "expanded"},
        {int(Role::whatIFound), "whatIFound"},
        {int(Role::whatHappens), "whatHappens"},
        {int(Role::canRebuild), "canRebuild"},
        {int(Role::urlBytes), "urlBytes"},
        {int(Role::spoken), "spoken"},
    };
}

CandidateListModel::CandidateListModel(PlaceWords words, QObject* parent)
    : Rows<CandidateRow>(parent), words_(std::move(words)) {}

// Tolerance is a tenth of the disk usage by integer division. With bytes 1000 it is 100, so
// apparent 1050 shows only the usage and apparent 2000 adds the apparent part. A negative apparent
// size is never shown. Below 10 bytes the tolerance is zero, so any difference shows.
QString CandidateListModel::sizeText(const RadazarItem& item) {
    // A size whose assessment stopped early is a lower bound, unless it
    // stopped before anything was counted.
    if (!item.sizeComplete && item.bytes <= 0) return tr("Size not assessed");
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

// spoken is built last because it reads the name, size text and risk text already set on the row.
CandidateRow CandidateListModel::rowOf(const RadazarItem& item, bool checked, bool expanded) const {
    const InspectionNoteTexts notes = inspectionNotes(item.category, words_);
    CandidateRow row;
    row.itemId = QByteArray::fromStdString(item.id);
    row.name = displayName(item);
    row.path = formats::text(item.url);
    row.symbol = categorySymbol(item.category);
    row.riskText = texts::riskLabel(item.risk);
    row.review = item.risk == Risk::review;
    row.explanation = texts::explanation(item.explanation);
    row.sizeText = sizeText(item);
    row.checked = checked;
    row.expanded = expanded;
    row.whatIFound = notes.whatIFound;
    row.whatHappens = notes.whatHappensIfRemoved;
    row.canRebuild = notes.canItBeRebuilt;
    row.urlBytes = QByteArray::fromStdString(item.url);
    row.spoken = (checked ? tr("%1, %2, %3, approved") : tr("%1, %2, %3, not approved"))
                     .arg(row.name, row.sizeText, row.riskText);
    return row;
}

// Clearing first makes every row of a new scan start collapsed. keep collects only ids that are
// both expanded and still in items, so an id that left the list is forgotten at the swap.
void CandidateListModel::update(const RadazarItemList& items, const IdSet& selected, bool rebuilt) {
    if (rebuilt) expanded_.clear();
    // A row that leaves the list is gone; coming back later it starts collapsed.
    std::set<std::string> keep;
    QList<CandidateRow> shown;
    shown.reserve(items.size());
    for (const RadazarItem& item : items) {
        const bool expanded = expanded_.count(item.id) != 0;
        if (expanded) keep.insert(item.id);
        shown << rowOf(item, selected.count(item.id) != 0, expanded);
    }
    expanded_ = std::move(keep);
    updateRows(shown);
}

// Out-of-range rows and unchanged states return early, so no row change is announced for nothing.
// The id goes into expanded_ as well as into the row, so the next update keeps the state.
void CandidateListModel::setExpanded(int row, bool expanded) {
    if (row < 0 || row >= count()) return;
    CandidateRow changed = rows().at(row);
    if (changed.expanded == expanded) return;
    // itemId was built from item.id, so converting it back yields the same key that update looks
    // up.
    const std::string id = changed.itemId.toStdString();
    if (expanded)
        expanded_.insert(id);
    else
        expanded_.erase(id);
    changed.expanded = expanded;
    setRow(row, changed);
}

}  // namespace dustwane
