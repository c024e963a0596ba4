#include "LedgerView.h"

#include <QDateTime>

#include "Formats.h"

namespace dustwane {

namespace {
QStringList displayNames(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << formats::text(name);
    return list;
}
}  // namespace

LedgerView::LedgerView(RadazarStore* store, QObject* parent) : QObject(parent), store_(store)
{
    connect(store, &RadazarStore::lastReceiptChanged, this, &LedgerView::changed);
    connect(store, &RadazarStore::putBackStatusesChanged, this, &LedgerView::changed);
}

bool LedgerView::present() const
{
    return store_ && store_->lastReceipt().has_value();
}

QString LedgerView::summary() const
{
    return present() ? QString::fromStdString(store_->lastReceipt()->summary()) : QString();
}

QString LedgerView::estimateLine() const
{
    if (!present())
        return {};
    return QStringLiteral("Estimated size of items confirmed moved: %1. Storage is not reclaimed "
                          "until the Trash is emptied.")
        .arg(formats::bytes(store_->lastReceipt()->estimatedMovedBytes));
}

QStringList LedgerView::movedNames() const
{
    return present() ? displayNames(store_->lastReceipt()->movedNames) : QStringList();
}

QStringList LedgerView::putBackStates() const
{
    QStringList states;
    if (!present())
        return states;
    const PutBackStatusList& statuses = store_->putBackStatuses();
    for (std::size_t i = 0; i < store_->lastReceipt()->movedNames.size(); ++i) {
        const auto state = i < statuses.size() ? statuses[i].state : PutBackStatus::State::inTrash;
        switch (state) {
        case PutBackStatus::State::inTrash: states << QStringLiteral("inTrash"); break;
        case PutBackStatus::State::putBack: states << QStringLiteral("putBack"); break;
        case PutBackStatus::State::refused: states << QStringLiteral("refused"); break;
        }
    }
    return states;
}

QStringList LedgerView::putBackLines() const
{
    QStringList lines;
    if (!present())
        return lines;
    const PutBackStatusList& statuses = store_->putBackStatuses();
    for (std::size_t i = 0; i < store_->lastReceipt()->movedNames.size(); ++i)
        lines << (i < statuses.size() ? formats::text(statuses[i].line) : QString());
    return lines;
}

QStringList LedgerView::notConfirmedNames() const
{
    return present() ? displayNames(store_->lastReceipt()->notConfirmedNames) : QStringList();
}

bool LedgerView::hasError() const
{
    return present() && store_->lastReceipt()->errorDescription.has_value();
}

QString LedgerView::errorLine() const
{
    if (!hasError())
        return {};
    const std::string& error = *store_->lastReceipt()->errorDescription;
    return formats::text(store_->places().words.systemTitle) + QStringLiteral(" reported: ") + formats::text(error);
}

QString LedgerView::dateText() const
{
    if (!present())
        return {};
    const auto time = store_->lastReceipt()->time;
    const qint64 ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const QDate date = QDateTime::fromMSecsSinceEpoch(ms).date();
    // The locale's own long date order and month names, without a time of day.
    return formats::displayLocale().toString(date, QLocale::LongFormat);
}

}  // namespace dustwane
