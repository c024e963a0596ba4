/*
 * Builds the figure-bearing texts of the Deep Inspection screen. Every string is looked up in the
 * "DeepReportTexts" translation context, and plural forms are chosen by formats::counted from one
 * count per sentence. Sizes and counts go through the shared formats helpers. Other figures are
 * then filled into %1, %2 and %3 with arg(). The lead and duplicate texts read the finding records
 * directly, so they stay in step with the store's grouping and caution rules.
 */
#include "DeepReportTexts.h"

#include <QCoreApplication>
#include <algorithm>

#include "ByteSums.h"
#include "DuplicateVerification.h"
#include "DeepTexts.h"
#include "PlaceTexts.h"
#include "Formats.h"

namespace dustwane::deeptexts {

QString groupedCount(qint64 n) { return formats::grouped(n); }

QString plainCount(qint64 n) { return formats::plain(n); }

QString sizeText(qint64 bytes) { return formats::bytes(bytes); }

namespace {
// The context passed here must match the one in each QT_TRANSLATE_NOOP, or the marked strings
// would not be found at run time.
QString translated(const char* source) { return QCoreApplication::translate("DeepReportTexts", source); }
}  // namespace

// running wins over cancelled: a cancel flag left set while a new run goes on still shows the
// exploring title.
QString statusTitle(bool running, bool cancelled) {
    if (running) return translated(QT_TRANSLATE_NOOP("DeepReportTexts", "Mr. Quimbles is exploring below decks…"));
    return cancelled ? translated(QT_TRANSLATE_NOOP("DeepReportTexts", "Dive recalled"))
                     : translated(QT_TRANSLATE_NOOP("DeepReportTexts", "The dive is complete"));
}

QString countsLine(qint64 examined, qint64 skipped) {
    return formats::counted("DeepReportTexts", QT_TRANSLATE_N_NOOP("DeepReportTexts", "%Ln entries examined"),
                            examined) +
           QStringLiteral(" · ") +
           formats::counted("DeepReportTexts", QT_TRANSLATE_N_NOOP("DeepReportTexts", "%Ln inaccessible or unreadable"),
                            skipped);
}

// The plural form follows phaseTotal, the upper bound. The checked count only fills %1, grouped in
// the user's locale, e.g. 1,204 of up to 3,000.
QString verificationLine(qint64 checked, qint64 phaseTotal) {
    return formats::counted("DeepReportTexts",
                            QT_TRANSLATE_N_NOOP("DeepReportTexts",
                                                "Content verification: %1 of up to %Ln matching-size files checked"),
                            phaseTotal)
        .arg(groupedCount(checked));
}

QString foldersSummary(qsizetype folderCount) {
    return formats::counted(
        "DeepReportTexts",
        QT_TRANSLATE_N_NOOP("DeepReportTexts", "Top %n folders by readable file sizes · information only"),
        folderCount);
}

// The note tells the reader that subfolder sizes are already inside this total, so they should not
// be added up.
QString folderCountedLine(qint64 sampledFiles) {
    return formats::counted("DeepReportTexts",
                            QT_TRANSLATE_N_NOOP("DeepReportTexts",
                                                "%Ln readable files counted. Subfolder values below are part of "
                                                "this total—not additional space."),
                            sampledFiles);
}

QString duplicatesSummary(qsizetype groupCount) {
    return formats::counted(
        "DeepReportTexts",
        QT_TRANSLATE_N_NOOP("DeepReportTexts", "%n matching groups · content verified · investigation only"),
        groupCount);
}

// The plural form follows checked. %1 is the read limit as bare digits, and %2 and %3 are the size
// bounds from the duplicate verification settings.
QString duplicatesCheckedLine(qint64 checked) {
    //: %1 files read at most, between the sizes %2 and %3.
    return formats::counted("DeepReportTexts",
                            QT_TRANSLATE_N_NOOP("DeepReportTexts",
                                                "%n files content-checked this dive. Verification is limited to "
                                                "%1 files between %2 and %3, prioritizing size matches; other "
                                                "duplicates may remain undiscovered."),
                            checked)
        .arg(plainCount(duplicateReadLimit), sizeText(duplicateMinimumBytes), sizeText(duplicateMaximumBytes));
}

// Every copy but one counts as spare. For example, 3 copies of 100 bytes give 2 × 100 = 200 bytes.
// A count of 0 or 1 is clamped to 0 spare copies, so the result is 0.
qint64 potentialRedundancy(qint64 bytesPerFile, qsizetype fileCount) {
    const qint64 spare = std::max<qint64>(qint64(fileCount) - 1, 0);
    return bytesPerFile * spare;
}

// The title pairs the copy count with potentialRedundancy. For example, 4 copies of 1 MB read as
// "4 matching copies · up to 3 MB potentially redundant".
QString duplicateGroupTitle(qsizetype fileCount, qint64 bytesPerFile) {
    return formats::counted(
               "DeepReportTexts",
               QT_TRANSLATE_N_NOOP("DeepReportTexts", "%n matching copies · up to %1 potentially redundant"), fileCount)
        .arg(sizeText(potentialRedundancy(bytesPerFile, fileCount)));
}

// Remnant groups get a count and a pointer to the file manager. Other groups get a count, a size
// total and the number that need careful review.
QString leadGroupSummary(const DeepFindingGroup& group, const PlaceWords& words) {
    const std::vector<DeepFinding>& items = group.items;
    const auto n = qint64(items.size());
    // The remnant group's items carry no size.
    if (group.isRemnants)
        return formats::counted(
                   "DeepReportTexts",
                   QT_TRANSLATE_N_NOOP("DeepReportTexts", "%n possible remnants · sizes not assessed · review in %1"),
                   n)
            .arg(texts::placeText(words.fileManager));
    // Each finding's bytes are added with saturatingAdd rather than plain +.
    qint64 total = 0;
    for (const auto& item : items) total = saturatingAdd(total, item.bytes);
    // carefulReviewCount is given all the group's items, the same list the count and total come
    // from.
    return formats::counted("DeepReportTexts", QT_TRANSLATE_N_NOOP("DeepReportTexts", "%n findings"), n) +
           QStringLiteral(" · ") + sizeText(total) + QStringLiteral(" · ") +
           formats::counted("DeepReportTexts", QT_TRANSLATE_N_NOOP("DeepReportTexts", "%n require careful review"),
                            carefulReviewCount(items));
}

// A possible remnant has no assessed size, so the text says so instead of formatting its bytes.
QString leadSizeText(const DeepFinding& finding) {
    if (finding.isPossibleRemnant) return translated(QT_TRANSLATE_NOOP("DeepReportTexts", "Size not assessed"));
    return sizeText(finding.bytes);
}

QString cautionText(const DeepFinding& finding) { return texts::cautionLabel(finding.caution()); }

// The remnant check comes before the caution switch, so a remnant always gets the remnant warning,
// whatever its caution.
QString beforeRemovalText(const DeepFinding& finding, const PlaceWords& words) {
    if (finding.isPossibleRemnant)
        return translated(QT_TRANSLATE_NOOP(
                              "DeepReportTexts",
                              "A mismatch with installed app names is not proof of abandonment. This folder might "
                              "contain current settings, licensed data, documents, shared services, or information "
                              "for an app stored elsewhere. Inspect in %1; never remove it on this evidence alone."))
            .arg(texts::placeText(words.fileManager));
    switch (finding.caution()) {
        case DeepFindingCaution::reviewCarefully:
            return translated(QT_TRANSLATE_NOOP("DeepReportTexts",
                                                "Removing it may discard an installer, an archive, or a backup that "
                                                "cannot easily be recreated."));
        case DeepFindingCaution::informationOnly:
            return translated(QT_TRANSLATE_NOOP("DeepReportTexts",
                                                "For storage awareness only. Keep unless you independently establish "
                                                "that it is unneeded."));
        case DeepFindingCaution::possiblyDisposable:
            return translated(QT_TRANSLATE_NOOP("DeepReportTexts",
                                                "The generating application could still need it. Confirm its purpose "
                                                "before considering removal."));
    }
    // Reached only for a caution value outside the three cases, giving an empty text.
    return {};
}

QString displayPath(const std::string& path) { return formats::text(path); }

QString displayName(const std::string& path) { return formats::lastComponent(path); }

// Built with a direct translate() call on a literal, so the plain path text fills %1.
QString chosenAreaLine(const std::string& path) {
    return QCoreApplication::translate("DeepReportTexts", "This dive walks %1 only.").arg(displayPath(path));
}

// size, used and available are each formatted as byte sizes, and type and source are inserted as
// given.
QString diskLine(const QString& type, const QString& source, qint64 size, qint64 used, qint64 available) {
    return QCoreApplication::translate("DeepReportTexts", "%1 · %2 · %3, %4 used, %5 free")
        .arg(type, source, formats::bytes(size), formats::bytes(used), formats::bytes(available));
}

QString diveChooserLabel() { return QCoreApplication::translate("DeepReportTexts", "Dive Here"); }

}  // namespace dustwane::deeptexts
