/*
 * Builds the translated sentences of the standard inspection: notices about places it skipped or
 * could not read, the status and result lines, category titles, risk labels and each item's
 * explanation. The texts live in the StandardTexts context. Place-specific words come through
 * placeText from the PlaceWords passed in, and paths and system messages pass through display.
 * itemNameBytes joins a product and its project as bytes, and itemName shows the result.
 */
#include "StandardTexts.h"

#include <QCoreApplication>

#include "CleanupTexts.h"
#include "Paths.h"
#include "PlaceTexts.h"
#include "TextSupport.h"

namespace dustwane::texts {

namespace {

// The context the translators find these texts in.
class StandardTexts {
    // Gives tr() the StandardTexts context without a QObject.
    Q_DECLARE_TR_FUNCTIONS(StandardTexts)
};

// The folder the environment named, in "The cache folder named in XDG_CACHE_HOME".
QString namedFolder(const Notice& notice) {
    const QString namedIn = display(notice.detail);
    switch (notice.base) {
        case PlaceBase::cacheFolder:
            return StandardTexts::tr("The cache folder named in %1").arg(namedIn);
        case PlaceBase::configFolder:
            return StandardTexts::tr("The config folder named in %1").arg(namedIn);
        case PlaceBase::dataFolder:
            return StandardTexts::tr("The data folder named in %1").arg(namedIn);
        // The download folder, and any base not named above.
        default:
            return StandardTexts::tr("The download folder named in %1").arg(namedIn);
    }
}

}  // namespace

// A short reason for a failed background job, set into the sentences that report it.
QString jobFailure(const background::JobFailure& failure) {
    switch (failure.kind) {
        case background::JobFailure::Kind::outOfMemory:
            return StandardTexts::tr("not enough memory");
        case background::JobFailure::Kind::error:
            // An error carries the system's own words, shown as they are.
            return display(failure.what);
        case background::JobFailure::Kind::unknown:
            // Unknown, like any kind not listed, ends in an unexpected error.
            break;
        case background::JobFailure::Kind::noThread:
            return StandardTexts::tr("no worker thread could be started");
    }
    return StandardTexts::tr("an unexpected error");
}

std::string itemNameBytes(const ItemName& name) {
    // With no project, the name's bytes come back untouched.
    if (name.project.empty()) return name.name;
    // The parts go into the translated pattern as bytes, so a name that is
    // not UTF-8 survives.
    const std::string pattern = StandardTexts::tr("%1 of %2", "a build product, then its project").toStdString();
    std::string bytes;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Only %1 and %2 are placeholders; any other %, or a % at the very end whose next reads as
        // '\0', is copied as it is.
        if (pattern[i] == '%' && (next == '1' || next == '2')) {
            // Each placeholder takes the raw bytes and the increment skips its digit: with %1 of
            // %2, name build and project app give build of app.
            bytes += next == '1' ? name.name : name.project;
            ++i;
        } else {
            bytes += pattern[i];
        }
    }
    return bytes;
}

QString itemName(const ItemName& name) { return display(itemNameBytes(name)); }

QString notice(const Notice& notice, const PlaceWords& words) {
    // Displayed once, for the kinds that mention the path.
    const QString path = display(notice.path);
    switch (notice.kind) {
        case Notice::Kind::folderUnreadable:
            // Unreadable and missing share one pattern and differ only in the hint the places
            // give.
            return StandardTexts::tr("Could not inspect %1. %2").arg(path, placeText(words.permissionHint));
        case Notice::Kind::folderMissing:
            return StandardTexts::tr("Could not inspect %1. %2").arg(path, placeText(words.notFoundHint));
        case Notice::Kind::skippedUnsafe:
            return StandardTexts::tr("Skipped an unsafe or inaccessible path: %1").arg(path);
        case Notice::Kind::incompleteSize:
            // The path and the detail are handed over as an ItemName, and itemNameBytes joins them
            // when its project part is set.
            return StandardTexts::tr("Incomplete size assessment for %1; unreadable entries may be omitted.")
                .arg(itemName({notice.path, notice.detail}));
        case Notice::Kind::outsideHome:
            // The folder's description goes first, its path second.
            return StandardTexts::tr("%1, %2, is outside your home folder, so I did not inspect it.")
                .arg(namedFolder(notice), path);
        case Notice::Kind::homeItself:
            return StandardTexts::tr("%1, %2, is your home folder itself, so I did not inspect it.")
                .arg(namedFolder(notice), path);
        case Notice::Kind::notYours:
            return StandardTexts::tr("%1, %2, belongs to someone else, so I did not inspect it.")
                .arg(namedFolder(notice), path);
        case Notice::Kind::tooBroad:
            return StandardTexts::tr(
                "That folder is too broad to review safely. Choose a specific folder instead; nothing has been "
                "touched.");
        case Notice::Kind::productSearchDepth:
            // The depth, the number of entries or the number of unreadable folders comes in count
            // and picks the plural.
            return counted("StandardTexts",
                           QT_TRANSLATE_N_NOOP("StandardTexts",
                                               "I looked for build products at most %n folders deep in your home "
                                               "folder, so deeper folders were not searched."),
                           notice.count);
        case Notice::Kind::productSearchBudget:
            return counted("StandardTexts",
                           QT_TRANSLATE_N_NOOP("StandardTexts",
                                               "I stopped looking for build products after %n entries, so some of "
                                               "your folders were not searched."),
                           notice.count);
        case Notice::Kind::productFoldersUnreadable:
            return counted("StandardTexts",
                           QT_TRANSLATE_N_NOOP("StandardTexts",
                                               "I could not read %n folder(s) while looking for build products, so "
                                               "they were not searched."),
                           notice.count);
        case Notice::Kind::scanFailed:
            // scanFailed, and any kind not listed, reports the job's failure.
            break;
    }
    return StandardTexts::tr("I could not finish the inspection: %1. Nothing has been removed.")
        .arg(jobFailure(notice.failure));
}

