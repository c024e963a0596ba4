/*
 * Turns the inspection store's results into the row models the report screen binds to: largest
 * folders, duplicate groups, lead groups and the system group. Each store signal rebuilds only its
 * own list and then emits changed, which notifies every summary property at once. The constructor
 * builds all four lists once, so the screen has rows before any signal arrives. The store and the
 * words are held by QPointer, and every read checks them, so a missing store yields empty lists
 * and zero counts. Each lead group carries its own child model, which rebuildLeads replaces in a
 * set order.
 */
#include "DeepReport.h"

#include <QVariantMap>
#include <algorithm>

#include "Clipboard.h"
#include "DeepInspectionStore.h"
#include "DeepReportTexts.h"
#include "DeepTexts.h"
#include "SystemReportTexts.h"

namespace dustwane {

using namespace deeptexts;

namespace {

// Keeps a path's bytes undecoded beside its display text, so a name that is not valid text still
// reaches the file manager unchanged.
QByteArray pathBytes(const std::string& path) { return QByteArray(path.data(), qsizetype(path.size())); }

}  // namespace

DeepReport::DeepReport(DeepInspectionStore* store, PlatformWords* words, QObject* parent)
    : QObject(parent),
      store_(store),
      words_(words),
      folders_(new DeepFolderRows(this)),
      duplicates_(new DeepDuplicateRows(this)),
      leadGroups_(new DeepLeadGroupRows(this)),
      systemFindings_(new DeepSystemRows(this)) {
    // Without a store nothing is connected, but the rebuilds below still run and leave every model
    // empty.
    if (store_) {
        connect(store_, &DeepInspectionStore::storageFoldersChanged, this, [this] {
            rebuildFolders();
            emit changed();
        });
        connect(store_, &DeepInspectionStore::duplicateGroupsChanged, this, [this] {
            rebuildDuplicates();
            emit changed();
        });
        connect(store_, &DeepInspectionStore::candidatesChanged, this, [this] {
            rebuildLeads();
            emit changed();
        });
        connect(store_, &DeepInspectionStore::systemClutterChanged, this, [this] {
            rebuildSystem();
            emit changed();
        });
        // The checked count feeds only duplicatesCheckedText and no list, so the signal is
        // forwarded straight to changed without a rebuild.
        connect(store_, &DeepInspectionStore::duplicatesCheckedChanged, this, &DeepReport::changed);
    }
    rebuildFolders();
    rebuildDuplicates();
    rebuildLeads();
    rebuildSystem();
}

// 300 bytes beside a largest of 1200 gives 0.25; a negative figure clamps to 0.
double DeepReport::shareOfLargest(qint64 bytes, qint64 largest) {
    if (largest <= 0) return 0;
    return std::clamp(double(bytes) / double(largest), 0.0, 1.0);
}

bool DeepReport::isEmpty() const {
    // Empty only when all four lists have nothing; the system group counts as empty both when the
    // store has no clutter result and when that result has no findings.
    return !store_ || (store_->candidates().isEmpty() && store_->duplicateGroups().isEmpty() &&
                       store_->storageFolders().isEmpty() &&
                       (!store_->systemClutter() || store_->systemClutter()->findings.empty()));
}

bool DeepReport::systemShown() const { return store_ && store_->systemClutter().has_value(); }

QString DeepReport::systemSummary() const {
    return systemShown() ? systemtexts::groupSummary(*store_->systemClutter()) : QString();
}

QString DeepReport::systemNotice() const {
    return systemShown() ? systemtexts::unreadableNotice(store_->systemClutter()->unreadable) : QString();
}

QVariantMap DeepReport::systemWords() const {
    return {{"title", systemtexts::groupTitle()},     {"note", systemtexts::groupNote()},
            {"nothing", systemtexts::nothingFound()}, {"why", systemtexts::whyTitle()},
            {"command", systemtexts::commandTitle()}, {"commandsInOrder", systemtexts::commandsTitle()},
            {"copy", systemtexts::copyButton()},      {"copyHint", systemtexts::copyHint()}};
}

void DeepReport::copyCommand(const QString& command) const { clipboard::copyText(command); }

QString DeepReport::foldersSummary() const {
    // Without a store each summary is given a count of 0.
    return deeptexts::foldersSummary(store_ ? store_->storageFolders().size() : 0);
}

QString DeepReport::duplicatesSummary() const {
    return deeptexts::duplicatesSummary(store_ ? store_->duplicateGroups().size() : 0);
}

QString DeepReport::duplicatesCheckedText() const {
    return duplicatesCheckedLine(store_ ? store_->duplicatesChecked() : 0);
}

void DeepReport::rebuildFolders() {
    QList<DeepFolderRow> rows;
    if (store_) {
        qint64 largest = 0;
        // A first pass finds the largest logical size so the second can scale every bar against
        // it; the largest folder gets a bar of 1.0.
        for (const auto& folder : store_->storageFolders()) largest = std::max(largest, qint64(folder.logicalBytes));
        for (const auto& folder : store_->storageFolders()) {
            QVariantList children;
            // Children go to the delegate as plain maps read by their keys, name, sizeText and
            // pathBytes, rather than through a model of their own.
            for (const auto& child : folder.children)
                children.append(QVariantMap{{"name", displayName(child.url)},
                                            {"sizeText", sizeText(child.logicalBytes)},
                                            {"pathBytes", pathBytes(child.url)}});
            rows.append(DeepFolderRow{displayName(folder.url), sizeText(folder.logicalBytes),
                                      shareOfLargest(folder.logicalBytes, largest), displayPath(folder.url),
                                      pathBytes(folder.url), folderCountedLine(folder.sampledFiles), children});
        }
    }
    folders_->setRows(std::move(rows));
}

void DeepReport::rebuildDuplicates() {
    QList<DeepDuplicateRow> rows;
    if (store_) {
        // Duplicate bars rank groups by potentialRedundancy of the bytes per file and the number
        // of copies, not by the group's total size; it is worked out twice per group, once for the
        // largest and once for the row.
        const auto redundancy = [](const DeepDuplicateGroup& group) {
            return potentialRedundancy(group.bytesPerFile, qsizetype(group.files.size()));
        };
        qint64 largest = 0;
        for (const auto& group : store_->duplicateGroups()) largest = std::max(largest, redundancy(group));
        for (const auto& group : store_->duplicateGroups()) {
            QVariantList files;
            for (const auto& file : group.files)
                files.append(QVariantMap{{"pathText", displayPath(file)}, {"pathBytes", pathBytes(file)}});
            rows.append(DeepDuplicateRow{duplicateGroupTitle(qsizetype(group.files.size()), group.bytesPerFile),
                                         shareOfLargest(redundancy(group), largest), files});
        }
    }
    duplicates_->setRows(std::move(rows));
}

void DeepReport::rebuildSystem() {
    // The largest few items of a finding are listed; the rest are counted.
    constexpr qsizetype listedItems = 8;
    QList<DeepSystemRow> rows;
    // systemShown checks both the store and its clutter result, so the dereferences in this block
    // have both.
    if (systemShown()) {
        for (const SystemFinding& finding : store_->systemClutter()->findings) {
            QVariantList commands;
            for (const ShellCommand& command : finding.commands)
                commands.append(QVariantMap{{"text", systemtexts::commandText(command)}});
            QVariantList items;
            for (const SystemFindingItem& item : finding.items) {
                if (items.size() == listedItems) break;
                items.append(QVariantMap{{"name", displayPath(item.name)}, {"sizeText", sizeText(item.bytes)}});
            }
            // With 13 items, 8 are listed and moreItems is given 5; with 8 or fewer, the line
            // stays empty.
            const auto more = qsizetype(finding.items.size()) - items.size();
            rows.append(DeepSystemRow{systemtexts::title(finding.kind), systemtexts::summary(finding),
                                      systemtexts::sizeText(finding), systemtexts::reasonText(finding), commands, items,
                                      more > 0 ? systemtexts::moreItems(more) : QString(), displayPath(finding.place),
                                      pathBytes(finding.place)});
        }
    }
    systemFindings_->setRows(std::move(rows));
}

void DeepReport::rebuildLeads() {
    // The old lead models stay alive until the group list has been reset, so
    // no delegate is left holding a deleted model.
    const auto oldModels = leadModels_;
    leadModels_.clear();
    QList<DeepLeadGroupRow> rows;
    // The words are read once per rebuild; with no words object a default PlaceWords is used.
    const PlaceWords placeWords = words_ ? words_->words() : PlaceWords{};
    if (store_) {
        // Grouped in the report's own words, the remnant group's title among them.
        for (const auto& group : store_->findingGroups()) {
            // Parented to the report so the model outlives this method; leadModels_ tracks it so
            // the next rebuild can delete it.
            auto* model = new DeepLeadRows(this);
            QList<DeepLeadRow> leads;
            leads.reserve(qsizetype(group.items.size()));
            for (const auto& finding : group.items) {
                leads.append(DeepLeadRow{displayName(finding.url), leadSizeText(finding), cautionText(finding),
                                         finding.caution() == DeepFindingCaution::reviewCarefully,
                                         displayPath(finding.url), pathBytes(finding.url),
                                         texts::leadReason(finding, placeWords),
                                         beforeRemovalText(finding, placeWords)});
            }
            model->setRows(std::move(leads));
            leadModels_.append(model);
            rows.append(DeepLeadGroupRow{texts::leadGroupTitle(group.kind, placeWords),
                                         leadGroupSummary(group, placeWords), model});
        }
    }
    leadGroups_->setRows(std::move(rows));
    // deleteLater waits for the event loop, after the group list's reset has already handed the
    // delegates the new models.
    for (auto* model : oldModels) model->deleteLater();
}

}  // namespace dustwane
