#pragma once
// The main-thread object behind the Deep Inspection screens. A run works on a
// low-priority worker and reports through queued calls that do nothing once
// the store is gone.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "DeepModel.h"
#include "DeepInspection.h"

namespace dustwane {

using DeepFindingList = QList<DeepFinding>;
using DeepDuplicateGroupList = QList<DeepDuplicateGroup>;
using DeepStorageFolderList = QList<DeepStorageFolder>;
// What the system keeps; absent when the profile has no such group or the
// run did not reach it.
using SystemClutterResult = std::optional<SystemClutter>;
// Every folder the last dive walked; null before a dive ends.
using SpaceTreePointer = std::shared_ptr<const SpaceTree>;

// What the store runs on its worker; runDeepInspection unless a test
// substitutes a scripted run.
using DeepRunFunction = std::function<void(const DeepConfiguration&, const CancellationFlag&, const DeepSink&)>;

// Where a dive is: the folder it reads while it walks, else its stage.
struct DeepStage {
    enum class Kind { awaiting, entering, walking, verifying, returned, interrupted };
    Kind kind = Kind::awaiting;
    QString area{};  // while walking

    bool operator==(const DeepStage&) const = default;
};

inline constexpr DeepStage::Kind allDeepStages[] = {DeepStage::Kind::awaiting, DeepStage::Kind::entering,
                                                    DeepStage::Kind::walking,  DeepStage::Kind::verifying,
                                                    DeepStage::Kind::returned, DeepStage::Kind::interrupted};

class DeepInspectionStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(qint64 examined READ examined NOTIFY examinedChanged)
    Q_PROPERTY(dustwane::DeepFindingList candidates READ candidates NOTIFY candidatesChanged)
    Q_PROPERTY(dustwane::DeepDuplicateGroupList duplicateGroups READ duplicateGroups NOTIFY duplicateGroupsChanged)
    Q_PROPERTY(dustwane::DeepStorageFolderList storageFolders READ storageFolders NOTIFY storageFoldersChanged)
    Q_PROPERTY(dustwane::SystemClutterResult systemClutter READ systemClutter NOTIFY systemClutterChanged)
    Q_PROPERTY(dustwane::SpaceTreePointer spaceTree READ spaceTree NOTIFY spaceTreeChanged)
    // The folder or disk the running or last dive was asked to walk; empty
    // for the profile's areas.
    Q_PROPERTY(QString chosenArea READ chosenArea NOTIFY chosenAreaChanged)
    Q_PROPERTY(qint64 duplicatesChecked READ duplicatesChecked NOTIFY duplicatesCheckedChanged)
    Q_PROPERTY(qint64 duplicatePhaseTotal READ duplicatePhaseTotal NOTIFY duplicatePhaseTotalChanged)
    Q_PROPERTY(qint64 skipped READ skipped NOTIFY skippedChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
    Q_PROPERTY(bool cancelled READ cancelled NOTIFY cancelledChanged)

public:
    // `configuration` chooses the areas and application folders, by its
    // places unless it names them itself.
    explicit DeepInspectionStore(DeepConfiguration configuration, QObject* parent = nullptr);
    // The profile's dive as configured (a dive elsewhere changes only its areas).
    const DeepConfiguration& configuration() const { return configuration_; }
    DeepInspectionStore(DeepConfiguration configuration, DeepRunFunction run, QObject* parent = nullptr);
    ~DeepInspectionStore() override;

    bool running() const { return running_; }
    qint64 examined() const { return examined_; }
    const DeepFindingList& candidates() const { return candidates_; }
    const DeepDuplicateGroupList& duplicateGroups() const { return duplicateGroups_; }
    const DeepStorageFolderList& storageFolders() const { return storageFolders_; }
    const SystemClutterResult& systemClutter() const { return systemClutter_; }
    const SpaceTreePointer& spaceTree() const { return spaceTree_; }
    QString chosenArea() const { return QString::fromStdString(chosenArea_); }
    const std::string& chosenAreaPath() const { return chosenArea_; }
    qint64 duplicatesChecked() const { return duplicatesChecked_; }
    qint64 duplicatePhaseTotal() const { return duplicatePhaseTotal_; }
    const DeepStage& currentArea() const { return currentArea_; }
    qint64 skipped() const { return skipped_; }
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }

    std::vector<DeepFindingGroup> findingGroups() const;

public slots:
    void start();
    // A dive of one folder or disk instead of the areas, on its own file
    // system unless `oneFileSystem` is false.
    void startAt(const std::string& folder, bool oneFileSystem = true);
    void cancel();
    void clearReport();

signals:
    void runningChanged();
    void examinedChanged();
    void candidatesChanged();
    void duplicateGroupsChanged();
    void storageFoldersChanged();
    void systemClutterChanged();
    void spaceTreeChanged();
    void chosenAreaChanged();
    void duplicatesCheckedChanged();
    void duplicatePhaseTotalChanged();
    void currentAreaChanged();
    void skippedChanged();
    void finishedChanged();
    void cancelledChanged();

private:
    void clearFindings();
    void startWith(DeepConfiguration configuration, std::string chosenArea);
    friend class DeepStoreUpdates;  // applies a run's updates on the main thread

    DeepConfiguration configuration_;
    DeepRunFunction run_;
    std::shared_ptr<CancellationFlag> flag_;
    bool running_ = false;
    qint64 examined_ = 0;
    DeepFindingList candidates_;
    DeepDuplicateGroupList duplicateGroups_;
    DeepStorageFolderList storageFolders_;
    SystemClutterResult systemClutter_;
    SpaceTreePointer spaceTree_;
    std::string chosenArea_;
    qint64 duplicatesChecked_ = 0;
    qint64 duplicatePhaseTotal_ = 0;
    DeepStage currentArea_;
    qint64 skipped_ = 0;
    bool finished_ = false;
    bool cancelled_ = false;
};

}  // namespace dustwane

Q_DECLARE_METATYPE(dustwane::DeepFinding)
Q_DECLARE_METATYPE(dustwane::DeepDuplicateGroup)
Q_DECLARE_METATYPE(dustwane::DeepStorageFolder)
Q_DECLARE_METATYPE(dustwane::SystemClutterResult)
Q_DECLARE_METATYPE(dustwane::SpaceTreePointer)
