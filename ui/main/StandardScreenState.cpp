/*
 * Connects RadazarStore to the standard screen. It holds the choices that belong to the window
 * (the confirmation dialog, the cleared flag, the order, the minimum size) and merges them with
 * the store's state in inputs() to form a ScreenInputs for the ScreenValues functions. Signals
 * from the store and from this object call refresh, which rebuilds the candidate list model and
 * emits screenChanged; the other getters recompute on each call. Actions return early while busy,
 * and the actions that open a folder chooser are deferred with a zero timer.
 */
#include "StandardScreenState.h"

#include <QTimer>

#include "ChangeAnnouncing.h"
#include "Formats.h"
#include "StandardTexts.h"

namespace dustwane {

// words is dereferenced in the initializer list, so it must not be null; the model is parented to
// this object.
StandardScreenState::StandardScreenState(RadazarStore* store, const PlatformWords* words, WindowState* window,
                                         QObject* parent)
    : QObject(parent),
      store_(store),
      words_(words),
      window_(window),
      candidates_(new CandidateListModel(words->words(), this)) {
    const auto changed = [this] { refresh(); };
    // Only a change to the items passes true, telling the model that the list was replaced rather
    // than edited.
    connect(store_, &RadazarStore::itemsChanged, this, [this] { refresh(true); });
    connect(store_, &RadazarStore::selectedChanged, this, changed);
    connect(store_, &RadazarStore::noticesChanged, this, changed);
    connect(store_, &RadazarStore::scanningChanged, this, changed);
    connect(store_, &RadazarStore::searchingProductsChanged, this, changed);
    connect(store_, &RadazarStore::movingChanged, this, changed);
    connect(store_, &RadazarStore::filterChanged, this, changed);
    connect(store_, &RadazarStore::extraFolderChanged, this, changed);
    // Changes to this object's own settings also refresh, because inputs() reads them.
    connect(this, &StandardScreenState::inspectionClearedChanged, this, changed);
    connect(this, &StandardScreenState::resultOrderChanged, this, changed);
    connect(this, &StandardScreenState::minimumSizeChanged, this, changed);
    // The status and last-result lines have their own signal. A change to the extra folder
    // therefore emits storeLinesChanged as well as triggering a refresh.
    connect(store_, &RadazarStore::extraFolderChanged, this, &StandardScreenState::storeLinesChanged);
    connect(store_, &RadazarStore::lastResultChanged, this, &StandardScreenState::storeLinesChanged);
}

// A single snapshot feeds both the sorted list and the selection, so the model sees them
// consistent with each other.
void StandardScreenState::refresh(bool itemsReplaced) {
    const ScreenInputs in = inputs();
    candidates_->update(dustwane::sortedCandidates(in), in.selected, itemsReplaced);
    emit screenChanged();
}

// Reads into a new ScreenInputs on every call; each getter below builds its own snapshot.
ScreenInputs StandardScreenState::inputs() const {
    ScreenInputs in;
    in.items = store_->items();
    in.selected = store_->selected();
    in.hasNotices = !store_->notices().empty();
    in.filter = store_->filter();
    in.isFolderInspection = store_->isFolderInspection();
    in.choiceRefused = store_->choiceRefused();
    in.inspectionCleared = inspectionCleared_;
    in.minimumSize = minimumSize_;
    in.resultOrder = resultOrder_;
    return in;
}

// Each setter passes its member and change signal to changeAndAnnounce.
void StandardScreenState::setShowConfirmation(bool value) {
    changeAndAnnounce(this, showConfirmation_, value, &StandardScreenState::showConfirmationChanged);
}

void StandardScreenState::setInspectionCleared(bool value) {
    changeAndAnnounce(this, inspectionCleared_, value, &StandardScreenState::inspectionClearedChanged);
}

void StandardScreenState::setResultOrder(ResultOrder order) {
    changeAndAnnounce(this, resultOrder_, order, &StandardScreenState::resultOrderChanged);
}

void StandardScreenState::setMinimumSize(MinimumSize size) {
    changeAndAnnounce(this, minimumSize_, size, &StandardScreenState::minimumSizeChanged);
}

namespace {

// The place of a value in its enumeration's case order (the size: none).
template <typename Values, typename Value>
int indexIn(const Values& values, const Value& value) {
    // A value missing from the array gives the array's size, for example 5 for minimum sizes,
    // because find then returns end.
    return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
}

// The value at a place in its enumeration's case order, if there is one.
template <typename Values>
std::optional<typename Values::value_type> valueAt(const Values& values, int index) {
    // An index below 0 or past the end, such as -1 or 3 for orders, gives nullopt.
    if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
    return values[static_cast<std::size_t>(index)];
}

// The menu and tab texts of an enumeration, in its case order.
template <typename Values, typename Label>
QStringList labelsOf(const Values& values, Label label) {
    QStringList labels;
    for (const auto& value : values) labels << label(value);
    return labels;
}

}  // namespace

int StandardScreenState::resultOrderIndex() const { return indexIn(allResultOrders, resultOrder_); }

// An index outside the array is ignored and the current order is kept.
void StandardScreenState::setResultOrderIndex(int index) {
    if (const auto order = valueAt(allResultOrders, index)) setResultOrder(*order);
}

int StandardScreenState::minimumSizeIndex() const { return indexIn(allMinimumSizes, minimumSize_); }

void StandardScreenState::setMinimumSizeIndex(int index) {
    if (const auto size = valueAt(allMinimumSizes, index)) setMinimumSize(*size);
}

QStringList StandardScreenState::resultOrderLabels() const {
    return labelsOf(allResultOrders, [](ResultOrder order) { return menuLabel(order); });
}

QStringList StandardScreenState::minimumSizeLabels() const {
    return labelsOf(allMinimumSizes, [](MinimumSize size) { return QString(menuLabel(size)); });
}

QStringList StandardScreenState::categoryTitles() const {
    return labelsOf(allRadazarCategories, [](RadazarCategory category) { return categoryTitle(category); });
}

QStringList StandardScreenState::categorySymbols() const {
    return labelsOf(allRadazarCategories, [](RadazarCategory category) { return QString(categorySymbol(category)); });
}

// -1 means no category is chosen, which is the whole list.
int StandardScreenState::filterIndex() const {
    const OptionalCategory& filter = store_->filter();
    return filter ? indexIn(allRadazarCategories, *filter) : -1;
}

QString StandardScreenState::resultsTitle() const {
    const OptionalCategory& filter = store_->filter();
    return filter ? categoryTitle(*filter) : tr("Today's Inspection");
}

bool StandardScreenState::hasItems() const { return !store_->items().isEmpty(); }
bool StandardScreenState::hasSelection() const { return !store_->selected().empty(); }
// This counts every selected id, including selections that are hidden.
int StandardScreenState::approvalCount() const { return static_cast<int>(store_->selected().size()); }
qint64 StandardScreenState::selectedBytes() const { return store_->selectedBytes(); }
// The shown count respects both the category and the size; the found count below ignores the
// category.
int StandardScreenState::shownCount() const { return static_cast<int>(dustwane::filteredCandidates(inputs()).size()); }
int StandardScreenState::candidatesFoundCount() const {
    return static_cast<int>(dustwane::candidatesMeetingThreshold(inputs()).size());
}
qint64 StandardScreenState::spaceToReviewBytes() const { return dustwane::spaceToReviewBytes(inputs()); }
bool StandardScreenState::hasHiddenSelections() const { return dustwane::hasHiddenSelections(inputs()); }
QString StandardScreenState::emptyStateMessage() const {
    return dustwane::emptyStateMessage(inputs(), words_->words());
}
QString StandardScreenState::emptyStateTitle() const { return dustwane::emptyStateTitle(inputs()); }
QString StandardScreenState::emptyStateSymbol() const { return dustwane::emptyStateSymbol(inputs()); }

QString StandardScreenState::confirmationMessage() const {
    // The dialog counts only the approved items still listed.
    return dustwane::confirmationMessage(store_->selectedCount(), store_->selectedBytes(), words_->words());
}

bool StandardScreenState::busy() const { return store_->scanning() || store_->moving(); }
// True while idle, and also during a scan once the product search is running.
bool StandardScreenState::candidatesShown() const { return !store_->scanning() || store_->searchingProducts(); }
bool StandardScreenState::canApprove() const { return hasSelection() && !busy(); }
bool StandardScreenState::canClearInspection() const { return hasItems() && !busy(); }
QStringList StandardScreenState::notices() const {
    QStringList notices;
    for (const Notice& notice : store_->notices()) notices << texts::notice(notice, store_->places().words);
    return notices;
}

QString StandardScreenState::statusLine() const {
    return texts::statusLine(store_->extraFolder(), store_->places().words);
}
QString StandardScreenState::lastResult() const { return texts::resultLine(store_->lastResult()); }

// Starts a scan only when there is nothing to show yet.
void StandardScreenState::windowShown() {
    if (store_->items().isEmpty()) store_->startScan(false);
}

// An index out of range makes valueAt return nullopt, which clears the filter.
void StandardScreenState::chooseCategory(int index) {
    if (window_) window_->setShowingDeepInspection(false);
    store_->setFilter(valueAt(allRadazarCategories, index));
}

// The cleared flag is reset first, so the empty state no longer says the inspection was cleared.
void StandardScreenState::inspectMyMac() {
    if (busy()) return;
    setInspectionCleared(false);
    store_->inspectMyMac();
}

void StandardScreenState::inspectAnotherFolder() {
    if (busy()) return;
    setInspectionCleared(false);
    // The chooser runs its own modal loop; start it once the click has been
    // handled rather than inside the button's signal.
    QTimer::singleShot(0, store_, [store = store_] { store->chooseFolderAndInspect(ChooserStart::home); });
}

// The ledger asks for access to Downloads (or the folder holding the files),
// so the chooser starts there.
void StandardScreenState::grantFolderAccess() {
    if (busy()) return;
    // store_ is the timer's context object, so the queued call is dropped if the store is
    // destroyed before it runs.
    QTimer::singleShot(0, store_, [store = store_] { store->chooseFolderAndInspect(ChooserStart::downloads); });
}

// An empty path is ignored, as is any request while busy.
void StandardScreenState::inspectFolderFromMap(const QByteArray& path) {
    if (busy() || path.isEmpty()) return;
    setInspectionCleared(false);
    if (window_) window_->setShowingDeepInspection(false);
    store_->inspectFolder(path.toStdString());
}

// The flag is set after the store is cleared, so the last refresh sees the emptied store with the
// flag set.
void StandardScreenState::clearInspection() {
    if (!canClearInspection()) return;
    store_->clearInspection();
    setInspectionCleared(true);
}

void StandardScreenState::clearSelections() { store_->clearSelections(); }
void StandardScreenState::showAllCandidates() { store_->setFilter(std::nullopt); }
// The first item whose id matches is toggled; an id that matches no item does nothing.
void StandardScreenState::toggleCandidate(const QByteArray& id) {
    const std::string wanted = id.toStdString();
    for (const RadazarItem& item : store_->items())
        if (item.id == wanted) return store_->toggleSelection(item);
}

// The dialog opens only when there is a selection and no scan or move is running.
void StandardScreenState::askForCleanup() {
    if (canApprove()) setShowConfirmation(true);
}

// The dialog is hidden before the move starts.
void StandardScreenState::confirmCleanup() {
    setShowConfirmation(false);
    store_->moveSelectedToTrash();
}

void StandardScreenState::declineCleanup() { setShowConfirmation(false); }
// Putting back is always safe, so it asks for no confirmation.
void StandardScreenState::putBack(int movedIndex) { store_->putBack(movedIndex); }
// Passes straight to the store, which decides what dismissal clears.
void StandardScreenState::dismissNotices() { store_->dismissNotices(); }

}  // namespace dustwane
