#pragma once
// The Deep Inspection screen's texts that carry figures, in the user's
// language. Grouped counts follow the user's locale (QLocale()), plain counts
// are bare digits, sizes use the shared byte-size format.
#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

#include "DeepModel.h"
#include "Places.h"

namespace dustwane::deeptexts {

QString groupedCount(qint64 n);
QString plainCount(qint64 n);
QString sizeText(qint64 bytes);

// Progress section.
QString statusTitle(bool running, bool cancelled);
QString countsLine(qint64 examined, qint64 skipped);
QString verificationLine(qint64 checked, qint64 phaseTotal);
inline constexpr const char* footstepsLine =
    QT_TRANSLATE_NOOP("DeepReportTexts", "The footsteps and the tally are genuine. The finish line is not yet known.");

// Largest folders.
QString foldersSummary(qsizetype folderCount);
QString folderCountedLine(qint64 sampledFiles);

// Duplicates.
QString duplicatesSummary(qsizetype groupCount);
QString duplicatesCheckedLine(qint64 checked);
qint64 potentialRedundancy(qint64 bytesPerFile, qsizetype fileCount);
QString duplicateGroupTitle(qsizetype fileCount, qint64 bytesPerFile);

// Leads.
// `words` name the file manager the remnant group's folders are to be
// reviewed in.
QString leadGroupSummary(const DeepFindingGroup& group, const PlaceWords& words);
QString leadSizeText(const DeepFinding& finding);
QString cautionText(const DeepFinding& finding);
QString beforeRemovalText(const DeepFinding& finding, const PlaceWords& words);

// Display text of a byte path and of its last component; bytes that are not
// UTF-8 show as replacement characters.
QString displayPath(const std::string& path);
// The dive of a chosen folder or disk: "Diving into /data only."
QString chosenAreaLine(const std::string& path);
// A local disk: its type, device and figures.
QString diskLine(const QString& type, const QString& source, qint64 size, qint64 used, qint64 available);
QString diveChooserLabel();
QString displayName(const std::string& path);

}  // namespace dustwane::deeptexts
