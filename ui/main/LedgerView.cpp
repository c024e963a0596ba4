/*
 * Presents the store's last receipt to the screens as ready-made texts and lists. These cover a
 * summary, the estimated moved size, the moved and unconfirmed names, each moved item's put-back
 * state and line, the failures and access advice, and the date. Every getter reads the store
 * afresh. The object signals changed whenever the receipt or the put-back statuses change, so the
 * screen re-reads them together. When there is no store or no receipt, the receipt getters return
 * empty text or empty lists.
 */
#include "LedgerView.h"

#include <QDateTime>

#include "CleanupTexts.h"
#include "PlaceTexts.h"
#include "StandardTexts.h"
#include "Formats.h"

namespace dustwane {

namespace {
QStringList displayNames(const std::vector<ItemName>& names) {
    QStringList list;
    for (const ItemName& name : names) list << texts::itemName(name);
    return list;
}
}  // namespace

// Both store signals feed the single changed signal, because the texts here depend on the receipt,
// the statuses, or both.
LedgerView::LedgerView(RadazarStore* store, QObject* parent) : QObject(parent), store_(store) {
    connect(store, &RadazarStore::lastReceiptChanged, this, &LedgerView::changed);
    connect(store, &RadazarStore::putBackStatusesChanged, this, &LedgerView::changed);
}

// A null store counts as having no receipt, so every getter guarded by this check also copes
// without a store.
bool LedgerView::present() const { return store_ && store_->lastReceipt().has_value(); }

QString LedgerView::summary() const { return present() ? texts::receiptSummary(*store_->lastReceipt()) : QString(); }

QString LedgerView::estimateLine() const {
    if (!present()) return {};
    return tr("Estimated size of items confirmed moved: %1. Storage is not reclaimed until the Trash is "
              "emptied.")
        .arg(formats::bytes(store_->lastReceipt()->estimatedMovedBytes));
}

QStringList LedgerView::movedNames() const {
    return present() ? displayNames(store_->lastReceipt()->movedNames) : QStringList();
}

QStringList LedgerView::putBackStates() const {
    QStringList states;
    if (!present()) return states;
    const PutBackStatusList& statuses = store_->putBackStatuses();
    // There is one state per moved name, matched by index. When the status list is shorter, the
    // remaining items count as inTrash: three names with one status give that status, then
    // inTrash, inTrash.
    for (std::size_t i = 0; i < store_->lastReceipt()->movedNames.size(); ++i) {
        const auto state = i < statuses.size() ? statuses[i].state : PutBackStatus::State::inTrash;
        switch (state) {
            case PutBackStatus::State::inTrash:
                states << QStringLiteral("inTrash");
                break;
            case PutBackStatus::State::putBack:
                states << QStringLiteral("putBack");
                break;
            case PutBackStatus::State::refused:
                states << QStringLiteral("refused");
                break;
        }
    }
    return states;
}

// A place whose folder chooser grants access gets the grant-folder advice. Otherwise the refused
// folders are listed with the permission remedy, or only the retry advice is given when none were
// recorded.
QString accessGuidance(const PlaceWords& words, const std::vector<std::string>& refusedFolders) {
    if (words.chooserGrantsAccess)
        return LedgerView::tr(
                   "If %1 denied access, choose Grant Folder Access below and select Downloads (or the "
                   "folder containing these files). Then inspect again and approve only the files you "
                   "intend to move.")
            .arg(texts::placeText(words.system));
    QStringList folders;
    // Refused folders are kept as raw path bytes and converted only for display.
    for (const std::string& folder : refusedFolders) folders << formats::text(folder);
    if (folders.isEmpty()) return LedgerView::tr("Inspect again and approve only the files you intend to move.");
    return LedgerView::tr(
               "Moving an item to the Trash needs write and search permission (w and x) on the folder "
               "that holds it: %1. Check it with “ls -ld” in a terminal; for a folder of your own, "
               "“chmod u+wx” gives them, and a folder of another user or of the system is not yours "
               "to change. Then inspect again and approve only the files you intend to move.")
        .arg(folders.join(QStringLiteral(", ")));
}

QStringList LedgerView::putBackLines() const {
    QStringList lines;
    if (!present()) return lines;
    const PutBackStatusList& statuses = store_->putBackStatuses();
    // Lines align with movedNames by index, and a moved item that has no status yet gets an empty
    // line.
    for (std::size_t i = 0; i < store_->lastReceipt()->movedNames.size(); ++i)
        lines << (i < statuses.size() ? texts::putBackLine(statuses[i]) : QString());
    return lines;
}

QStringList LedgerView::notConfirmedNames() const {
    return present() ? displayNames(store_->lastReceipt()->notConfirmedNames) : QStringList();
}

bool LedgerView::hasError() const { return present() && !store_->lastReceipt()->failures.empty(); }

QString LedgerView::errorLine() const {
    if (!hasError()) return {};
    // One failure per line.
    QStringList lines;
    for (const CleanupFailure& failure : store_->lastReceipt()->failures) lines << texts::cleanupFailure(failure);
    return tr("%1 reported: %2")
        .arg(texts::placeText(store_->places().words.systemTitle), lines.join(QLatin1Char('\n')));
}

QString LedgerView::accessGuidance() const {
    // The advice is given only alongside a failure, and it uses the refused folders from the same
    // receipt.
    return hasError() ? dustwane::accessGuidance(store_->places().words, store_->lastReceipt()->refusedFolders)
                      : QString();
}

QString LedgerView::accessButton() const {
    // This label needs only a store, not a receipt, and it follows the same chooserGrantsAccess
    // choice as the guidance text.
    return store_ && store_->places().words.chooserGrantsAccess ? tr("Grant Folder Access…")
                                                                : tr("Inspect Another Folder…");
}

QString LedgerView::dateText() const {
    if (!present()) return {};
    const auto time = store_->lastReceipt()->time;
    // The receipt's time point is turned into milliseconds so that QDateTime can read it as a
    // local date.
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const QDate date = QDateTime::fromMSecsSinceEpoch(ms).date();
    // The locale's own long date order and month names, without a time of day.
    return formats::displayLocale().toString(date, QLocale::LongFormat);
}

}  // namespace dustwane
