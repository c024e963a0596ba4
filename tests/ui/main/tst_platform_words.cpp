// Every text that names the platform's things, on each profile: the Mac's
// exactly as before, Linux's in its own words.
#include <QtTest>

#include "DeepReportTexts.h"
#include "InspectionNotes.h"
#include "LedgerView.h"
#include "PlatformWords.h"
#include "RadazarEngine.h"
#include "ScreenValues.h"
#include "StandardTexts.h"

using namespace dustwane;

namespace {

// The text of one place in the screens, built from the profile's words.
QString textOf(const QString& which, const Places& places) {
    // Every branch reads only the profile's PlaceWords, so one key gives the Mac text under
    // macosPlaces and the Linux text under linuxPlaces.
    const PlaceWords& words = places.words;
    PlatformWords platform(words);
    if (which == "inspect") return platform.inspectComputer();
    // The status line is built with an empty first argument, so only the profile's words decide
    // it: "Mac" or "Linux" locations.
    if (which == "status") return texts::statusLine(std::nullopt, words);
    if (which == "cleared") {
        // A default ScreenInputs with only inspectionCleared set selects the cleared message among
        // the empty-state messages.
        ScreenInputs in;
        in.inspectionCleared = true;
        return emptyStateMessage(in, words);
    }
    if (which == "show") return platform.showInFileManager();
    if (which == "showFolder") return platform.showFolderInFileManager();
    if (which == "button") return platform.fileManagerButton();
    // Three items of 2'000'000 bytes; the expected rows show this as "3 specifically selected
    // items (approximately 2 MB)".
    if (which == "confirm") return confirmationMessage(3, 2'000'000, words);
    // The sentence is assembled here from systemTitle, which the rows show as "macOS" on the Mac
    // and "The system" on Linux.
    if (which == "reported") return QString::fromStdString(words.systemTitle) + " reported: Permission denied";
    // The two folders appear only in the Linux guidance, which names them; the Mac text does not
    // use them.
    if (which == "guidance") return accessGuidance(words, {"/h/Downloads", "/h/.cache"});
    // The second argument of couldNotInspect separates an unreadable folder (false) from a missing
    // one (true). The Mac profile gives the same sentence for both, while Linux words each case
    // differently.
    if (which == "unreadable") return texts::notice(notices::couldNotInspect("/h/x", false), words);
    if (which == "missing") return texts::notice(notices::couldNotInspect("/h/x", true), words);
    if (which == "invitation") return platform.aboutInvitation();
    if (which == "aboutDeep") return platform.aboutDeepInspection();
    if (which == "deepIntro") return platform.deepIntroduction();
    if (which == "largest") return platform.largestFoldersNote();
    if (which == "duplicates") return platform.duplicatesNote();
    if (which == "reportIntro") return platform.reportIntroduction();
    if (which == "remnantTitle") return QString::fromStdString(words.remnantGroupTitle);
    if (which == "remnantReason") return QString::fromStdString(words.remnantReason);
    // One finding marked only as a possible remnant, with no size, is shared by the two remnant
    // keys below. This is why the summary reads "sizes not assessed".
    DeepFinding remnant;
    remnant.isPossibleRemnant = true;
    // Grouping the single remnant yields one group, whose summary counts it as "1 possible
    // remnants".
    if (which == "remnantSummary") return deeptexts::leadGroupSummary(groupFindings({remnant}).front(), words);
    if (which == "remnantNote") return deeptexts::beforeRemovalText(remnant, words);
    // The notes of the xcode category. On Linux the same category is described in terms of
    // developer tools in general.
    const InspectionNoteTexts notes = inspectionNotes(RadazarCategory::xcode, words);
    if (which == "found") return notes.whatIFound;
    if (which == "ifRemoved") return notes.whatHappensIfRemoved;
    if (which == "rebuilt") return notes.canItBeRebuilt;
    // An unknown key yields "?", which no row expects, so a misspelt key fails rather than passes.
    return QStringLiteral("?");
}

}  // namespace

class PlatformWordsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row holds a key, its Mac text and its Linux text. The row is named after the key, so a
    // failure reports which text differs.
    void texts_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("linuxText");
        // fromUtf8 keeps the "·", "—" and curly quotes in the expected texts intact.
        const auto row = [](const char* which, const char* mac, const char* linuxText) {
            QTest::addRow("%s", which) << QString(which) << QString::fromUtf8(mac) << QString::fromUtf8(linuxText);
        };
        row("inspect", "Inspect My Mac", "Inspect My Computer");
        row("status", "Inspecting standard Mac locations", "Inspecting standard Linux locations");
        row("cleared",
            "The inspection has been cleared. Choose Inspect My Mac or Inspect Another Folder to begin again. No "
            "files were changed.",
            "The inspection has been cleared. Choose Inspect My Computer or Inspect Another Folder to begin again. "
            "No files were changed.");
        row("show", "Show in Finder", "Show in File Manager");
        row("showFolder", "Show Folder in Finder", "Show Folder in File Manager");
        row("button", "Finder", "File Manager");
        row("confirm",
            "Mr. Quimbles will move 3 specifically selected items (approximately 2 MB) to the macOS Trash. Personal "
            "or active data may be included in items marked 'Review carefully'. This action is not a permanent "
            "deletion, but recovery is not guaranteed once the Trash is emptied.",
            "Mr. Quimbles will move 3 specifically selected items (approximately 2 MB) to the Trash. Personal or "
            "active data may be included in items marked 'Review carefully'. This action is not a permanent "
            "deletion, but recovery is not guaranteed once the Trash is emptied.");
        row("reported", "macOS reported: Permission denied", "The system reported: Permission denied");
        row("guidance",
            "If macOS denied access, choose Grant Folder Access below and select Downloads (or the folder "
            "containing these files). Then inspect again and approve only the files you intend to move.",
            "Moving an item to the Trash needs write and search permission (w and x) on the folder that holds it: "
            "/h/Downloads, /h/.cache. Check it with “ls -ld” in a terminal; for a folder of your own, “chmod u+wx” "
            "gives them, and a folder of another user or of the system is not yours to change. Then inspect again "
            "and approve only the files you intend to move.");
        row("unreadable", "Could not inspect /h/x. macOS may require permission.",
            "Could not inspect /h/x. Check that you may read it.");
        row("missing", "Could not inspect /h/x. macOS may require permission.",
            "Could not inspect /h/x. No such folder was found.");
        row("invitation",
            "An invitation to examine the forgotten corners of your Mac, discover what takes up space, and decide "
            "for yourself what deserves to stay.",
            "An invitation to examine the forgotten corners of your computer, discover what takes up space, and "
            "decide for yourself what deserves to stay.");
        row("aboutDeep", "Deep Inspection · Investigate storage, remnants, and duplicates in Finder.",
            "Deep Inspection · Investigate storage, remnants, and duplicates in the file manager.");
        row("deepIntro",
            "Mr. Quimbles will descend into accessible areas of your home folder, Applications, Library, Shared, "
            "and developer locations. He will look for large files and likely installers, archives, and temporary "
            "debris. Protected areas may remain inaccessible.",
            "Mr. Quimbles will descend into accessible areas of your home folder, /opt, /usr/local, and other "
            "shared locations. He will look for large files and likely installers, archives, and temporary "
            "debris. Protected areas may remain inaccessible.");
        row("largest",
            "The largest folders encountered during this inspection, ranked by the sum of readable file sizes. "
            "These are logical sizes, not measured space that will be freed. Packages, unreadable files, "
            "compression, clones, and hard links can make this incomplete or different from Finder's disk usage "
            "figures.",
            "The largest folders encountered during this inspection, ranked by the sum of readable file sizes. "
            "These are logical sizes, not measured space that will be freed. Packages, unreadable files, "
            "compression, clones, and hard links can make this incomplete or different from the file manager's "
            "disk usage figures.");
        row("duplicates",
            "These are byte-for-byte SHA-256 matches, not merely similar names. Open each location in Finder to "
            "decide what to retain. Matching files may still be needed in different locations, so nothing is "
            "selected or deleted.",
            "These are byte-for-byte SHA-256 matches, not merely similar names. Open each location in the file "
            "manager to decide what to retain. Matching files may still be needed in different locations, so "
            "nothing is selected or deleted.");
        row("remnantSummary", "1 possible remnants · sizes not assessed · review in Finder",
            "1 possible remnants · sizes not assessed · review in the file manager");
        row("remnantNote",
            "A mismatch with installed app names is not proof of abandonment. This folder might contain current "
            "settings, licensed data, documents, shared services, or information for an app stored elsewhere. "
            "Inspect in Finder; never remove it on this evidence alone.",
            "A mismatch with installed app names is not proof of abandonment. This folder might contain current "
            "settings, licensed data, documents, shared services, or information for an app stored elsewhere. "
            "Inspect in the file manager; never remove it on this evidence alone.");
        row("reportIntro",
            "These are leads for your consideration—not a cleanup list. Unmatched application-support names are "
            "clues only, never proof of abandoned software. Nothing below can be deleted from this view.",
            "These are leads for your consideration—not a cleanup list. Unmatched application-data names are "
            "clues only, never proof of abandoned software. Nothing below can be deleted from this view.");
        row("remnantTitle", "Application support · Unmatched names", "Application data · Unmatched names");
        row("remnantReason",
            "No name match was found among app bundles in /Applications or ~/Applications. This is only a clue: "
            "the app may be installed elsewhere, renamed, part of another product, or already removed. Folder "
            "contents were not assessed for safe deletion.",
            "No name match was found among installed applications, Flatpak and Snap apps, Debian packages or "
            "programs on your PATH. This is only a clue: the app may be installed elsewhere, renamed, part of "
            "another product, or already removed. Folder contents were not assessed for safe deletion.");
        row("found", "Generated Xcode build products, indexes, or compiler support data.",
            "Cached downloads, build products, or compiler output of developer tools.");
        row("ifRemoved",
            "Xcode can usually regenerate this material, but future builds may take longer. Recent build data "
            "deserves an extra look.",
            "The tool can usually download or regenerate this material, but future builds may take longer. "
            "Recent build data deserves an extra look.");
        row("rebuilt", "Generally yes — Xcode rebuilds generated data.",
            "Generally yes — the tool downloads or rebuilds it on demand.");
    }
    void texts() {
        QFETCH(QString, which);
        QFETCH(QString, mac);
        QFETCH(QString, linuxText);
        // The same key is checked under both profiles in one row. The Linux profile is built from
        // an empty argument.
        QCOMPARE(textOf(which, macosPlaces()), mac);
        QCOMPARE(textOf(which, linuxPlaces({})), linuxText);
    }
};

// Only strings are compared, so no GUI application is created.
QTEST_GUILESS_MAIN(PlatformWordsTest)
#include "tst_platform_words.moc"
