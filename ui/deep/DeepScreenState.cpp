/*
 * Turns the inspection store's flags and figures into the Deep Inspection screen's properties.
 * Each of the store's change signals is forwarded into the single changed() signal, so every
 * binding reads again from the store. store_ is a QPointer, so once the store is destroyed the
 * getters fall back to their empty answers. Dive requests and the disk list come from the
 * DiveChoices given at construction.
 */
#include "DeepScreenState.h"

#include <QCoreApplication>
#include <QTimer>

#include "DeepInspectionStore.h"
#include "DeepReportTexts.h"
#include "DeepTexts.h"
#include "FolderChooser.h"
#include "Formats.h"
#include "HomeFolder.h"

namespace dustwane {

DeepScreenState::DeepScreenState(DeepInspectionStore* store, DiveChoices choices, QObject* parent)
    : QObject(parent), store_(store), choices_(std::move(choices)) {
    // Without a store no signal is connected, and every getter below answers as if idle.
    if (!store_) return;
    for (auto signal : {&DeepInspectionStore::runningChanged, &DeepInspectionStore::finishedChanged,
                        &DeepInspectionStore::cancelledChanged, &DeepInspectionStore::examinedChanged,
                        &DeepInspectionStore::skippedChanged, &DeepInspectionStore::duplicatesCheckedChanged,
                        &DeepInspectionStore::duplicatePhaseTotalChanged, &DeepInspectionStore::currentAreaChanged,
                        &DeepInspectionStore::chosenAreaChanged})
        connect(store_, signal, this, &DeepScreenState::changed);
    // After the store goes away the QPointer reads null; the emitted changed() makes the screen
    // show the idle state.
    connect(store_, &QObject::destroyed, this, &DeepScreenState::changed);
}

bool DeepScreenState::running() const { return store_ && store_->running(); }

bool DeepScreenState::finished() const { return store_ && store_->finished(); }

QString DeepScreenState::statusIcon() const {
    return running() ? QStringLiteral("figure.walk.motion") : QStringLiteral("checkmark.seal");
}

QString DeepScreenState::statusTitle() const {
    return deeptexts::statusTitle(running(), store_ && store_->cancelled());
}

QString DeepScreenState::countsText() const {
    // With no store the line still reads as zero counts, not as an empty string.
    return store_ ? deeptexts::countsLine(store_->examined(), store_->skipped()) : deeptexts::countsLine(0, 0);
}

// running() is true only when store_ is non-null, so the dereference after && is reached only with
// a store.
bool DeepScreenState::verificationVisible() const { return running() && store_->duplicatePhaseTotal() > 0; }

QString DeepScreenState::verificationText() const {
    return store_ ? deeptexts::verificationLine(store_->duplicatesChecked(), store_->duplicatePhaseTotal()) : QString();
}

QString DeepScreenState::currentArea() const { return store_ ? texts::stageLine(store_->currentArea()) : QString(); }

QString DeepScreenState::footstepsText() const {
    return QCoreApplication::translate("DeepReportTexts", deeptexts::footstepsLine);
}

DeepScreenState::~DeepScreenState() = default;

bool DeepScreenState::folderChoiceAvailable() const { return choices_.chooser != nullptr; }

void DeepScreenState::setOneFileSystem(bool one) {
    if (one == oneFileSystem_) return;
    oneFileSystem_ = one;
    emit changed();
}

QString DeepScreenState::chosenAreaText() const {
    // An empty chosen area means the dive walks the profile's areas, and the line is left out.
    if (!store_ || store_->chosenArea().isEmpty()) return {};
    return deeptexts::chosenAreaLine(store_->chosenAreaPath());
}

void DeepScreenState::refreshDisks() {
    QVariantList disks;
    if (choices_.localDisks) {
        // Each disk becomes a map for QML. share is used over size, e.g. 30 GB of 120 GB gives
        // 0.25; a disk of size 0 gives 0.0, so there is no division by zero. pointBytes keeps the
        // mount point's raw bytes for diveInto.
        for (const mounts::LocalDisk& disk : choices_.localDisks()) {
            disks.append(QVariantMap{
                {"name", formats::text(disk.point)},
                {"detail", deeptexts::diskLine(QString::fromStdString(disk.type), formats::text(disk.source),
                                               disk.space.size, disk.space.used, disk.space.available)},
                {"share", disk.space.size > 0 ? double(disk.space.used) / double(disk.space.size) : 0.0},
                {"pointBytes", QByteArray(disk.point.data(), qsizetype(disk.point.size()))}});
        }
    }
    disks_ = std::move(disks);
    emit disksChanged();
}

void DeepScreenState::diveIntoAnotherFolder() {
    // Does nothing while a dive runs or when no chooser was given.
    if (!choices_.chooser || running()) return;
    // The chooser runs its own modal loop; start it once the click is handled.
    QTimer::singleShot(0, this, [this] {
        const std::string home = userHomeFolder();
        const std::optional<std::string> chosen =
            choices_.chooser->chooseFolder(deeptexts::diveChooserLabel().toStdString(), home.empty() ? "/" : home);
        // A cancelled or empty choice leaves the store untouched.
        if (chosen && !chosen->empty()) diveInto(QByteArray(chosen->data(), qsizetype(chosen->size())));
    });
}

void DeepScreenState::diveInto(const QByteArray& folder) {
    // oneFileSystem_ is only passed on here; begin() starts the profile's areas without it.
    if (store_ && !folder.isEmpty()) store_->startAt(folder.toStdString(), oneFileSystem_);
}

void DeepScreenState::begin() {
    if (store_) store_->start();
}

void DeepScreenState::callBack() {
    if (store_) store_->cancel();
}

void DeepScreenState::clearReport() {
    if (store_) store_->clearReport();
}

}  // namespace dustwane
