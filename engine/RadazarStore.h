#pragma once
// The long-lived, main-thread object behind the standard inspection screens.
// Scans and cleanups run on worker threads and hand their results back with
// queued calls; every published assignment emits its own change signal after
// it is made.
#include <QList>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Places.h"
#include "PutBack.h"
#include "RadazarModel.h"

namespace dustwane {

class FileServices;
class Trash;
class FolderChooser;
class ScopedAccess;
struct TrashMoveResults;

using IdSet = std::set<std::string>;
using OptionalCategory = std::optional<RadazarCategory>;
using OptionalReceipt = std::optional<CleanupReceipt>;
using RadazarItemList = QList<RadazarItem>;

// Whether an item is listed under the category filter (none: every category).
bool passesFilter(const RadazarItem& item, const OptionalCategory& filter);
// The items listed under the filter, in their order.
RadazarItemList visibleItems(const RadazarItemList& items, const OptionalCategory& filter);

// What the line under the inspection says happened last.
struct ResultLine {
    enum class Kind {
        nothingTouched,        // nothing has been done yet
        inspectionComplete,    // the last inspection finished
        choiceRefused,         // the chosen folder was too broad: nothing was read
        scanFailed,            // … ended early: `failure`
        changedBeforeCleanup,  // an approved item changed, so nothing was moved
        cleanupDone,           // `moved` of `requested` items went; `allMoved` when every one did
        cleanupFailed,         // the cleanup ended early: `failure`
    };
    Kind kind = Kind::nothingTouched;
    background::JobFailure failure;
    std::int64_t moved = 0;
    std::int64_t requested = 0;
    bool allMoved = false;

    bool operator==(const ResultLine&) const = default;
};

inline constexpr ResultLine::Kind allResultLineKinds[] = {
    ResultLine::Kind::nothingTouched, ResultLine::Kind::inspectionComplete,   ResultLine::Kind::choiceRefused,
    ResultLine::Kind::scanFailed,     ResultLine::Kind::changedBeforeCleanup, ResultLine::Kind::cleanupDone,
    ResultLine::Kind::cleanupFailed,
};

using NoticeList = std::vector<Notice>;

// Where the folder chooser opens: the home folder, or the Downloads folder
// when the ledger asks the user to grant access to it.
enum class ChooserStart { home, downloads };

// What the store needs from the platform: the application passes the
// desktop's, tests their fakes. Files, Trash and access are required (the
// store refuses to be built without them); without a chooser, choosing a
// folder does nothing.
struct RadazarServices {
    std::shared_ptr<const FileServices> files;
    std::shared_ptr<Trash> trash;
    std::shared_ptr<FolderChooser> chooser;
    std::shared_ptr<ScopedAccess> access;
    std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
    // The threads a scan reads the disk on: 1 or 2.
    int diskThreads = 2;
};

class RadazarStore : public QObject {
    Q_OBJECT
    // Published, in the order of their declaration.
    Q_PROPERTY(dustwane::RadazarItemList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(dustwane::IdSet selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    // While a standard scan runs on after the places' candidates are listed
    // (scanning stays true): the build products are still being searched.
    Q_PROPERTY(bool searchingProducts READ searchingProducts NOTIFY searchingProductsChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
    Q_PROPERTY(dustwane::OptionalCategory filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(dustwane::OptionalReceipt lastReceipt READ lastReceipt NOTIFY lastReceiptChanged)
    // One per moved item of lastReceipt, in its order.
    Q_PROPERTY(dustwane::PutBackStatusList putBackStatuses READ putBackStatuses NOTIFY putBackStatusesChanged)
    // Derived, computed on each read.
    Q_PROPERTY(bool isFolderInspection READ isFolderInspection NOTIFY extraFolderChanged)

public:
    // `places` says where the standard inspection looks and how its texts
    // name the platform's things.
    RadazarStore(Places places, RadazarServices services, QObject* parent = nullptr);
    ~RadazarStore() override;

    const RadazarItemList& items() const { return items_; }
    const IdSet& selected() const { return selected_; }
    const NoticeList& notices() const { return notices_; }
    bool scanning() const { return scanning_; }
    bool searchingProducts() const { return searchingProducts_; }
    bool moving() const { return moving_; }
    const ResultLine& lastResult() const { return lastResult_; }
    // The last scan's chosen folder was refused (its result line says so).
    bool choiceRefused() const { return choiceRefused_; }
    const OptionalCategory& filter() const { return filter_; }
    const OptionalReceipt& lastReceipt() const { return lastReceipt_; }
    const PutBackStatusList& putBackStatuses() const { return putBackStatuses_; }

    const Places& places() const { return places_; }
    const std::optional<std::string>& extraFolder() const { return extraFolder_; }

    bool isFolderInspection() const;
    RadazarItemList selectedItems() const;
    qint64 selectedBytes() const;
    int selectedCount() const { return static_cast<int>(selectedItems().size()); }

public slots:
    void startScan(bool preservingResult = false);
    void inspectMyMac();
    void chooseFolderAndInspect(dustwane::ChooserStart start = ChooserStart::home);
    // The chosen-folder scan of `folder`, as if it had been chosen (a
    // folder too broad is refused by the scan).
    void inspectFolder(const std::string& folder);
    void toggleSelection(const dustwane::RadazarItem& item);
    void setFilter(dustwane::OptionalCategory category);
    void clearSelections();
    void clearInspection();
    void dismissNotices();
    void moveSelectedToTrash();
    // Returns one moved item of the last receipt (by its place among the
    // moved names) to where it was, then scans again as after a cleanup.
    void putBack(int movedIndex);

signals:
    void itemsChanged();
    void selectedChanged();
    void noticesChanged();
    void scanningChanged();
    void searchingProductsChanged();
    void movingChanged();
    void lastResultChanged();
    void filterChanged();
    void lastReceiptChanged();
    void putBackStatusesChanged();
    void extraFolderChanged();

private:
    void setExtraFolder(std::optional<std::string> folder);
    void showPlaces(const ScanReport& report);
    void finishScan(ScanReport report, bool preservingResult);
    void failScan(const background::JobFailure& failure, bool preservingResult);
    void finishCleanup(std::int64_t requestedCount, const TrashMoveResults& results);
    void failCleanup(const background::JobFailure& failure);
    void setReceipt(OptionalReceipt receipt);
    void finishPutBack(std::uint64_t receiptSerial, int movedIndex, const PutBackStatus& status);

    const Places places_;
    RadazarServices services_;
    RadazarItemList items_;
    IdSet selected_;
    NoticeList notices_;
    bool scanning_ = false;
    bool searchingProducts_ = false;
    // The folders the last standard scan's build products lie in.
    std::set<std::string> productParents_;
    bool moving_ = false;
    ResultLine lastResult_;
    bool choiceRefused_ = false;
    OptionalCategory filter_;
    OptionalReceipt lastReceipt_;
    PutBackStatusList putBackStatuses_;
    std::uint64_t receiptSerial_ = 0;  // counts receipts, so a late put-back result finds its own
    std::optional<std::string> extraFolder_;
    std::optional<std::string> authorizedFolder_;
    bool accessingAuthorizedFolder_ = false;
};

}  // namespace dustwane

Q_DECLARE_METATYPE(dustwane::RadazarItem)
Q_DECLARE_METATYPE(dustwane::OptionalCategory)
Q_DECLARE_METATYPE(dustwane::OptionalReceipt)
Q_DECLARE_METATYPE(dustwane::PutBackStatusList)
