#include "DeepScreenState.h"

#include <QCoreApplication>

#include "DeepInspectionStore.h"
#include "DeepReportTexts.h"
#include "EngineTexts.h"

namespace dustwane {

DeepScreenState::DeepScreenState(DeepInspectionStore* store, QObject* parent) : QObject(parent), store_(store) {
    if (!store_) return;
    for (auto signal : {&DeepInspectionStore::runningChanged, &DeepInspectionStore::finishedChanged,
                        &DeepInspectionStore::cancelledChanged, &DeepInspectionStore::examinedChanged,
                        &DeepInspectionStore::skippedChanged, &DeepInspectionStore::duplicatesCheckedChanged,
                        &DeepInspectionStore::duplicatePhaseTotalChanged, &DeepInspectionStore::currentAreaChanged})
        connect(store_, signal, this, &DeepScreenState::changed);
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
    return store_ ? deeptexts::countsLine(store_->examined(), store_->skipped()) : deeptexts::countsLine(0, 0);
}

bool DeepScreenState::verificationVisible() const { return running() && store_->duplicatePhaseTotal() > 0; }

QString DeepScreenState::verificationText() const {
    return store_ ? deeptexts::verificationLine(store_->duplicatesChecked(), store_->duplicatePhaseTotal()) : QString();
}

QString DeepScreenState::currentArea() const {
    return store_ ? enginetexts::translated(store_->currentArea()) : QString();
}

QString DeepScreenState::footstepsText() const {
    return QCoreApplication::translate("DeepReportTexts", deeptexts::footstepsLine);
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
