/*
 * Holds the state behind the inspection screens on the main thread, and drives scans, moves to the
 * Trash and put-backs as background jobs. Scans, cleanups and put-backs each refuse to start while
 * scanning_ or moving_ is set. Each job sets its flag, then gives background::run a worker lambda,
 * a success callback and a failure callback; the callbacks clear the flag and publish what came
 * back. A standard scan publishes the places' candidates early through showPlaces and the full
 * report through finishScan. Every cleanup or put-back ends with startScan(true), so the list is
 * read from the disk again while the result line stays.
 */
#include "RadazarStore.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "BackgroundWork.h"
#include "Published.h"
#include "ByteSums.h"
#include "Cleanup.h"
#include "FileServices.h"
#include "FolderChooser.h"
#include "Paths.h"
#include "RadazarEngine.h"
#include "ScopedAccess.h"
#include "Trash.h"

namespace dustwane {

using background::publish;
namespace {

constexpr const char* kChooserAcceptLabel = "Inspect Folder";

// Sets only the kind and, for the failed kinds, the job failure; moved, requested and allMoved
// keep their zero defaults until finishCleanup fills them in.
ResultLine resultLine(ResultLine::Kind kind, background::JobFailure failure = {}) {
    ResultLine line;
    line.kind = kind;
    line.failure = std::move(failure);
    return line;
}

}  // namespace

namespace {
// Runs in the constructor's initializer, so a store missing files, Trash, access or clock throws
// std::invalid_argument instead of being built; the chooser is optional and is checked where it is
// used.
const RadazarServices& required(const RadazarServices& services) {
    if (!services.files || !services.trash || !services.access || !services.clock)
        throw std::invalid_argument("RadazarStore needs its file services, Trash, folder access and clock");
    return services;
}
}  // namespace

RadazarStore::RadazarStore(Places places, RadazarServices services, QObject* parent)
    : QObject(parent), places_(std::move(places)), services_(required(services)) {}

// The folder access is deliberately not given back here.
RadazarStore::~RadazarStore() = default;

// Emits on every call, whether or not the folder differs; this signal also notifies the derived
// isFolderInspection property.
void RadazarStore::setExtraFolder(std::optional<std::string> folder) {
    extraFolder_ = std::move(folder);
    emit extraFolderChanged();
}

bool RadazarStore::isFolderInspection() const { return extraFolder_.has_value(); }

bool passesFilter(const RadazarItem& item, const OptionalCategory& filter) {
    return !filter || item.category == *filter;
}

RadazarItemList visibleItems(const RadazarItemList& items, const OptionalCategory& filter) {
    RadazarItemList visible;
    for (const RadazarItem& item : items) {
        if (passesFilter(item, filter)) visible.append(item);
    }
    return visible;
}

// Walks items_ rather than selected_, so the result keeps the list's order and leaves out selected
// ids whose items are no longer listed.
RadazarItemList RadazarStore::selectedItems() const {
    RadazarItemList chosen;
    for (const RadazarItem& item : items_) {
        if (selected_.count(item.id)) chosen.append(item);
    }
    return chosen;
}

// SizeTotal counts a file that several items share only once. Example: items of 100 and 60 bytes
// that share a 40-byte file total 160 - 40 = 120.
qint64 RadazarStore::selectedBytes() const {
    SizeTotal total;
    for (const RadazarItem& item : items_) {
        if (selected_.count(item.id)) total.add(item.bytes, item.sharedFiles);
    }
    return total.bytes();
}

// Does nothing while a scan or cleanup runs. The selection is cleared at the start, so approvals
// made on the old list do not carry over; approvals made during showPlaces stay for the whole
// result.
void RadazarStore::startScan(bool preservingResult) {
    if (scanning_ || moving_) return;
    publish(*this, scanning_, true, &RadazarStore::scanningChanged);
    publish(*this, selected_, IdSet{}, &RadazarStore::selectedChanged);

    const std::optional<std::string> folder = extraFolder_;
    const std::shared_ptr<const FileServices> files = services_.files;
    // The clock is read once, here, and that single instant is used for the whole scan; the worker
    // reads no member of the store.
    const auto now = services_.clock();
    const int diskThreads = services_.diskThreads;
    // The places' candidates are shown while the build products are searched.
    const QPointer<RadazarStore> guard(this);
    // scanRadazar is given placesDone so it can hand over the places' candidates before it ends;
    // the callback captures a QPointer guard, not the store itself, and routes the report through
    // background::deliver to showPlaces.
    const auto placesDone = [guard](const ScanReport& report) {
        background::deliver(guard, [report](RadazarStore& store) { store.showPlaces(report); });
    };
    // preservingResult travels with both callbacks so the end of the scan can either keep the
    // result line or replace it.
    background::run(
        this, {.kind = background::Kind::readOnly, .stop = {}},
        [folder, places = places_, files, now, diskThreads, placesDone] {
            return scanRadazar(folder, places, *files, now, diskThreads, placesDone);
        },
        [preservingResult](RadazarStore* store, ScanReport report) {
            store->finishScan(std::move(report), preservingResult);
        },
        [preservingResult](RadazarStore* store, const background::JobFailure& failure) {
            store->failScan(failure, preservingResult);
        });
}

// A partial result: the places' candidates can be looked at and approved,
// but the scan goes on, so nothing can be moved, put back or scanned again
// until it ends; approvals made meanwhile stay for the whole result.
void RadazarStore::showPlaces(const ScanReport& report) {
    // A partial report that arrives after finishScan or failScan has already cleared scanning_ is
    // dropped, so it cannot replace the full list.
    if (!scanning_) return;
    publish(*this, items_, RadazarItemList(report.items.begin(), report.items.end()), &RadazarStore::itemsChanged);
    publish(*this, notices_, report.notices, &RadazarStore::noticesChanged);
    // Only this line sets searchingProducts_ to true, so it stays false for any scan that never
    // reports the places early.
    publish(*this, searchingProducts_, true, &RadazarStore::searchingProductsChanged);
}

void RadazarStore::finishScan(ScanReport report, bool preservingResult) {
    // Kept for moveSelectedToTrash, which allows moves out of these folders only during a standard
    // inspection.
    productParents_ = std::move(report.productParents);
    // The refusal's notice may be dismissed; the screen still says why the list is empty.
    choiceRefused_ = std::any_of(report.notices.begin(), report.notices.end(),
                                 [](const Notice& notice) { return notice.kind == Notice::Kind::tooBroad; });
    publish(*this, items_, RadazarItemList(report.items.begin(), report.items.end()), &RadazarStore::itemsChanged);
    publish(*this, notices_, report.notices, &RadazarStore::noticesChanged);
    // searchingProducts_ is cleared before scanning_, so observers never see it true while
    // scanning is false.
    if (searchingProducts_) publish(*this, searchingProducts_, false, &RadazarStore::searchingProductsChanged);
    // Next comes the result line: a refusal always replaces it. Otherwise it becomes
    // inspectionComplete unless preservingResult is set. Example: after finishCleanup calls
    // startScan(true), cleanupDone stays up.
    publish(*this, scanning_, false, &RadazarStore::scanningChanged);
    // A refused choice says so where the result is read, not only below.
    if (choiceRefused_)
        publish(*this, lastResult_, resultLine(ResultLine::Kind::choiceRefused), &RadazarStore::lastResultChanged);
    else if (!preservingResult)
        publish(*this, lastResult_, resultLine(ResultLine::Kind::inspectionComplete), &RadazarStore::lastResultChanged);
}

// A scan that failed has no candidates to show, only what went wrong; where
// a finished scan would say it is complete, the result line says so too.
void RadazarStore::failScan(const background::JobFailure& failure, bool preservingResult) {
    // The failure appears as a scanFailed notice even when preservingResult keeps the result line,
    // so a failed rescan after a cleanup still shows.
    Notice notice{.kind = Notice::Kind::scanFailed};
    notice.failure = failure;
    // The refusal flag and the product folders are reset so that neither describes an earlier
    // scan.
    choiceRefused_ = false;
    productParents_.clear();
    publish(*this, items_, RadazarItemList{}, &RadazarStore::itemsChanged);
    publish(*this, notices_, NoticeList{notice}, &RadazarStore::noticesChanged);
    if (searchingProducts_) publish(*this, searchingProducts_, false, &RadazarStore::searchingProductsChanged);
    publish(*this, scanning_, false, &RadazarStore::scanningChanged);
    if (!preservingResult)
        publish(*this, lastResult_, resultLine(ResultLine::Kind::scanFailed, failure),
                &RadazarStore::lastResultChanged);
}

// Returns to the standard inspection by dropping the chosen folder, the filter, the selection and
// the receipt. Unlike inspectFolder, it does nothing at all while a job runs, so folder access is
// not stopped during a scan or cleanup.
void RadazarStore::inspectMyMac() {
    if (moving_ || scanning_) return;
    setExtraFolder(std::nullopt);
    publish(*this, filter_, OptionalCategory{}, &RadazarStore::filterChanged);
    publish(*this, selected_, IdSet{}, &RadazarStore::selectedChanged);
    // stopAccessing is called only when startAccessing returned true for that folder, which keeps
    // the two calls paired.
    if (accessingAuthorizedFolder_ && authorizedFolder_) services_.access->stopAccessing(*authorizedFolder_);
    authorizedFolder_.reset();
    accessingAuthorizedFolder_ = false;
    setReceipt(std::nullopt);
    startScan(false);
}

// Nothing changes when there is no chooser, or when the chooser returns nothing or an empty path.
void RadazarStore::chooseFolderAndInspect(ChooserStart start) {
    if (!services_.chooser) return;
    const PlaceFolders folders = resolvePlaceFolders(places_, *services_.files);
    const std::string& startFolder =
        start == ChooserStart::downloads && !folders.downloadFolder.empty() ? folders.downloadFolder : folders.home;
    const std::optional<std::string> chosen = services_.chooser->chooseFolder(kChooserAcceptLabel, startFolder);
    if (!chosen || chosen->empty()) return;
    inspectFolder(*chosen);
}

void RadazarStore::inspectFolder(const std::string& folder) {
    if (folder.empty()) return;
    // This does not check for a running job, so access is switched and the receipt dropped at
    // once, even during a scan.
    if (accessingAuthorizedFolder_ && authorizedFolder_) services_.access->stopAccessing(*authorizedFolder_);
    authorizedFolder_ = folder;
    // Records whether access actually began, so that only a successful start is stopped later; the
    // scan is attempted either way.
    accessingAuthorizedFolder_ = services_.access->startAccessing(folder);
    setExtraFolder(folder);
    publish(*this, filter_, OptionalCategory{}, &RadazarStore::filterChanged);
    // Replacing the receipt bumps receiptSerial_, so a put-back that finishes later leaves the new
    // status list alone.
    setReceipt(std::nullopt);
    // While a scan or cleanup runs the folder is remembered but not scanned.
    startScan(false);
}

void RadazarStore::toggleSelection(const RadazarItem& item) {
    IdSet next = selected_;
    // erase returns the number of ids removed, so an id that was not selected is inserted instead;
    // the copy is then published.
    if (!next.erase(item.id)) next.insert(item.id);
    publish(*this, selected_, std::move(next), &RadazarStore::selectedChanged);
}

void RadazarStore::setFilter(OptionalCategory category) {
    publish(*this, filter_, std::move(category), &RadazarStore::filterChanged);
}

void RadazarStore::clearSelections() { publish(*this, selected_, IdSet{}, &RadazarStore::selectedChanged); }

// Clears only what the list shows; the result line, the receipt and the folder stay.
void RadazarStore::clearInspection() {
    publish(*this, items_, RadazarItemList{}, &RadazarStore::itemsChanged);
    publish(*this, selected_, IdSet{}, &RadazarStore::selectedChanged);
    publish(*this, notices_, NoticeList{}, &RadazarStore::noticesChanged);
    publish(*this, filter_, OptionalCategory{}, &RadazarStore::filterChanged);
}

void RadazarStore::dismissNotices() { publish(*this, notices_, NoticeList{}, &RadazarStore::noticesChanged); }

void RadazarStore::moveSelectedToTrash() {
    const RadazarItemList chosen = selectedItems();
    // Only items that are both listed and selected are moved, and the call returns before checking
    // for a running job when there are none.
    if (chosen.isEmpty()) return;
    if (moving_ || scanning_) return;

    std::set<std::string> allowedParents = allowedParentsFor(extraFolder_, places_, *services_.files);
    // The build products the last scan listed are moved out of the folders
    // they were found in, and only those.
    if (!extraFolder_) allowedParents.insert(productParents_.begin(), productParents_.end());
    std::vector<RadazarItem> approved(chosen.begin(), chosen.end());
    // If an approved item no longer passes the check, nothing is moved: the result line says so,
    // and startScan(true) refreshes the list while keeping that line.
    if (!preCheckPasses(approved, allowedParents, *services_.files)) {
        publish(*this, lastResult_, resultLine(ResultLine::Kind::changedBeforeCleanup),
                &RadazarStore::lastResultChanged);
        startScan(true);
        return;
    }

    // Cleared again by finishCleanup or failCleanup, whichever callback runs.
    publish(*this, moving_, true, &RadazarStore::movingChanged);
    // The count is taken before approved is moved into the worker lambda, after which approved can
    // no longer be read here.
    const auto requested = static_cast<std::int64_t>(approved.size());
    const std::shared_ptr<const FileServices> files = services_.files;
    const std::shared_ptr<Trash> trash = services_.trash;
    background::run(
        this, {.kind = background::Kind::changesFiles, .stop = {}},
        [approved = std::move(approved), allowedParents, files, trash] {
            return performTrashMoves(approved, allowedParents, *files, *trash);
        },
        [requested](RadazarStore* store, TrashMoveResults results) { store->finishCleanup(requested, results); },
        [](RadazarStore* store, const background::JobFailure& failure) { store->failCleanup(failure); });
}

void RadazarStore::finishCleanup(std::int64_t requestedCount, const TrashMoveResults& results) {
    // moving_ is cleared first because startScan refuses to start while it is set.
    publish(*this, moving_, false, &RadazarStore::movingChanged);
    CleanupReceipt receipt = makeCleanupReceipt(requestedCount, results, services_.clock());
    ResultLine done = resultLine(ResultLine::Kind::cleanupDone);
    // moved is counted from the receipt's moved names, so 2 moved out of 3 requested shows as
    // moved 2, requested 3.
    done.moved = static_cast<std::int64_t>(receipt.movedNames.size());
    done.requested = receipt.requestedCount;
    done.allMoved = receipt.allMoved();
    setReceipt(std::move(receipt));
    publish(*this, lastResult_, done, &RadazarStore::lastResultChanged);
    startScan(true);
}

// Every receipt, including none, gets a new serial. The statuses are rebuilt with one default
// entry per moved name, so an index names the same item in both.
void RadazarStore::setReceipt(OptionalReceipt receipt) {
    ++receiptSerial_;
    const std::size_t moved = receipt ? receipt->movedNames.size() : 0;
    publish(*this, lastReceipt_, std::move(receipt), &RadazarStore::lastReceiptChanged);
    publish(*this, putBackStatuses_, PutBackStatusList(moved), &RadazarStore::putBackStatusesChanged);
}

void RadazarStore::putBack(int movedIndex) {
    // Refused while a job runs, when there is no receipt, for an index outside the moved items or
    // the statuses, and for an item already put back; a refused or failed attempt can be retried.
    if (moving_ || scanning_ || !lastReceipt_ || movedIndex < 0) return;
    const auto index = static_cast<std::size_t>(movedIndex);
    if (index >= lastReceipt_->movedItems.size() || index >= putBackStatuses_.size() ||
        putBackStatuses_[index].state == PutBackStatus::State::putBack)
        return;

    publish(*this, moving_, true, &RadazarStore::movingChanged);
    // The item and the current serial are copied into the job, because the receipt can be replaced
    // before the job ends.
    const TrashedItem item = lastReceipt_->movedItems[index];
    const std::shared_ptr<Trash> trash = services_.trash;
    const std::uint64_t serial = receiptSerial_;
    background::run(
        this, {.kind = background::Kind::changesFiles, .stop = {}}, [item, trash] { return trash->putBack(item); },
        [serial, movedIndex](RadazarStore* store, PutBackOutcome outcome) {
            store->finishPutBack(serial, movedIndex, putBackStatusFor(outcome));
        },
        [serial, movedIndex](RadazarStore* store, const background::JobFailure& failure) {
            // A job failure becomes a refused status that carries the failure, so it takes the
            // same path as a normal outcome.
            PutBackStatus status;
            status.state = PutBackStatus::State::refused;
            status.jobFailure = failure;
            store->finishPutBack(serial, movedIndex, status);
        });
}

void RadazarStore::finishPutBack(std::uint64_t receiptSerial, int movedIndex, const PutBackStatus& status) {
    publish(*this, moving_, false, &RadazarStore::movingChanged);
    // A folder chosen meanwhile dropped the receipt this result belongs to.
    if (receiptSerial == receiptSerial_ && static_cast<std::size_t>(movedIndex) < putBackStatuses_.size()) {
        PutBackStatusList statuses = putBackStatuses_;
        statuses[static_cast<std::size_t>(movedIndex)] = status;
        publish(*this, putBackStatuses_, std::move(statuses), &RadazarStore::putBackStatusesChanged);
    }
    // The scan runs even when the status was dropped, so the list shows what came back.
    startScan(true);
}

// Which items moved before the failure is unknown: the message says so and
// a scan shows what remains. No receipt is made, and nothing more is moved.
void RadazarStore::failCleanup(const background::JobFailure& failure) {
    // moving_ is cleared before the rescan, which startScan would otherwise refuse.
    publish(*this, moving_, false, &RadazarStore::movingChanged);
    publish(*this, lastResult_, resultLine(ResultLine::Kind::cleanupFailed, failure), &RadazarStore::lastResultChanged);
    startScan(true);
}

}  // namespace dustwane
