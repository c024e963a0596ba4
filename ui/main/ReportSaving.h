#pragma once
// "Save Report…": the document `dustwane inspect` or `dustwane dive` would
// print for what the window shows, written to a file the user picks.
#include <QByteArray>
#include <QString>
#include <string>

#include "DeepInspectionStore.h"
#include "FolderChooser.h"
#include "RadazarStore.h"

namespace dustwane::reportsaving {

// The standard results as shown (the whole list, not one tab).
QByteArray standardReport(const RadazarStore& store, const std::string& profile);
// The deep run's report, partial when it was stopped.
QByteArray deepReport(const DeepInspectionStore& store, const DeepConfiguration& configuration,
                      const std::string& profile);

// Asks `chooser` for a file in `startFolder`, offering `suggestedName`, and
// writes `document` to it whole or not at all. The note for the user:
// where it went, or why it could not be written; empty when cancelled.
QString save(FolderChooser& chooser, const QByteArray& document, const std::string& startFolder,
             const std::string& suggestedName);

// "dustwane-dive-2026-12-13.json"
std::string suggestedName(const char* command);

}  // namespace dustwane::reportsaving
