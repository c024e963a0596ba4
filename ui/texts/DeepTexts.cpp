/*
 * Picks the translated words for a deep report's leads and the dive's progress line. Fixed
 * sentences are marked with QT_TRANSLATE_NOOP for the translators' template and looked up in the
 * DeepTexts context at run time. Leftovers take their words from the places tables through
 * placeText, so what a leftover is called depends on the PlaceWords passed in.
 */
#include "DeepTexts.h"

#include <QCoreApplication>

#include "PlaceTexts.h"

namespace dustwane::texts {

namespace {
// Looks the English source up under DeepTexts; without a translation the source itself comes back.
QString translated(const char* source) { return QCoreApplication::translate("DeepTexts", source); }
}  // namespace

QString leadReason(const DeepFinding& finding, const PlaceWords& words) {
    // The finding's kind is judged with the same words, so which extensions count as installers
    // comes from the places too.
    return leadReason(finding.kind(words), words);
}

QString leadReason(DeepFindingKind kind, const PlaceWords& words) {
    switch (kind) {
        case DeepFindingKind::installer:
            return translated(
                QT_TRANSLATE_NOOP("DeepTexts",
                                  "An installer or software distribution file; it may be useful for reinstalling an "
                                  "application."));
        case DeepFindingKind::archive:
            return translated(QT_TRANSLATE_NOOP("DeepTexts",
                                                "An archive or disk image. Its contents and whether a second copy "
                                                "exists have not been verified."));
        case DeepFindingKind::temporary:
            return translated(
                QT_TRANSLATE_NOOP("DeepTexts",
                                  "A file named like temporary data. Naming alone cannot establish that it is safe to "
                                  "remove."));
        case DeepFindingKind::log:
            return translated(QT_TRANSLATE_NOOP("DeepTexts",
                                                "A diagnostic log that may be useful for troubleshooting. Check "
                                                "whether its source application still needs it."));
        case DeepFindingKind::backup:
            return translated(QT_TRANSLATE_NOOP("DeepTexts",
                                                "A possible backup or earlier version. It may contain the only "
                                                "remaining copy of important information."));
        case DeepFindingKind::large:
            return translated(
                QT_TRANSLATE_NOOP("DeepTexts", "This file is unusually large. Large does not mean unnecessary."));
        // Only the leftover reason varies with the places; every other kind is a fixed sentence.
        case DeepFindingKind::leftover:
            return placeText(words.remnantReason);
    }
    // Reached only for a value outside the enum, which gives an empty reason.
    return {};
}

QString cautionLabel(DeepFindingCaution caution) {
    switch (caution) {
        case DeepFindingCaution::reviewCarefully:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Review carefully"));
        case DeepFindingCaution::informationOnly:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Information only"));
        case DeepFindingCaution::possiblyDisposable:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Possibly disposable"));
    }
    // Empty for a value outside the enum, as in the other switches here.
    return {};
}

QString leadGroupTitle(DeepFindingGroupKind group, const PlaceWords& words) {
    switch (group) {
        case DeepFindingGroupKind::leftovers:
            return placeText(words.remnantGroupTitle);
        case DeepFindingGroupKind::largeFiles:
            // The title carries its caution after a middle dot.
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Large files \u00B7 Information only"));
        case DeepFindingGroupKind::logsAndTemporary:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Logs and temporary-looking files"));
        case DeepFindingGroupKind::installersAndArchives:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Installers, archives and possible backups"));
    }
    return {};
}

// One line for the dive's progress; only walking carries live text.
QString stageLine(const DeepStage& stage) {
    switch (stage.kind) {
        case DeepStage::Kind::awaiting:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Awaiting instructions"));
        case DeepStage::Kind::entering:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Entering the lower cupboards\u2026"));
        case DeepStage::Kind::walking:
            // Walking shows the area as it is, untranslated, since it is the folder being read.
            return stage.area;
        case DeepStage::Kind::verifying:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Verifying file contents \u2014 exact matches only"));
        case DeepStage::Kind::returned:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Returned to the surface"));
        case DeepStage::Kind::interrupted:
            return translated(QT_TRANSLATE_NOOP("DeepTexts", "Dive interrupted at your request"));
    }
    return {};
}

}  // namespace dustwane::texts
