#pragma once
// The words of the cleanup and the ledger: why the Trash refused an item,
// each line of the items not moved, the receipt's summary and each Put Back.
#include <QString>

#include "PutBack.h"
#include "RadazarModel.h"
#include "Trash.h"

namespace dustwane::texts {

// One sentence saying why and that nothing was changed; for a system error,
// the system's words.
QString trashRefusal(TrashRefusal refusal, std::string_view description);

// "{name}: {why}".
QString cleanupFailure(const CleanupFailure& failure);

// "3 approved item(s) moved to Trash. …" when all went, else "2 of 3 items
// confirmed moved. …".
QString cleanupSummary(qint64 moved, qint64 requested, bool allMoved);
QString receiptSummary(const CleanupReceipt& receipt);

// What became of a Put Back; empty while the item is in the Trash.
QString putBackLine(const PutBackStatus& status);

}  // namespace dustwane::texts