QString statusLine(const std::optional<std::string>& chosenFolder, const PlaceWords& words) {
    if (chosenFolder)
        return StandardTexts::tr("Inspecting folder: %1").arg(display(paths::lastComponent(*chosenFolder)));
    return placeText(words.standardStatus);
}

// One line per result; the failures carry the job's reason.
QString resultLine(const ResultLine& line) {
    switch (line.kind) {
        case ResultLine::Kind::nothingTouched:
            return StandardTexts::tr("I haven't touched a thing.");
        case ResultLine::Kind::inspectionComplete:
            return StandardTexts::tr("The inspection is complete. Nothing has been removed.");
        case ResultLine::Kind::choiceRefused:
            // Reuses the tooBroad notice; that case reads nothing from the words, so an empty
            // PlaceWords does.
            return notice(Notice{.kind = Notice::Kind::tooBroad}, PlaceWords{});
        case ResultLine::Kind::scanFailed:
            // The same source text as the notice's scanFailed, so one translation serves both.
            return StandardTexts::tr("I could not finish the inspection: %1. Nothing has been removed.")
                .arg(jobFailure(line.failure));
        case ResultLine::Kind::changedBeforeCleanup:
            return StandardTexts::tr(
                "One or more items changed location or identity. Please inspect again before cleaning.");
        case ResultLine::Kind::cleanupDone:
            return cleanupSummary(line.moved, line.requested, line.allMoved);
        case ResultLine::Kind::cleanupFailed:
            // cleanupFailed, and any kind not listed, takes the sentence below.
            break;
    }
    return StandardTexts::tr(
               "I could not finish the cleanup: %1. Anything already moved is in the Trash; the list now shows what "
               "remains.")
        .arg(jobFailure(line.failure));
}

QString categoryTitle(RadazarCategory category) {
    switch (category) {
        case RadazarCategory::xcode:
            return StandardTexts::tr("The Development Wing");
        case RadazarCategory::caches:
            return StandardTexts::tr("Temporary Cupboards");
        case RadazarCategory::downloads:
            return StandardTexts::tr("The Forgotten Cupboard");
        case RadazarCategory::remnants:
            return StandardTexts::tr("Former Residents");
    }
    // Empty for a category outside the enum.
    return {};
}

QString riskLabel(Risk risk) {
    // Anything not rebuildable reads as Review carefully.
    return risk == Risk::rebuildable ? StandardTexts::tr("Rebuildable") : StandardTexts::tr("Review carefully");
}

QString explanation(const Explanation& explanation) {
    // Translated once; asIs gives it back alone and chosenFolder leaves it out.
    const QString subject = placeText(explanation.subject);
    switch (explanation.form) {
        case Explanation::Form::asIs:
            return subject;
        case Explanation::Form::chosenFolder:
            return StandardTexts::tr(
                "User-selected item. Its presence does not mean it is junk. Verify the contents before approving "
                "removal.");
        case Explanation::Form::olderCache:
            return StandardTexts::tr(
                       "Older %1. Project source is stored elsewhere; the tool downloads or rebuilds it on demand, "
                       "so the next build may take longer.")
                .arg(subject);
        case Explanation::Form::recentCache:
            return StandardTexts::tr(
                       "Recently modified %1. This is generally rebuildable, but a recent build may be using it. "
                       "Review before moving it.")
                .arg(subject);
        case Explanation::Form::settledProduct:
            // For products the subject is a whole sentence, and the age follows as another.
            return StandardTexts::tr("%1 Nothing in it changed in the last 7 days.").arg(subject);
        case Explanation::Form::recentProduct:
            return StandardTexts::tr(
                       "%1 Something in it changed in the last 7 days, so a build or an editor may be using it. "
                       "Review before moving it.")
                .arg(subject);
    }
    // A form outside the enum shows the subject alone.
    return subject;
}

}  // namespace dustwane::texts
