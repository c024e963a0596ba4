/*
 * Turns the cleanup's results into translated sentences: why the Trash refused an item, a line per
 * item not moved, the receipt's count and the fate of each Put Back. All of them use the
 * CleanupTexts context. cleanupFailure builds on trashRefusal and receiptSummary builds on
 * cleanupSummary, while names and job failures are worded by StandardTexts' itemName and
 * jobFailure.
 */
#include "CleanupTexts.h"

#include <QCoreApplication>

#include "StandardTexts.h"
#include "TextSupport.h"

namespace dustwane::texts {

namespace {
// The context the translators find these texts in.
class CleanupTexts {
    // Gives tr() the CleanupTexts context without a QObject.
    Q_DECLARE_TR_FUNCTIONS(CleanupTexts)
};
}  // namespace

QString trashRefusal(TrashRefusal refusal, std::string_view description) {
    switch (refusal) {
        case TrashRefusal::otherFileSystem:
            return CleanupTexts::tr(
                "The item is on another file system than the Trash, so it was left "
                "where it is; nothing was changed.");
        case TrashRefusal::trashItself:
            return CleanupTexts::tr(
                "The item is the Trash, holds the Trash or is already in it, so it was "
                "left where it is; nothing was changed.");
        case TrashRefusal::unsafeTrash:
            return CleanupTexts::tr(
                "The Trash folder is reached through a symbolic link or belongs to "
                "someone else; nothing was changed.");
        case TrashRefusal::mountedVolume:
            return CleanupTexts::tr(
                "The item is a separate volume (a mounted disk or subvolume), so it "
                "was left where it is; nothing was changed.");
        case TrashRefusal::volumeNotFound:
            return CleanupTexts::tr(
                "The volume that holds the item could not be found, so it has no "
                "Trash; the item was left where it is and nothing was changed.");
        case TrashRefusal::volumeReadOnly:
            return CleanupTexts::tr(
                "The item's volume is read-only, so it has no Trash; the item was left "
                "where it is and nothing was changed.");
        case TrashRefusal::volumeFull:
            return CleanupTexts::tr(
                "The item's volume is full, so its Trash has no room; the item was "
                "left where it is and nothing was changed.");
        case TrashRefusal::volumeNoPermission:
            return CleanupTexts::tr(
                "The item's volume has no Trash you are allowed to use, so the item "
                "was left where it is; nothing was changed.");
        // A system error, and any value not listed, gives the system's own description instead of
        // a sentence of ours.
        case TrashRefusal::systemError:
            break;
    }
    return display(description);
}

// One line per item not moved: its name, then why.
QString cleanupFailure(const CleanupFailure& failure) {
    // A changed file wins over the refusal: whatever the Trash said, the item must be inspected
    // again.
    const QString why = failure.changed ? CleanupTexts::tr("File changed or path is no longer safe. Inspect again.")
                                        : trashRefusal(failure.refusal, failure.description);
    // The separator is translated too, so a language can set its own punctuation around the name
    // and the reason.
    return CleanupTexts::tr("%1: %2").arg(itemName(failure.name), why);
}

QString receiptSummary(const CleanupReceipt& receipt) {
    // The moved count is the number of names the receipt holds as moved.
    return cleanupSummary(qint64(receipt.movedNames.size()), receipt.requestedCount, receipt.allMoved());
}

QString cleanupSummary(qint64 moved, qint64 requested, bool allMoved) {
    // When every item went, the count and its plural come from moved alone.
    if (allMoved)
        return counted("CleanupTexts",
                       QT_TRANSLATE_N_NOOP("CleanupTexts",
                                           "%n approved item(s) moved to Trash. A job well done, if I may say so."),
                       moved);
    // Otherwise the plural follows requested and %1 is filled with moved afterwards: moved 2 and
    // requested 3 read 2 of 3 items confirmed moved.
    return counted("CleanupTexts",
                   QT_TRANSLATE_N_NOOP("CleanupTexts", "%1 of %n items confirmed moved. Please review the remainder."),
                   requested)
        .arg(moved);
}

QString putBackLine(const PutBackStatus& status) {
    using Kind = PutBackOutcome::Kind;
    // Nothing to say while the item still sits in the Trash.
    if (status.state == PutBackStatus::State::inTrash) return {};
    // A failed job outranks whatever outcome the status holds.
    if (status.jobFailure)
        return CleanupTexts::tr("It could not be put back (%1); it stays in the Trash.")
            .arg(jobFailure(*status.jobFailure));
    const PutBackOutcome& outcome = status.outcome;
    // Displayed once, for the kinds that name the folder.
    const QString folder = display(outcome.folder);
    switch (outcome.kind) {
        // Only putBack reports the item back in place; every other kind says why it was not.
        case Kind::putBack:
            return CleanupTexts::tr("Put back where it was.");
        case Kind::placeTaken:
            return CleanupTexts::tr("Something else now stands where it was, so it stays in the Trash.");
        case Kind::originReplaced:
            return CleanupTexts::tr("The folder it came from, %1, was replaced; it stays in the Trash.").arg(folder);
        case Kind::originLink:
            return CleanupTexts::tr(
                       "The folder it came from, %1, is now reached through a symbolic link; it stays in the Trash.")
                .arg(folder);
        case Kind::originMissing:
            return CleanupTexts::tr("The folder it came from, %1, is gone; it stays in the Trash.").arg(folder);
        case Kind::originOtherDisk:
            return CleanupTexts::tr("The folder it came from, %1, is now on another disk; it stays in the Trash.")
                .arg(folder);
        case Kind::notPermitted:
            return CleanupTexts::tr("You are not allowed to put it back into %1, so it stays in the Trash.")
                .arg(folder);
        case Kind::readOnly:
            // readOnly and diskFull name no folder; the disk is the reason.
            return CleanupTexts::tr("Its disk is read-only now, so it could not be put back; it stays in the Trash.");
        case Kind::diskFull:
            return CleanupTexts::tr("Its disk is full, so it could not be put back; it stays in the Trash.");
        case Kind::itemGone:
            return CleanupTexts::tr("It is no longer in the Trash, so there is nothing to put back.");
        case Kind::itemChanged:
            return CleanupTexts::tr("It changed in the Trash since it was moved, so I left everything as it is.");
        case Kind::recordMissing:
            return CleanupTexts::tr(
                "Its record in the Trash (its .trashinfo file) is gone, so I left everything as it is.");
        case Kind::recordChanged:
            return CleanupTexts::tr(
                "Its record in the Trash (its .trashinfo file) changed since it was moved, so I left everything "
                "as it is.");
        case Kind::trashUnsafe:
            return CleanupTexts::tr(
                "The Trash that holds it is gone, is now a symbolic link or belongs to someone else, so I left "
                "everything as it is.");
        case Kind::recordIncomplete:
            return CleanupTexts::tr(
                "I kept no record of the folder it came from, so I cannot prove where it belongs; it stays in "
                "the Trash.");
        // failed, and any kind not listed, ends in the same sentence as a failed job, with the
        // outcome's own description in place of the job's.
        case Kind::failed:
            break;
    }
    return CleanupTexts::tr("It could not be put back (%1); it stays in the Trash.").arg(display(outcome.description));
}

}  // namespace dustwane::texts
