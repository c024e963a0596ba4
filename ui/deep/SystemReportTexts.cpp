/*
 * Produces the translated strings of the report's group about space the system's own tools can
 * reclaim, from the engine's finding kinds, reasons and sizes. Each source sentence is wrapped in
 * QT_TRANSLATE_NOOP or QT_TRANSLATE_N_NOOP so the translation tools can extract it, while the
 * lookup itself happens at call time through the two helpers below, under one context. The
 * functions keep no state and may be called in any order. summary composes countText and sizeText,
 * and the sizes are filled in through formats::bytes after the lookup.
 */
#include "SystemReportTexts.h"

#include <QCoreApplication>

#include "Formats.h"

namespace dustwane::systemtexts {

namespace {

// The lookup context. It has to equal the literal written in every marking macro: the extraction
// tool files each string under the macro's context while the lookup uses this one, and a mismatch
// leaves the text in English.
constexpr const char* context = "SystemReportTexts";

// Looks the marked source up in the installed translators at run time; where no translation
// exists, Qt returns the source unchanged.
QString translated(const char* source) { return QCoreApplication::translate(context, source); }

// For sources marked with the plural macro, which carry %n or %Ln as the count's place;
// formats::counted gets the same context along with the count.
QString counted(const char* source, qint64 count) { return formats::counted(context, source, count); }

}  // namespace

QString groupTitle() { return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "What the system keeps")); }

QString groupNote() {
    return translated(QT_TRANSLATE_NOOP(
        "SystemReportTexts",
        "Space the system's own tools can give back. Each finding names the command of its tool; copy it and run it "
        "yourself if you agree. Dustwane runs none of them and moves nothing here to the Trash."));
}

// The count is the number of findings, not the sum of their own counts, and the size is totalBytes
// over the whole clutter. With three findings, %n stands for 3 and %1 for the formatted total,
// filled by arg after the plural lookup.
QString groupSummary(const SystemClutter& clutter) {
    //: %1 is the size of all findings together.
    return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%n findings · %1 in all · commands shown, never run"),
                   qint64(clutter.findings.size()))
        .arg(formats::bytes(totalBytes(clutter)));
}

QString nothingFound() {
    return translated(
        QT_TRANSLATE_NOOP("SystemReportTexts", "Nothing the system keeps was found that its tools would reclaim."));
}

// Flatpak and Podman each have two kinds, the system's and the user's installation, told apart
// only by the words after the middle dot. With no default label, compilers that check enum
// switches can flag a kind added later.
QString title(SystemFindingKind kind) {
    switch (kind) {
        case SystemFindingKind::flatpakSystemRuntimes:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Unused Flatpak runtimes · system installation"));
        case SystemFindingKind::flatpakUserRuntimes:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Unused Flatpak runtimes · your installation"));
        case SystemFindingKind::snapRevisions:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Disabled Snap revisions"));
        case SystemFindingKind::aptCache:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "APT cache"));
        case SystemFindingKind::dnfCache:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "DNF cache"));
        case SystemFindingKind::journal:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "The systemd journal beyond its limit"));
        case SystemFindingKind::rotatedLogs:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Rotated logs"));
        case SystemFindingKind::coreDumps:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Core dumps"));
        case SystemFindingKind::crashReports:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Crash reports"));
        case SystemFindingKind::oldKernels:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Old kernels"));
        case SystemFindingKind::dockerStorage:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Docker storage"));
        case SystemFindingKind::podmanStorage:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Podman storage · system"));
        case SystemFindingKind::podmanUserStorage:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Podman storage · yours"));
        case SystemFindingKind::trash:
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Trash"));
    }
    // Reached only by a value that no enumerator names; the caller then gets an empty string.
    return {};
}

// Several kinds share a noun: both Flatpak kinds count runtimes, and the DNF cache, rotated logs,
// Docker and both Podman storages count files. The L in %Ln asks Qt for the count in the locale's
// digit grouping, so 1234 reads "1,234 packages" in English.
QString countText(SystemFindingKind kind, qint64 count) {
    switch (kind) {
        case SystemFindingKind::flatpakSystemRuntimes:
        case SystemFindingKind::flatpakUserRuntimes:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln runtimes"), count);
        case SystemFindingKind::snapRevisions:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln revisions"), count);
        case SystemFindingKind::aptCache:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln packages"), count);
        case SystemFindingKind::journal:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln journal files"), count);
        case SystemFindingKind::coreDumps:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln core dumps"), count);
        case SystemFindingKind::crashReports:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln reports"), count);
        case SystemFindingKind::oldKernels:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln kernels"), count);
        case SystemFindingKind::trash:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln items"), count);
        case SystemFindingKind::dnfCache:
        case SystemFindingKind::rotatedLogs:
        case SystemFindingKind::dockerStorage:
        case SystemFindingKind::podmanStorage:
        case SystemFindingKind::podmanUserStorage:
            return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "%Ln files"), count);
    }
    return {};
}

