#include "RadazarStore.h"

#include <limits>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <utility>

#include "Cleanup.h"
#include "FileServices.h"
#include "FolderChooser.h"
#include "FreedesktopTrash.h"
#include "Paths.h"
#include "RadazarEngine.h"
#include "ScopedAccess.h"
#include "Trash.h"

namespace dustwane {
namespace {

const QString kNothingTouched = QStringLiteral("I haven't touched a thing.");
const QString kInspectionComplete = QStringLiteral("The inspection is complete. Nothing has been removed.");
constexpr const char* kChooserAcceptLabel = "Inspect Folder";

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Runs work on the thread pool and hands its result to the store on the main
// thread, in the order sent. The guard is read only on the main thread, so a
// store destroyed meanwhile simply gets nothing.
template <typename Work, typename Deliver>
void runInBackground(RadazarStore* store, Work work, Deliver deliver) {
    QPointer<RadazarStore> guard(store);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), deliver = std::move(deliver)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, deliver = std::move(deliver), result = std::move(result)]() mutable {
                if (guard) deliver(guard.data(), std::move(result));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace

RadazarServices withPlatformDefaults(RadazarServices services) {
    if (!services.files) services.files = std::make_shared<PosixFileServices>();
    if (!services.trash) services.trash = std::make_shared<FreedesktopTrash>();
    if (!services.access) services.access = std::make_shared<UnrestrictedAccess>();
    if (!services.clock) services.clock = [] { return std::chrono::system_clock::now(); };
    return services;
}

RadazarStore::RadazarStore(RadazarServices services, QObject* parent)
    : QObject(parent), services_(withPlatformDefaults(std::move(services))), lastResult_(kNothingTouched) {}

// The folder access is deliberately not given back here.
RadazarStore::~RadazarStore() = default;

template <typename T>
void RadazarStore::publish(T& field, T value, void (RadazarStore::*changed)()) {
    emit objectWillChange();
    field = std::move(value);
    emit(this->*changed)();
    if (changed == &RadazarStore::itemsChanged || changed == &RadazarStore::selectedChanged)
        emit selectionTotalsChanged();
}

void RadazarStore::setExtraFolder(std::optional<std::string> folder) {
    extraFolder_ = std::move(folder);
    emit extraFolderChanged();
}

QString RadazarStore::statusLine() const {
    if (extraFolder_) return QStringLiteral("Inspecting folder: ") + text(paths::lastComponent(*extraFolder_));
    return QStringLiteral("Inspecting standard Mac locations");
}

bool RadazarStore::isFolderInspection() const { return extraFolder_.has_value(); }

RadazarItemList RadazarStore::visibleItems() const {
    if (!filter_) return items_;
    RadazarItemList visible;
    for (const RadazarItem& item : items_) {
        if (item.category == *filter_) visible.append(item);
    }
    return visible;
}

RadazarItemList RadazarStore::selectedItems() const {
    RadazarItemList chosen;
    for (const RadazarItem& item : items_) {
        if (selected_.count(item.id)) chosen.append(item);
    }
    return chosen;
}

qint64 RadazarStore::selectedBytes() const {
    qint64 total = 0;
    for (const RadazarItem& item : items_) {
        // Saturate rather than wrap: sizes of sparse files can be enormous.
        if (selected_.count(item.id) && __builtin_add_overflow(total, item.bytes, &total))
            return std::numeric_limits<qint64>::max();
    }
    return total;
}

QString RadazarStore::filterName() const { return filter_ ? text(rawValue(*filter_)) : QString(); }

void RadazarStore::startScan(bool preservingResult) {
    if (scanning_ || moving_) return;
    publish(scanning_, true, &RadazarStore::scanningChanged);
    publish(selected_, IdSet{}, &RadazarStore::selectedChanged);

    const std::optional<std::string> folder = extraFolder_;
    const std::shared_ptr<const FileServices> files = services_.files;
    const auto now = services_.clock();
    runInBackground(
        this, [folder, files, now] { return scanRadazar(folder, *files, now); },
        [preservingResult](RadazarStore* store, ScanReport report) {
            store->finishScan(std::move(report), preservingResult);
        });
}

void RadazarStore::finishScan(ScanReport report, bool preservingResult) {
    publish(items_, RadazarItemList(report.items.begin(), report.items.end()), &RadazarStore::itemsChanged);
    QStringList notices;
    for (const std::string& notice : report.notices) notices.append(text(notice));
    publish(notices_, std::move(notices), &RadazarStore::noticesChanged);
    publish(scanning_, false, &RadazarStore::scanningChanged);
    if (!preservingResult) publish(lastResult_, kInspectionComplete, &RadazarStore::lastResultChanged);
}

void RadazarStore::inspectMyMac() {
    if (moving_ || scanning_) return;
    setExtraFolder(std::nullopt);
    publish(filter_, OptionalCategory{}, &RadazarStore::filterChanged);
    publish(selected_, IdSet{}, &RadazarStore::selectedChanged);
    if (accessingAuthorizedFolder_ && authorizedFolder_) services_.access->stopAccessing(*authorizedFolder_);
    authorizedFolder_.reset();
    accessingAuthorizedFolder_ = false;
    setReceipt(std::nullopt);
    startScan(false);
}

void RadazarStore::chooseFolderAndInspect(ChooserStart start) {
    if (!services_.chooser) return;
    const std::string home = services_.files->homeFolder();
    const std::string startFolder = start == ChooserStart::downloads ? paths::append(home, downloadsLocation) : home;
    const std::optional<std::string> chosen = services_.chooser->chooseFolder(kChooserAcceptLabel, startFolder);
    if (!chosen || chosen->empty()) return;
    if (accessingAuthorizedFolder_ && authorizedFolder_) services_.access->stopAccessing(*authorizedFolder_);
    authorizedFolder_ = chosen;
    accessingAuthorizedFolder_ = services_.access->startAccessing(*chosen);
    setExtraFolder(chosen);
    publish(filter_, OptionalCategory{}, &RadazarStore::filterChanged);
    setReceipt(std::nullopt);
    // While a scan or cleanup runs the folder is remembered but not scanned.
    startScan(false);
}

void RadazarStore::toggleSelection(const RadazarItem& item) { toggleSelectionById(item.id); }

void RadazarStore::toggleSelectionById(const std::string& id) {
    IdSet next = selected_;
    if (!next.erase(id)) next.insert(id);
    publish(selected_, std::move(next), &RadazarStore::selectedChanged);
}

void RadazarStore::setFilter(OptionalCategory category) {
    publish(filter_, std::move(category), &RadazarStore::filterChanged);
}

void RadazarStore::setFilterName(const QString& name) {
    const QByteArray raw = name.toUtf8();
    setFilter(radazarCategoryFromRaw(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size()))));
}

