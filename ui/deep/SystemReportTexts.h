#pragma once
// The words of the report's group of what the system keeps, made here once
// from the engine's codes: each kind's title and count, each reason's
// sentence, the group's summary and the one notice about places that need
// administrator rights.
#include <QString>
#include <QStringList>

#include "SystemClutter.h"

namespace dustwane::systemtexts {

QString groupTitle();
QString groupNote();
QString groupSummary(const SystemClutter& clutter);
QString nothingFound();

QString title(SystemFindingKind kind);
// "103 packages", "2 runtimes", …
QString countText(SystemFindingKind kind, qint64 count);
QString reasonText(const SystemFinding& finding);
// Its count and size ("103 packages · 1.6 GB"; "at least" before a size
// that could not be read whole; the journal's whole size and limit).
QString summary(const SystemFinding& finding);
QString sizeText(const SystemFinding& finding);

// Empty when every place could be read.
QString unreadableNotice(const std::vector<SystemUnreadable>& unreadable);

QString commandText(const ShellCommand& command);
QString copyButton();
QString copyHint();
QString whyTitle();
QString commandTitle();
QString commandsTitle();
// "and 12 more" below a shortened list of items.
QString moreItems(qint64 count);

}  // namespace dustwane::systemtexts