// Switches on the finding's reason, which is separate from its kind; every reason has one fixed
// sentence except the two journal reasons, which carry sizes.
QString reasonText(const SystemFinding& finding) {
    switch (finding.reason) {
        case SystemReason::unusedRuntimes:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "No installed app uses them and none is pinned, so flatpak uninstall --unused removes exactly these. "
                "Files they share with runtimes still in use are not counted."));
        case SystemReason::disabledRevisions:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Snap keeps earlier revisions to roll back to; these are not the ones in use. Each also holds the "
                "copy of your data that snap made for that revision."));
        case SystemReason::downloadedPackages:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Packages downloaded for installing and kept afterwards. The package manager downloads them again if "
                "they are ever needed; without a network, that is not possible."));
        // The source names %2 before %1 so the sentence can give the journal's size first, while
        // arg still fills by number: %1 gets limitBytes and %2 gets totalBytes. With a limit of 4
        // GB and a journal of 6 GB it reads "The journal takes 6 GB, more than the 4 GB its
        // settings allow", with sizes as formats::bytes writes them.
        case SystemReason::beyondConfiguredLimit:
            //: %1 is the limit, %2 the journal's whole size.
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts",
                                                "The journal takes %2, more than the %1 its settings allow. "
                                                "Vacuuming removes its oldest archived files down to that limit."))
                .arg(formats::bytes(finding.limitBytes), formats::bytes(finding.totalBytes));
        // Same arguments as the configured case; only the wording differs, naming journald's
        // default instead of the settings.
        case SystemReason::beyondDefaultLimit:
            //: %1 is the limit, %2 the journal's whole size.
            return translated(QT_TRANSLATE_NOOP("SystemReportTexts",
                                                "The journal takes %2, more than journald's default limit of %1 for "
                                                "its disk. Vacuuming removes its oldest archived files down to that "
                                                "limit."))
                .arg(formats::bytes(finding.limitBytes), formats::bytes(finding.totalBytes));
        case SystemReason::rotatedCopies:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Older copies that log rotation keeps beside the live logs, which stay untouched. They matter only "
                "when looking into past problems."));
        case SystemReason::crashMemoryImages:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Memory images of programs that crashed, useful only for debugging those crashes. Review them with "
                "coredumpctl first."));
        case SystemReason::crashReportFiles:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Reports of crashes, kept so that they can be sent to the developers. Nothing else needs them."));
        case SystemReason::kernelsBeyondKept:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Installed as dependencies, neither running nor among the two kernels apt keeps to start from if "
                "the newest fails. apt lists what it would remove and asks before it does."));
        case SystemReason::containerToolDecides:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts",
                "Its size only: which images, containers and volumes are unused, only the container tool can tell. "
                "Its prune command removes stopped containers, unused networks, dangling images and build cache, "
                "and asks first."));
        case SystemReason::trashedItems:
            return translated(QT_TRANSLATE_NOOP(
                "SystemReportTexts", "What was moved to the Trash still takes its space until the Trash is emptied."));
    }
    return {};
}

// A partial finding's bytes cover only what could be read, so its size is a lower bound and gets
// "at least" before it: 2 GB partial reads "at least 2 GB".
QString sizeText(const SystemFinding& finding) {
    const QString size = formats::bytes(finding.bytes);
    if (!finding.partial) return size;
    //: A size that could not be read whole.
    return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "at least %1")).arg(size);
}

// The count, an untranslated middle dot, then the size. The journal takes its own branch: its
// bytes are shown as the part beyond the limit, and it never gets the "at least" prefix because
// sizeText is not called.
QString summary(const SystemFinding& finding) {
    QString text = countText(finding.kind, finding.count) + QStringLiteral(" · ");
    if (finding.kind == SystemFindingKind::journal)
        //: %1 the part beyond the journal's limit.
        return text + translated(QT_TRANSLATE_NOOP("SystemReportTexts", "%1 beyond its limit"))
                          .arg(formats::bytes(finding.bytes));
    return text + sizeText(finding);
}

// An empty list gives an empty string, so callers can test isEmpty. Otherwise every path,
// converted through formats::text, goes into one sentence in the list's order, joined by an
// untranslated comma and space.
QString unreadableNotice(const std::vector<SystemUnreadable>& unreadable) {
    if (unreadable.empty()) return {};
    QStringList places;
    for (const SystemUnreadable& entry : unreadable) places << formats::text(entry.path);
    //: %1 lists the folders, separated by commas.
    return translated(QT_TRANSLATE_NOOP("SystemReportTexts",
                                        "Some of what the system keeps can be read only with administrator rights, "
                                        "so it is not counted here: %1."))
        .arg(places.join(QStringLiteral(", ")));
}

// Not translated: the line from shellLine is decoded as UTF-8 and shown as it is, since it is
// meant to be copied and run.
QString commandText(const ShellCommand& command) { return QString::fromUtf8(shellLine(command)); }

QString copyButton() { return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Copy")); }

QString copyHint() { return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Copy the command")); }

QString whyTitle() { return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "Why it can go")); }

QString commandTitle() { return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "The command to run yourself")); }

QString commandsTitle() {
    return translated(QT_TRANSLATE_NOOP("SystemReportTexts", "The commands to run yourself, in this order"));
}

// The count is how many items the shortened list leaves out; 12 gives "and 12 more".
QString moreItems(qint64 count) { return counted(QT_TRANSLATE_N_NOOP("SystemReportTexts", "and %Ln more"), count); }

}  // namespace dustwane::systemtexts