void RadazarStore::clearSelections() { publish(selected_, IdSet{}, &RadazarStore::selectedChanged); }

void RadazarStore::clearInspection() {
    publish(items_, RadazarItemList{}, &RadazarStore::itemsChanged);
    publish(selected_, IdSet{}, &RadazarStore::selectedChanged);
    publish(notices_, QStringList{}, &RadazarStore::noticesChanged);
    publish(filter_, OptionalCategory{}, &RadazarStore::filterChanged);
}

void RadazarStore::dismissNotices() { publish(notices_, QStringList{}, &RadazarStore::noticesChanged); }

void RadazarStore::moveSelectedToTrash() {
    const RadazarItemList chosen = selectedItems();
    if (chosen.isEmpty()) return;
    if (moving_ || scanning_) return;

    const std::set<std::string> allowedParents = allowedParentsFor(extraFolder_, *services_.files);
    std::vector<RadazarItem> approved(chosen.begin(), chosen.end());
    if (!preCheckPasses(approved, allowedParents, *services_.files)) {
        publish(lastResult_, text(changedBeforeCleanupMessage), &RadazarStore::lastResultChanged);
        startScan(true);
        return;
    }

    publish(moving_, true, &RadazarStore::movingChanged);
    const auto requested = static_cast<std::int64_t>(approved.size());
    const std::shared_ptr<const FileServices> files = services_.files;
    const std::shared_ptr<Trash> trash = services_.trash;
    runInBackground(
        this,
        [approved = std::move(approved), allowedParents, files, trash] {
            return performTrashMoves(approved, allowedParents, *files, *trash);
        },
        [requested](RadazarStore* store, TrashMoveResults results) { store->finishCleanup(requested, results); });
}

void RadazarStore::finishCleanup(std::int64_t requestedCount, const TrashMoveResults& results) {
    publish(moving_, false, &RadazarStore::movingChanged);
    CleanupReceipt receipt = makeCleanupReceipt(requestedCount, results, services_.clock());
    const QString summary = text(receipt.summary());
    setReceipt(std::move(receipt));
    publish(lastResult_, summary, &RadazarStore::lastResultChanged);
    startScan(true);
}

void RadazarStore::setReceipt(OptionalReceipt receipt) {
    ++receiptSerial_;
    const std::size_t moved = receipt ? receipt->movedNames.size() : 0;
    publish(lastReceipt_, std::move(receipt), &RadazarStore::lastReceiptChanged);
    publish(putBackStatuses_, PutBackStatusList(moved), &RadazarStore::putBackStatusesChanged);
}

void RadazarStore::putBack(int movedIndex) {
    if (moving_ || scanning_ || !lastReceipt_ || movedIndex < 0) return;
    const auto index = static_cast<std::size_t>(movedIndex);
    if (index >= lastReceipt_->movedItems.size() || index >= putBackStatuses_.size() ||
        putBackStatuses_[index].state == PutBackStatus::State::putBack)
        return;

    publish(moving_, true, &RadazarStore::movingChanged);
    const TrashedItem item = lastReceipt_->movedItems[index];
    const std::shared_ptr<Trash> trash = services_.trash;
    const std::uint64_t serial = receiptSerial_;
    runInBackground(
        this, [item, trash] { return trash->putBack(item); },
        [serial, movedIndex](RadazarStore* store, PutBackOutcome outcome) {
            store->finishPutBack(serial, movedIndex, outcome);
        });
}

void RadazarStore::finishPutBack(std::uint64_t receiptSerial, int movedIndex, const PutBackOutcome& outcome) {
    publish(moving_, false, &RadazarStore::movingChanged);
    // A folder chosen meanwhile dropped the receipt this result belongs to.
    if (receiptSerial == receiptSerial_ && static_cast<std::size_t>(movedIndex) < putBackStatuses_.size()) {
        PutBackStatusList statuses = putBackStatuses_;
        statuses[static_cast<std::size_t>(movedIndex)] = putBackStatusFor(outcome);
        publish(putBackStatuses_, std::move(statuses), &RadazarStore::putBackStatusesChanged);
    }
    startScan(true);
}

}  // namespace dustwane
