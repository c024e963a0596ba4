#include "DeepInspectionStore.h"

#include <QPointer>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "BackgroundWork.h"
#include "Published.h"

namespace dustwane {

using background::publish;

// Applies a run's updates on the main thread, each assignment announced
// after it is made, in the order the screens expect.
class DeepStoreUpdates {
public:
    static void walkProgress(DeepInspectionStore& store, const DeepProgress& progress) {
        publish(store, store.examined_, qint64(progress.examined), &DeepInspectionStore::examinedChanged);
        publish(store, store.skipped_, qint64(progress.skipped), &DeepInspectionStore::skippedChanged);
        publish(store, store.currentArea_, DeepStage{DeepStage::Kind::walking, QString::fromUtf8(progress.area)},
                &DeepInspectionStore::currentAreaChanged);
    }

    static void verificationStarted(DeepInspectionStore& store, std::int64_t phaseTotal) {
        publish(store, store.currentArea_, DeepStage{DeepStage::Kind::verifying},
                &DeepInspectionStore::currentAreaChanged);
        publish(store, store.duplicatePhaseTotal_, qint64(phaseTotal),
                &DeepInspectionStore::duplicatePhaseTotalChanged);
    }

    static void verificationProgress(DeepInspectionStore& store, std::int64_t checked) {
        publish(store, store.duplicatesChecked_, qint64(checked), &DeepInspectionStore::duplicatesCheckedChanged);
    }

    static void finished(DeepInspectionStore& store, DeepResult& result) {
        publish(store, store.examined_, qint64(result.examined), &DeepInspectionStore::examinedChanged);
        publish(store, store.skipped_, qint64(result.skipped), &DeepInspectionStore::skippedChanged);
        publish(store, store.candidates_,
                DeepFindingList(std::make_move_iterator(result.candidates.begin()),
                                std::make_move_iterator(result.candidates.end())),
                &DeepInspectionStore::candidatesChanged);
        publish(store, store.duplicateGroups_,
                DeepDuplicateGroupList(std::make_move_iterator(result.duplicateGroups.begin()),
                                       std::make_move_iterator(result.duplicateGroups.end())),
                &DeepInspectionStore::duplicateGroupsChanged);
        publish(store, store.storageFolders_,
                DeepStorageFolderList(std::make_move_iterator(result.storageFolders.begin()),
                                      std::make_move_iterator(result.storageFolders.end())),
                &DeepInspectionStore::storageFoldersChanged);
        publish(store, store.systemClutter_, std::move(result.system), &DeepInspectionStore::systemClutterChanged);
        publish(store, store.spaceTree_, std::move(result.spaceTree), &DeepInspectionStore::spaceTreeChanged);
        publish(store, store.duplicatesChecked_, qint64(result.duplicatesChecked),
                &DeepInspectionStore::duplicatesCheckedChanged);
        publish(store, store.running_, false, &DeepInspectionStore::runningChanged);
        publish(store, store.finished_, true, &DeepInspectionStore::finishedChanged);
        publish(store, store.cancelled_, result.cancelled, &DeepInspectionStore::cancelledChanged);
        publish(store, store.currentArea_,
                DeepStage{result.cancelled ? DeepStage::Kind::interrupted : DeepStage::Kind::returned},
                &DeepInspectionStore::currentAreaChanged);
    }
};

namespace {

// The walk reports every few hundred entries, thousands of times a second
// (the verification every ten files), and each report the window takes
// re-lays its figures out. Reports go over at most every `interval`, and at
// once when the area changes; one held back goes over before the next stage
// starts.
class WalkProgressPacing {
public:
    static constexpr auto interval = std::chrono::milliseconds(150);

    // Whether `progress` goes over now; if not, it is held.
    bool due(const DeepProgress& progress) {
        const auto now = std::chrono::steady_clock::now();
        if (sent_ && progress.area == area_ && now - last_ < interval) {
            held_ = progress;
            return false;
        }
        sent_ = true;
        last_ = now;
        area_ = progress.area;
        held_.reset();
        return true;
    }
    // The report held back, if any; it is no longer held.
    std::optional<DeepProgress> takeHeld() { return std::exchange(held_, std::nullopt); }

private:
    bool sent_ = false;
    std::chrono::steady_clock::time_point last_;
    std::string area_;
    std::optional<DeepProgress> held_;
};

// Everything one run needs on its worker; the store is held weakly and only
// looked at on the main thread.
struct RunJob {
    DeepConfiguration configuration;
    DeepRunFunction run;
    std::shared_ptr<CancellationFlag> flag;
    QPointer<DeepInspectionStore> store;

    template <typename Apply>
    void post(Apply apply) const {
        background::deliver(store, std::move(apply));
    }

    void sendFinish(DeepResult&& result) const {
        // Whether a stop was asked for by the time the run hands over.
        result.cancelled = result.cancelled || flag->isStopped();
        auto shared = std::make_shared<DeepResult>(std::move(result));
        post([shared](DeepInspectionStore& store) { DeepStoreUpdates::finished(store, *shared); });
    }

