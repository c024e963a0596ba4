#include "ContentView.h"

#include <QPointer>
#include <QTimer>

#include "Clipboard.h"
#include "EngineTexts.h"
#include "StandardTexts.h"
#include "FailureTexts.h"
#include "Formats.h"

namespace dustwane {

namespace {
DeepConfiguration withPlaces(DeepConfiguration deep, const Places& places) {
    deep.places = places;
    return deep;
}
}  // namespace

ContentView::ContentView(ContentServices services, QObject* parent)
    : QObject(parent),
      revealer_(std::move(services.revealer)),
      words_(new PlatformWords(services.places.words, this)),
      store_(new RadazarStore(services.places, std::move(services.radazar), this)),
      deepStore_(new DeepInspectionStore(withPlaces(std::move(services.deep), services.places), this)),
      candidates_(new CandidateListModel(services.places.words, this)),
      ledger_(new LedgerView(store_, this)),
      about_(new AboutInfo(std::move(services.urlOpener), this)),
      deepScreen_(new DeepScreenState(deepStore_, this)),
      deepReport_(new DeepReport(deepStore_, words_, this)) {
    // selectionTotalsChanged is not watched: the store sends it only right
    // after itemsChanged or selectedChanged, which already refresh.
    const auto changed = [this] { refresh(); };
    connect(store_, &RadazarStore::itemsChanged, this, [this] { refresh(true); });
    connect(store_, &RadazarStore::selectedChanged, this, changed);
    connect(store_, &RadazarStore::noticesChanged, this, changed);
    connect(store_, &RadazarStore::scanningChanged, this, changed);
    connect(store_, &RadazarStore::searchingProductsChanged, this, changed);
    connect(store_, &RadazarStore::movingChanged, this, changed);
    connect(store_, &RadazarStore::filterChanged, this, changed);
    connect(store_, &RadazarStore::extraFolderChanged, this, changed);
    connect(this, &ContentView::inspectionClearedChanged, this, changed);
    connect(this, &ContentView::resultOrderChanged, this, changed);
    connect(this, &ContentView::minimumSizeChanged, this, changed);
    connect(store_, &RadazarStore::extraFolderChanged, this, &ContentView::storeLinesChanged);
    connect(store_, &RadazarStore::lastResultChanged, this, &ContentView::storeLinesChanged);
}

ContentView::~ContentView() = default;

void ContentView::refresh(bool itemsReplaced) {
    const ScreenInputs in = inputs();
    candidates_->update(dustwane::sortedCandidates(in), in.selected, itemsReplaced);
    emit screenChanged();
}

ScreenInputs ContentView::inputs() const {
    ScreenInputs in;
    in.items = store_->items();
    in.selected = store_->selected();
    in.hasNotices = !store_->notices().empty();
    in.filter = store_->filter();
    in.isFolderInspection = store_->isFolderInspection();
    in.inspectionCleared = inspectionCleared_;
    in.minimumSize = minimumSize_;
    in.resultOrder = resultOrder_;
    return in;
}

#define DUSTWANE_FLAG_SETTER(setter, member, signal) \
    void ContentView::setter(bool value) {           \
        if (member == value) return;                 \
        member = value;                              \
        emit signal();                               \
    }

DUSTWANE_FLAG_SETTER(setShowingDeepInspection, showingDeepInspection_, showingDeepInspectionChanged)
DUSTWANE_FLAG_SETTER(setShowConfirmation, showConfirmation_, showConfirmationChanged)
DUSTWANE_FLAG_SETTER(setInspectionCleared, inspectionCleared_, inspectionClearedChanged)
DUSTWANE_FLAG_SETTER(setShowButlersNotebook, showButlersNotebook_, showButlersNotebookChanged)
DUSTWANE_FLAG_SETTER(setShowAboutDustwane, showAboutDustwane_, showAboutDustwaneChanged)
#undef DUSTWANE_FLAG_SETTER

void ContentView::setResultOrder(ResultOrder order) {
    if (order == resultOrder_) return;
    resultOrder_ = order;
    emit resultOrderChanged();
}

void ContentView::setMinimumSize(MinimumSize size) {
    if (size == minimumSize_) return;
    minimumSize_ = size;
    emit minimumSizeChanged();
}

void ContentView::setResultOrderText(const QString& raw) {
    if (const auto order = resultOrderFromRaw(raw)) setResultOrder(*order);
}

void ContentView::setMinimumSizeBytes(qint64 raw) {
    if (const auto size = minimumSizeFromRaw(raw)) setMinimumSize(*size);
}

int ContentView::resultOrderIndex() const {
    return static_cast<int>(std::find(allResultOrders.begin(), allResultOrders.end(), resultOrder_) -
                            allResultOrders.begin());
}

void ContentView::setResultOrderIndex(int index) {
    if (index >= 0 && index < static_cast<int>(allResultOrders.size()))
        setResultOrder(allResultOrders[static_cast<std::size_t>(index)]);
}

int ContentView::minimumSizeIndex() const {
    return static_cast<int>(std::find(allMinimumSizes.begin(), allMinimumSizes.end(), minimumSize_) -
                            allMinimumSizes.begin());
}

void ContentView::setMinimumSizeIndex(int index) {
    if (index >= 0 && index < static_cast<int>(allMinimumSizes.size()))
        setMinimumSize(allMinimumSizes[static_cast<std::size_t>(index)]);
}

namespace {

// The menu and tab texts of an enumeration, in its case order.
template <typename Values, typename Label>
QStringList labelsOf(const Values& values, Label label) {
    QStringList labels;
    for (const auto& value : values) labels << label(value);
    return labels;
}

}  // namespace

QStringList ContentView::resultOrderLabels() const {
    return labelsOf(allResultOrders, [](ResultOrder order) { return menuLabel(order); });
}

QStringList ContentView::minimumSizeLabels() const {
    return labelsOf(allMinimumSizes, [](MinimumSize size) { return QString(menuLabel(size)); });
}

QStringList ContentView::categoryTitles() const {
    return labelsOf(allRadazarCategories, [](RadazarCategory category) { return categoryTitle(category); });
}

QStringList ContentView::categorySymbols() const {
    return labelsOf(allRadazarCategories, [](RadazarCategory category) { return QString(categorySymbol(category)); });
}

int ContentView::filterIndex() const {
    const OptionalCategory& filter = store_->filter();
    if (!filter) return -1;
    return static_cast<int>(std::find(allRadazarCategories.begin(), allRadazarCategories.end(), *filter) -
                            allRadazarCategories.begin());
}

QString ContentView::resultsTitle() const {
    const OptionalCategory& filter = store_->filter();
    return filter ? categoryTitle(*filter) : tr("Today's Inspection");
}

bool ContentView::hasItems() const { return !store_->items().isEmpty(); }
bool ContentView::hasSelection() const { return !store_->selected().empty(); }
int ContentView::approvalCount() const { return static_cast<int>(store_->selected().size()); }
qint64 ContentView::selectedBytes() const { return store_->selectedBytes(); }
int ContentView::shownCount() const { return static_cast<int>(filteredCandidates().size()); }
int ContentView::candidatesFoundCount() const { return static_cast<int>(candidatesMeetingThreshold().size()); }
qint64 ContentView::spaceToReviewBytes() const { return dustwane::spaceToReviewBytes(inputs()); }
bool ContentView::hasHiddenSelections() const { return dustwane::hasHiddenSelections(inputs()); }
QString ContentView::emptyStateMessage() const { return dustwane::emptyStateMessage(inputs(), words_->words()); }
QString ContentView::emptyStateTitle() const { return dustwane::emptyStateTitle(inputs()); }
QString ContentView::emptyStateSymbol() const { return dustwane::emptyStateSymbol(inputs()); }

QString ContentView::confirmationMessage() const {
    // The dialog counts only the approved items still listed.
    return dustwane::confirmationMessage(store_->selectedCount(), store_->selectedBytes(), words_->words());
}

bool ContentView::busy() const { return store_->scanning() || store_->moving(); }
bool ContentView::candidatesShown() const { return !store_->scanning() || store_->searchingProducts(); }
bool ContentView::canApprove() const { return hasSelection() && !busy(); }
bool ContentView::canClearInspection() const { return hasItems() && !busy(); }
QStringList ContentView::notices() const {
    QStringList notices;
    for (const Notice& notice : store_->notices()) notices << texts::notice(notice, store_->places().words);
    return notices;
}

QString ContentView::statusLine() const { return texts::statusLine(store_->extraFolder(), store_->places().words); }
QString ContentView::lastResult() const { return texts::resultLine(store_->lastResult()); }

void ContentView::windowShown() {
    if (store_->items().isEmpty()) store_->startScan(false);
}

void ContentView::chooseCategory(int index) {
    setShowingDeepInspection(false);
    if (index >= 0 && index < static_cast<int>(allRadazarCategories.size()))
        store_->setFilter(allRadazarCategories[static_cast<std::size_t>(index)]);
    else
        store_->setFilter(std::nullopt);
}

void ContentView::enterDeepInspection() { setShowingDeepInspection(true); }
void ContentView::openNotebook() { setShowButlersNotebook(true); }
void ContentView::openAbout() { setShowAboutDustwane(true); }

void ContentView::inspectMyMac() {
    if (busy()) return;
    setInspectionCleared(false);
    store_->inspectMyMac();
}

void ContentView::inspectAnotherFolder() {
    if (busy()) return;
    setInspectionCleared(false);
    // The chooser runs its own modal loop; start it once the click has been
    // handled rather than inside the button's signal.
    QTimer::singleShot(0, store_, [store = store_] { store->chooseFolderAndInspect(ChooserStart::home); });
}

// The ledger asks for access to Downloads (or the folder holding the files),
// so the chooser starts there.
void ContentView::grantFolderAccess() {
    if (busy()) return;
    QTimer::singleShot(0, store_, [store = store_] { store->chooseFolderAndInspect(ChooserStart::downloads); });
}

void ContentView::clearInspection() {
    if (!canClearInspection()) return;
    store_->clearInspection();
    setInspectionCleared(true);
}

void ContentView::clearSelections() { store_->clearSelections(); }
void ContentView::showAllCandidates() { store_->setFilter(std::nullopt); }
void ContentView::toggleCandidate(const QByteArray& id) { store_->toggleSelectionById(id.toStdString()); }

void ContentView::askForCleanup() {
    if (canApprove()) setShowConfirmation(true);
}

void ContentView::confirmCleanup() {
    setShowConfirmation(false);
    store_->moveSelectedToTrash();
}

void ContentView::declineCleanup() { setShowConfirmation(false); }
// Putting back is always safe, so it asks for no confirmation.
void ContentView::putBack(int movedIndex) { store_->putBack(movedIndex); }
void ContentView::dismissNotices() { store_->dismissNotices(); }

void ContentView::revealPath(const QByteArray& path) {
    if (!revealer_ || path.isEmpty()) return;
    // A new request replaces the message about an earlier one.
    setUnrevealedPath(std::nullopt);
    const std::string raw = path.toStdString();
    revealer_->reveal(raw, [guard = QPointer<ContentView>(this), raw](bool shown) {
        if (guard && !shown) guard->setUnrevealedPath(raw);
    });
}

void ContentView::setUnrevealedPath(std::optional<std::string> path) {
    if (path == unrevealedPath_) return;
    unrevealedPath_ = std::move(path);
    emit revealFailureChanged();
}

QString ContentView::revealFailure() const {
    return unrevealedPath_ ? failuretexts::revealFailed(formats::lastComponent(*unrevealedPath_)) : QString();
}

void ContentView::copyUnrevealedPath() {
    if (unrevealedPath_) clipboard::copyPath(*unrevealedPath_);
}

void ContentView::dismissRevealFailure() { setUnrevealedPath(std::nullopt); }

}  // namespace dustwane
