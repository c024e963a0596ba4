#include "DeepReportTexts.h"

#include <algorithm>

#include "ByteSums.h"
#include "Formats.h"

namespace dustwane::deeptexts {

QString groupedCount(qint64 n) { return formats::grouped(n); }

QString plainCount(qint64 n) { return formats::plain(n); }

QString sizeText(qint64 bytes)
{
    return formats::bytes(bytes);
}

QString statusTitle(bool running, bool cancelled)
{
    if (running)
        return QStringLiteral("Mr. Quimbles is exploring below decks…");
    return cancelled ? QStringLiteral("Dive recalled") : QStringLiteral("The dive is complete");
}

QString countsLine(qint64 examined, qint64 skipped)
{
    return QStringLiteral("%1 entries examined · %2 inaccessible or unreadable")
        .arg(groupedCount(examined), groupedCount(skipped));
}

QString verificationLine(qint64 checked, qint64 phaseTotal)
{
    return QStringLiteral("Content verification: %1 of up to %2 matching-size files checked")
        .arg(groupedCount(checked), groupedCount(phaseTotal));
}

QString foldersSummary(qsizetype folderCount)
{
    return QStringLiteral("Top %1 folders by readable file sizes · information only")
        .arg(plainCount(folderCount));
}

QString folderCountedLine(qint64 sampledFiles)
{
    return QStringLiteral("%1 readable files counted. Subfolder values below are part of this "
                          "total—not additional space.")
        .arg(groupedCount(sampledFiles));
}

QString duplicatesSummary(qsizetype groupCount)
{
    return QStringLiteral("%1 matching groups · content verified · investigation only")
        .arg(plainCount(groupCount));
}

QString duplicatesCheckedLine(qint64 checked)
{
    return QStringLiteral("%1 files content-checked this dive. Verification is limited to 300 "
                          "files between 1 MB and 2 GB, prioritizing size matches; other "
                          "duplicates may remain undiscovered.")
        .arg(plainCount(checked));
}

qint64 potentialRedundancy(qint64 bytesPerFile, qsizetype fileCount)
{
    const qint64 spare = std::max<qint64>(qint64(fileCount) - 1, 0);
    return bytesPerFile * spare;
}

QString duplicateGroupTitle(qsizetype fileCount, qint64 bytesPerFile)
{
    return QStringLiteral("%1 matching copies · up to %2 potentially redundant")
        .arg(plainCount(fileCount), sizeText(potentialRedundancy(bytesPerFile, fileCount)));
}

QString leadGroupSummary(const std::string& title, const std::vector<DeepFinding>& items, const PlaceWords& words)
{
    const auto n = plainCount(qint64(items.size()));
    // The remnant group is known by its title alone; its items carry no size.
    if (title == words.remnantGroupTitle)
        return QStringLiteral("%1 possible remnants · sizes not assessed · review in %2")
            .arg(n, formats::text(words.fileManager));
    qint64 total = 0;
    for (const auto& item : items)
        total = saturatingAdd(total, item.bytes);
    return QStringLiteral("%1 findings · %2 · %3 require careful review")
        .arg(n, sizeText(total), plainCount(carefulReviewCount(items)));
}

QString leadSizeText(const DeepFinding& finding)
{
    if (finding.isPossibleRemnant)
        return QStringLiteral("Size not assessed");
    return sizeText(finding.bytes);
}

QString cautionText(const DeepFinding& finding)
{
    return formats::text(cautionLabel(finding.caution()));
}

QString beforeRemovalText(const DeepFinding& finding, const PlaceWords& words)
{
    if (finding.isPossibleRemnant)
        return QStringLiteral(
                   "A mismatch with installed app names is not proof of abandonment. This folder might "
                   "contain current settings, licensed data, documents, shared services, or information "
                   "for an app stored elsewhere. Inspect in %1; never remove it on this evidence "
                   "alone.")
            .arg(formats::text(words.fileManager));
    switch (finding.caution()) {
    case DeepFindingCaution::reviewCarefully:
        return QStringLiteral("Removing it may discard an installer, an archive, or a backup "
                              "that cannot easily be recreated.");
    case DeepFindingCaution::informationOnly:
        return QStringLiteral("For storage awareness only. Keep unless you independently "
                              "establish that it is unneeded.");
    case DeepFindingCaution::possiblyDisposable:
        return QStringLiteral("The generating application could still need it. Confirm its "
                              "purpose before considering removal.");
    }
    return {};
}

QString displayPath(const std::string& path) { return formats::text(path); }

QString displayName(const std::string& path) { return formats::lastComponent(path); }

}  // namespace dustwane::deeptexts