    void execute() const {
        bool finishSent = false;
        DeepSink sink;
        WalkProgressPacing pacing;
        const auto postWalk = [this](const DeepProgress& progress) {
            post([progress](DeepInspectionStore& store) { DeepStoreUpdates::walkProgress(store, progress); });
        };
        sink.walkProgress = [&pacing, postWalk](const DeepProgress& progress) {
            if (pacing.due(progress)) postWalk(progress);
        };
        sink.verificationStarted = [this, &pacing, postWalk](std::int64_t phaseTotal) {
            if (auto held = pacing.takeHeld()) postWalk(*held);
            post(
                [phaseTotal](DeepInspectionStore& store) { DeepStoreUpdates::verificationStarted(store, phaseTotal); });
        };
        // The finish carries the last count.
        std::chrono::steady_clock::time_point lastChecked;
        sink.verificationProgress = [this, &lastChecked](std::int64_t checked) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastChecked < WalkProgressPacing::interval) return;
            lastChecked = now;
            post([checked](DeepInspectionStore& store) { DeepStoreUpdates::verificationProgress(store, checked); });
        };
        sink.finished = [this, &finishSent](DeepResult&& result) {
            if (finishSent) return;  // one finish per run: the store's lifecycle relies on it
            finishSent = true;
            sendFinish(std::move(result));
        };
        try {
            run(configuration, *flag, sink);
        } catch (...) {
            // Nothing may end a dive without its finish; fall through.
        }
        if (!finishSent) {
            finishSent = true;
            sendFinish(DeepResult{});
        }
    }
};

}  // namespace

DeepInspectionStore::DeepInspectionStore(DeepConfiguration configuration, QObject* parent)
    : DeepInspectionStore(std::move(configuration), &runDeepInspection, parent) {}

DeepInspectionStore::DeepInspectionStore(DeepConfiguration configuration, DeepRunFunction run, QObject* parent)
    : QObject(parent), configuration_(std::move(configuration)), run_(std::move(run)) {}

// A run still under way carries on; its updates find the store gone.
DeepInspectionStore::~DeepInspectionStore() = default;

std::vector<DeepFindingGroup> DeepInspectionStore::findingGroups() const {
    return groupFindings(std::vector<DeepFinding>(candidates_.cbegin(), candidates_.cend()));
}

void DeepInspectionStore::start() {
    if (running_) return;
    startWith(configuration_, {});
}

void DeepInspectionStore::startAt(const std::string& folder, bool oneFileSystem) {
    if (running_ || folder.empty()) return;
    DeepConfiguration configuration = configuration_;
    configuration.areas = {folder};
    configuration.chosenAreas = true;
    configuration.oneFileSystem = oneFileSystem;
    startWith(std::move(configuration), folder);
}

void DeepInspectionStore::startWith(DeepConfiguration configuration, std::string chosenArea) {
    flag_ = std::make_shared<CancellationFlag>();
    publish(*this, running_, true, &DeepInspectionStore::runningChanged);
    publish(*this, finished_, false, &DeepInspectionStore::finishedChanged);
    publish(*this, cancelled_, false, &DeepInspectionStore::cancelledChanged);
    clearFindings();
    publish(*this, chosenArea_, std::move(chosenArea), &DeepInspectionStore::chosenAreaChanged);
    publish(*this, currentArea_, DeepStage{DeepStage::Kind::entering}, &DeepInspectionStore::currentAreaChanged);

    auto job = std::make_shared<RunJob>(RunJob{std::move(configuration), run_, flag_, QPointer(this)});
    // A read-only walk at low priority: at the application's close it is
    // asked to stop and may be left behind.
    const bool started = background::start(
        [job] { job->execute(); },
        {background::Kind::readOnly, background::Priority::low, [flag = flag_] { flag->requestStop(); }});
    if (!started) {
        // No worker to be had, or the application is closing: the run still ends.
        job->sendFinish(DeepResult{});
    }
}

// Counts and findings of the last run, gone before a new run or on a clear.
void DeepInspectionStore::clearFindings() {
    publish(*this, examined_, qint64(0), &DeepInspectionStore::examinedChanged);
    publish(*this, skipped_, qint64(0), &DeepInspectionStore::skippedChanged);
    publish(*this, candidates_, DeepFindingList{}, &DeepInspectionStore::candidatesChanged);
    publish(*this, duplicateGroups_, DeepDuplicateGroupList{}, &DeepInspectionStore::duplicateGroupsChanged);
    publish(*this, storageFolders_, DeepStorageFolderList{}, &DeepInspectionStore::storageFoldersChanged);
    publish(*this, systemClutter_, SystemClutterResult{}, &DeepInspectionStore::systemClutterChanged);
    publish(*this, spaceTree_, SpaceTreePointer{}, &DeepInspectionStore::spaceTreeChanged);
    publish(*this, duplicatesChecked_, qint64(0), &DeepInspectionStore::duplicatesCheckedChanged);
    publish(*this, duplicatePhaseTotal_, qint64(0), &DeepInspectionStore::duplicatePhaseTotalChanged);
}

void DeepInspectionStore::cancel() {
    if (flag_) flag_->requestStop();
}

void DeepInspectionStore::clearReport() {
    if (running_) return;
    flag_.reset();
    clearFindings();
    publish(*this, finished_, false, &DeepInspectionStore::finishedChanged);
    publish(*this, cancelled_, false, &DeepInspectionStore::cancelledChanged);
    publish(*this, chosenArea_, std::string(), &DeepInspectionStore::chosenAreaChanged);
    publish(*this, currentArea_, DeepStage{}, &DeepInspectionStore::currentAreaChanged);
}

}  // namespace dustwane
