#include "DeepInspectionStore.h"

#include <QPointer>

#include "BackgroundWork.h"

namespace dustwane {

namespace {

const QString awaitingText = QStringLiteral("Awaiting instructions");
const QString enteringText = QStringLiteral("Entering the lower cupboards\u2026");
const QString verifyingText = QStringLiteral("Verifying file contents \u2014 exact matches only");
const QString returnedText = QStringLiteral("Returned to the surface");
const QString interruptedText = QStringLiteral("Dive interrupted at your request");

}  // namespace

// Applies a run's updates on the main thread, each assignment announced
// before it is made, in the order the screens expect.
class DeepStoreUpdates {
public:
    static void walkProgress(DeepInspectionStore& store, const DeepProgress& progress) {
        store.assign(store.examined_, qint64(progress.examined), &DeepInspectionStore::examinedChanged);
        store.assign(store.skipped_, qint64(progress.skipped), &DeepInspectionStore::skippedChanged);
        store.assign(store.currentArea_, QString::fromUtf8(progress.area), &DeepInspectionStore::currentAreaChanged);
    }

    static void verificationStarted(DeepInspectionStore& store, std::int64_t phaseTotal) {
        store.assign(store.currentArea_, verifyingText, &DeepInspectionStore::currentAreaChanged);
        store.assign(store.duplicatePhaseTotal_, qint64(phaseTotal), &DeepInspectionStore::duplicatePhaseTotalChanged);
    }

    static void verificationProgress(DeepInspectionStore& store, std::int64_t checked) {
        store.assign(store.duplicatesChecked_, qint64(checked), &DeepInspectionStore::duplicatesCheckedChanged);
    }

    static void finished(DeepInspectionStore& store, DeepResult& result) {
        store.assign(store.examined_, qint64(result.examined), &DeepInspectionStore::examinedChanged);
        store.assign(store.skipped_, qint64(result.skipped), &DeepInspectionStore::skippedChanged);
        store.assign(store.candidates_,
                     DeepFindingList(std::make_move_iterator(result.candidates.begin()),
                                     std::make_move_iterator(result.candidates.end())),
                     &DeepInspectionStore::candidatesChanged);
        store.assign(store.duplicateGroups_,
                     DeepDuplicateGroupList(std::make_move_iterator(result.duplicateGroups.begin()),
                                            std::make_move_iterator(result.duplicateGroups.end())),
                     &DeepInspectionStore::duplicateGroupsChanged);
        store.assign(store.storageFolders_,
                     DeepStorageFolderList(std::make_move_iterator(result.storageFolders.begin()),
                                           std::make_move_iterator(result.storageFolders.end())),
                     &DeepInspectionStore::storageFoldersChanged);
        store.assign(store.systemClutter_, std::move(result.system), &DeepInspectionStore::systemClutterChanged);
        store.assign(store.spaceTree_, std::move(result.spaceTree), &DeepInspectionStore::spaceTreeChanged);
        store.assign(store.duplicatesChecked_, qint64(result.duplicatesChecked),
                     &DeepInspectionStore::duplicatesCheckedChanged);
        store.assign(store.running_, false, &DeepInspectionStore::runningChanged);
        store.assign(store.finished_, true, &DeepInspectionStore::finishedChanged);
        store.assign(store.cancelled_, result.cancelled, &DeepInspectionStore::cancelledChanged);
        store.assign(store.currentArea_, result.cancelled ? interruptedText : returnedText,
                     &DeepInspectionStore::currentAreaChanged);
    }
};

namespace {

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
        sink.walkProgress = [this](const DeepProgress& progress) {
            post([progress](DeepInspectionStore& store) { DeepStoreUpdates::walkProgress(store, progress); });
        };
        sink.verificationStarted = [this](std::int64_t phaseTotal) {
            post(
                [phaseTotal](DeepInspectionStore& store) { DeepStoreUpdates::verificationStarted(store, phaseTotal); });
        };
        sink.verificationProgress = [this](std::int64_t checked) {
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

template <typename T>
void DeepInspectionStore::assign(T& member, T value, void (DeepInspectionStore::*changed)()) {
    emit objectWillChange();
    member = std::move(value);
    emit(this->*changed)();
}

std::vector<DeepFindingGroup> DeepInspectionStore::findingGroups() const {
    return groupFindings(std::vector<DeepFinding>(candidates_.cbegin(), candidates_.cend()),
                         configuration_.places.words);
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
    assign(running_, true, &DeepInspectionStore::runningChanged);
    assign(finished_, false, &DeepInspectionStore::finishedChanged);
    assign(cancelled_, false, &DeepInspectionStore::cancelledChanged);
    clearFindings();
    assign(chosenArea_, std::move(chosenArea), &DeepInspectionStore::chosenAreaChanged);
    assign(currentArea_, enteringText, &DeepInspectionStore::currentAreaChanged);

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
    assign(examined_, qint64(0), &DeepInspectionStore::examinedChanged);
    assign(skipped_, qint64(0), &DeepInspectionStore::skippedChanged);
    assign(candidates_, DeepFindingList{}, &DeepInspectionStore::candidatesChanged);
    assign(duplicateGroups_, DeepDuplicateGroupList{}, &DeepInspectionStore::duplicateGroupsChanged);
    assign(storageFolders_, DeepStorageFolderList{}, &DeepInspectionStore::storageFoldersChanged);
    assign(systemClutter_, SystemClutterResult{}, &DeepInspectionStore::systemClutterChanged);
    assign(spaceTree_, SpaceTreePointer{}, &DeepInspectionStore::spaceTreeChanged);
    assign(duplicatesChecked_, qint64(0), &DeepInspectionStore::duplicatesCheckedChanged);
    assign(duplicatePhaseTotal_, qint64(0), &DeepInspectionStore::duplicatePhaseTotalChanged);
}

void DeepInspectionStore::cancel() {
    if (flag_) flag_->requestStop();
}

void DeepInspectionStore::clearReport() {
    if (running_) return;
    flag_.reset();
    clearFindings();
    assign(finished_, false, &DeepInspectionStore::finishedChanged);
    assign(cancelled_, false, &DeepInspectionStore::cancelledChanged);
    assign(chosenArea_, std::string(), &DeepInspectionStore::chosenAreaChanged);
    assign(currentArea_, awaitingText, &DeepInspectionStore::currentAreaChanged);
}

}  // namespace dustwane
