// The deep screen's counted texts, its four situations driven by a store in
// each state, and the report lists built from a finished store.
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "DeepReport.h"
#include "DeepReportTexts.h"
#include "DeepScreenState.h"
#include "DeepTexts.h"
#include "ProgressAnnouncement.h"
#include "ScriptedRun.h"

using namespace dustwane;
using namespace dustwane::testing;

// Lets a list of findings be a column of data-driven rows.
Q_DECLARE_METATYPE(std::vector<dustwane::DeepFinding>)

namespace {

// A row's field as QML reads it: the role of that name.
QVariant field(const QAbstractItemModel* model, int row, const QByteArray& name) {
    // Looks up the role number by its name in roleNames(), with -1 when absent. A misspelled name
    // then yields an invalid QVariant that fails the comparison, instead of reading some other
    // role.
    const int role = model->roleNames().key(name, -1);
    return role < 0 ? QVariant() : model->data(model->index(row, 0), role);
}

}  // namespace

class DeepTextsTest : public QObject {
    Q_OBJECT

private slots:
    // US English grouping (commas) is what most expected texts assume;
    // groupedCountsFollowTheLocale changes the locale and sets it back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void countedTexts_data();
    void countedTexts();
    void groupedCountsFollowTheLocale();
    void groupSummaries_data();
    void groupSummaries();
    void leadTexts_data();
    void leadTexts();
    void namesOfPathsThatAreNotUtf8();

    void situations_data();
    void situations();
    void reportOfAFinishedRun();
    void emptyReport();
    void barsMeasureAgainstTheLargestOfTheirList();
    void newRunClearsTheReportAtOnce();
    void progressIsAnnouncedPolitely();
};

void DeepTextsTest::countedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Entry counts, verification tallies and counted files are grouped by the locale; the totals
    // of duplicate groups and of checked files are printed plain, as in "1234".
    QTest::addRow("counts, grouped") << deeptexts::countsLine(1234567, 0)
                                     << "1,234,567 entries examined · 0 inaccessible or unreadable";
    QTest::addRow("counts, both grouped")
        << deeptexts::countsLine(12345, 1001) << "12,345 entries examined · 1,001 inaccessible or unreadable";
    // The text is formatted from the numbers as they are given, even when the checked count
    // exceeds the total.
    QTest::addRow("verification, grouped") << deeptexts::verificationLine(1234, 300)
                                           << "Content verification: 1,234 of up to 300 matching-size files checked";
    QTest::addRow("no folders") << deeptexts::foldersSummary(0)
                                << "Top 0 folders by readable file sizes · information only";
    QTest::addRow("twenty folders") << deeptexts::foldersSummary(20)
                                    << "Top 20 folders by readable file sizes · information only";
    QTest::addRow("files counted, grouped")
        << deeptexts::folderCountedLine(1234567)
        << "1,234,567 readable files counted. Subfolder values below are part of this total—not "
           "additional space.";
    QTest::addRow("no groups") << deeptexts::duplicatesSummary(0)
                               << "0 matching groups · content verified · investigation only";
    QTest::addRow("groups, plain") << deeptexts::duplicatesSummary(1234)
                                   << "1234 matching groups · content verified · investigation only";
    QTest::addRow("checked, plain")
        << deeptexts::duplicatesCheckedLine(1234)
        << "1234 files content-checked this dive. Verification is limited to 300 files between 1 "
           "MB and 2 GB, prioritizing size matches; other duplicates may remain undiscovered.";
    // Redundant bytes are all copies but one: (3 − 1) × 1,000,000 = 2,000,000, shown as "2 MB".
    QTest::addRow("three copies of 1,000,000 bytes")
        << deeptexts::duplicateGroupTitle(3, 1'000'000) << "3 matching copies · up to 2 MB potentially redundant";
    // With one copy, (1 − 1) × 5,000,000 = 0, shown as "Zero KB"; the count is still printed as "1
    // matching copies".
    QTest::addRow("a single file spares nothing")
        << deeptexts::duplicateGroupTitle(1, 5'000'000) << "1 matching copies · up to Zero KB potentially redundant";
    // statusTitle takes (running, recalled): running wins, then recalled, else complete.
    QTest::addRow("running title") << deeptexts::statusTitle(true, false) << "Mr. Quimbles is exploring below decks…";
    QTest::addRow("complete title") << deeptexts::statusTitle(false, false) << "The dive is complete";
    QTest::addRow("recalled title") << deeptexts::statusTitle(false, true) << "Dive recalled";
}

void DeepTextsTest::countedTexts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void DeepTextsTest::groupedCountsFollowTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Under the German locale the group separator is a dot.
    QCOMPARE(deeptexts::countsLine(1234567, 2000), "1.234.567 entries examined · 2.000 inaccessible or unreadable");
    // Plain counts never group.
    QCOMPARE(deeptexts::duplicatesSummary(1234), "1234 matching groups · content verified · investigation only");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Computed in 64 bits: (4 − 1) × 4,000,000,000 = 12,000,000,000, well beyond 32 bits.
    QCOMPARE(deeptexts::potentialRedundancy(4'000'000'000LL, 4), 12'000'000'000LL);
    // Zero copies give zero redundancy, not a negative number.
    QCOMPARE(deeptexts::potentialRedundancy(1'000, 0), 0);
}

void DeepTextsTest::groupSummaries_data() {
    QTest::addColumn<std::vector<DeepFinding>>("candidates");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("summaries");
    // The upper-case ".DMG" still counts as an installer; 3,000,000 + 1,500,000 bytes gives "4.5
    // MB", and both findings count as needing careful review.
    QTest::addRow("installers all need careful review")
        << std::vector<DeepFinding>{fileLead("/h/Setup.DMG", 3'000'000), fileLead("/h/backup.bak", 1'500'000)}
        << QStringList{"Installers, archives and possible backups"}
        << QStringList{"2 findings · 4.5 MB · 2 require careful review"};
    // The trailing true on the movie makes it a large-file lead. In these rows the group with the
    // larger total comes first, and remnant groups last.
    QTest::addRow("logs and large files need none")
        << std::vector<DeepFinding>{fileLead("/h/trace.log", 2'000'000), fileLead("/h/movie.mov", 3'000'000'000, true)}
        << QStringList{"Large files · Information only", "Logs and temporary-looking files"}
        << QStringList{"1 findings · 3 GB · 0 require careful review", "1 findings · 2 MB · 0 require careful review"};
    // A .log file under Application Support is a remnant, not a log; remnant summaries count
    // "possible remnants" and give no size.
    QTest::addRow("remnants show no size and come last")
        << std::vector<DeepFinding>{remnantLead("/h/Library/Application Support/Gone"),
                                    remnantLead("/h/Library/Application Support/Tool.log"),
                                    fileLead("/h/a.zip", 1'000'000)}
        << QStringList{"Installers, archives and possible backups", "Application support · Unmatched names"}
        << QStringList{"1 findings · 1 MB · 1 require careful review",
                       "2 possible remnants · sizes not assessed · review in Finder"};
    // A total beyond the largest value stops there instead of turning negative.
    const qint64 fourEiB = qint64(4) << 60;
    QTest::addRow("sizes beyond the largest value")
        << std::vector<DeepFinding>{fileLead("/h/a.tmp", fourEiB), fileLead("/h/b.tmp", fourEiB),
                                    fileLead("/h/c.tmp", fourEiB), fileLead("/h/setup.dmg", 2'000'000)}
        << QStringList{"Logs and temporary-looking files", "Installers, archives and possible backups"}
        << QStringList{"3 findings · 9.22 EB · 0 require careful review",
                       "1 findings · 2 MB · 1 require careful review"};
}

void DeepTextsTest::groupSummaries() {
    QFETCH(std::vector<DeepFinding>, candidates);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, summaries);
    QStringList gotTitles, gotSummaries;
    // Titles come from the shared texts and summaries from the deep texts, both worded for the
    // Mac.
    for (const auto& group : groupFindings(candidates)) {
        gotTitles << dustwane::texts::leadGroupTitle(group.kind, macosPlaces().words);
        gotSummaries << deeptexts::leadGroupSummary(group, macosPlaces().words);
    }
    QCOMPARE(gotTitles, titles);
    QCOMPARE(gotSummaries, summaries);
}

void DeepTextsTest::leadTexts_data() {
    QTest::addColumn<DeepFinding>("finding");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("caution");
    QTest::addColumn<QString>("beforeRemoval");
    const QString careful =
        "Removing it may discard an installer, an archive, or a backup that cannot easily be recreated.";
    QTest::addRow("remnant") << remnantLead("/h/Library/Application Support/Tool.log") << "Size not assessed"
                             << "Review carefully"
                             << "A mismatch with installed app names is not proof of abandonment. This folder "
                                "might contain current settings, licensed data, documents, shared services, or "
                                "information for an app stored elsewhere. Inspect in Finder; never remove it on "
                                "this evidence alone.";
    // Sizes use decimal units: 1,500,000 bytes is "1.5 MB". Installers and backups share the same
    // warning.
    QTest::addRow("installer") << fileLead("/h/Setup.DMG", 1'500'000) << "1.5 MB"
                               << "Review carefully" << careful;
    QTest::addRow("backup") << fileLead("/h/backup.bak", 1'000'000) << "1 MB"
                            << "Review carefully" << careful;
    // The trailing true marks a large file, which is information only and has no removal caution.
    QTest::addRow("large file") << fileLead("/h/movie.mov", 3'000'000'000, true) << "3 GB"
                                << "Information only"
                                << "For storage awareness only. Keep unless you independently establish that it "
                                   "is unneeded.";
    QTest::addRow("log") << fileLead("/h/trace.log", 2'000'000) << "2 MB"
                         << "Possibly disposable"
                         << "The generating application could still need it. Confirm its purpose before "
                            "considering removal.";
}

void DeepTextsTest::leadTexts() {
    QFETCH(DeepFinding, finding);
    QFETCH(QString, size);
    QFETCH(QString, caution);
    QFETCH(QString, beforeRemoval);
    QCOMPARE(deeptexts::leadSizeText(finding), size);
    QCOMPARE(deeptexts::cautionText(finding), caution);
    QCOMPARE(deeptexts::beforeRemovalText(finding, macosPlaces().words), beforeRemoval);
}

void DeepTextsTest::namesOfPathsThatAreNotUtf8() {
    // Bytes that are not valid UTF-8 in both the folder and the file name.
    const std::string path = "/h/caf\xe9/r\xe9sum\xe9.zip";
    // Only the last component is shown, decoded as UTF-8, so the bad bytes become replacement
    // characters.
    QCOMPARE(deeptexts::displayName(path), QString::fromUtf8("r\xe9sum\xe9.zip"));
    QVERIFY(deeptexts::displayName(path).contains(QChar::ReplacementCharacter));
    // A trailing slash is dropped before the last component is taken; the root alone stays "/".
    QCOMPARE(deeptexts::displayName("/h/Folder/"), "Folder");
    QCOMPARE(deeptexts::displayName("/"), "/");
}

namespace {

// What DeepScreenState should report in one situation: the enabled and visible flags, the status
// icon symbol and the title.
struct Situation {
    bool beginEnabled, callBackVisible, clearEnabled, progressVisible, reportVisible, verificationVisible,
        footstepsVisible;
    QString icon, title;
};

// Puts the store in the scripted state and waits until it shows.
void drive(DeepInspectionStore& store, const ScriptedRun& script, bool recall) {
    // A held script does not finish by itself. The test waits until its progress, and its phase
    // total if any, has reached the store, then either recalls it or returns with it still
    // running. Every other script is waited on until it finishes.
    store.start();
    if (script.holdUntilStopped) {
        QTRY_COMPARE(store.examined(), script.progress.examined);
        if (script.phaseTotal > 0) QTRY_COMPARE(store.duplicatePhaseTotal(), script.phaseTotal);
        if (recall)
            store.cancel();
        else
            return;
    }
    QTRY_VERIFY(store.finished());
}

}  // namespace

Q_DECLARE_METATYPE(Situation)

void DeepTextsTest::situations_data() {
    QTest::addColumn<int>("state");  // 0 idle, 1 running, 2 verifying, 3 finished, 4 recalled, 5 cleared
    QTest::addColumn<Situation>("expected");
    const QString walking = "figure.walk.motion", seal = "checkmark.seal";
    // Before any run the title already reads complete, with the seal icon.
    QTest::addRow("idle") << 0
                          << Situation{true, false, false, false, false, false, false, seal, "The dive is complete"};
    QTest::addRow("running") << 1 << Situation{false, true,    false,
                                               true,  false,   false,
                                               true,  walking, "Mr. Quimbles is exploring below decks…"};
    QTest::addRow("running, verifying") << 2 << Situation{false, true,    false,
                                                          true,  false,   true,
                                                          true,  walking, "Mr. Quimbles is exploring below decks…"};
    QTest::addRow("finished") << 3
                              << Situation{true, false, true, true, true, false, false, seal, "The dive is complete"};
    QTest::addRow("recalled") << 4 << Situation{true, false, true, true, true, false, false, seal, "Dive recalled"};
    QTest::addRow("cleared") << 5
                             << Situation{true, false, false, false, false, false, false, seal, "The dive is complete"};
}

void DeepTextsTest::situations() {
    QFETCH(int, state);
    QFETCH(Situation, expected);
    ScriptedRun script;
    script.progress = {12345, 7, "/fixture/home"};
    // Running, verifying and recalled need the run to stay under way until stopped; finished and
    // cleared let it end.
    script.holdUntilStopped = state == 1 || state == 2 || state == 4;
    // Finished runs reach the verification phase too: its line still goes away.
    script.phaseTotal = state == 1 ? 0 : 300;
    script.checked = 120;
    script.result.examined = 1234567;
    // An empty configuration is enough, since the scripted function stands in for the inspection.
    DeepInspectionStore store(DeepConfiguration{}, script.function());
    // A run left under way by a failed check still ends with the test.
    const auto stopRun = qScopeGuard([&store] { store.cancel(); });
    DeepScreenState screen(&store);
    // Counts the screen's change notifications; every driven state must produce at least one.
    QSignalSpy changes(&screen, &DeepScreenState::changed);
    if (state > 0) drive(store, script, state == 4);
    if (state == 5) store.clearReport();
    if (state > 0) QVERIFY(changes.count() > 0);

    QCOMPARE(screen.beginEnabled(), expected.beginEnabled);
    QCOMPARE(screen.callBackVisible(), expected.callBackVisible);
    QCOMPARE(screen.clearEnabled(), expected.clearEnabled);
    QCOMPARE(screen.progressVisible(), expected.progressVisible);
    QCOMPARE(screen.reportVisible(), expected.reportVisible);
    QCOMPARE(screen.verificationVisible(), expected.verificationVisible);
    QCOMPARE(screen.footstepsVisible(), expected.footstepsVisible);
    QCOMPARE(screen.statusIcon(), expected.icon);
    QCOMPARE(screen.statusTitle(), expected.title);
    if (state == 1 || state == 2) {
        QCOMPARE(screen.countsText(), "12,345 entries examined · 7 inaccessible or unreadable");
        // Once verification has begun, the area line gives the phase instead of the path.
        QCOMPARE(screen.currentArea(), state == 1 ? "/fixture/home" : "Verifying file contents — exact matches only");
    }
    if (state == 2)
        QCOMPARE(screen.verificationText(), "Content verification: 120 of up to 300 matching-size files checked");
    if (state == 3) QCOMPARE(screen.countsText(), "1,234,567 entries examined · 0 inaccessible or unreadable");
    if (state == 0 || state == 5) QCOMPARE(screen.currentArea(), "Awaiting instructions");

    // A run left under way is recalled so that it ends with the test.
    if (store.running()) {
        // The running and verifying rows leave the run under way; recalling it also checks that
        // the title turns to "Dive recalled".
        screen.callBack();
        QTRY_VERIFY(!store.running());
        QCOMPARE(screen.statusTitle(), "Dive recalled");
    }
}

void DeepTextsTest::reportOfAFinishedRun() {
    ScriptedRun script;
    // A path that is not valid UTF-8.
    const std::string odd = "/fixture/caf\xe9.zip";
    script.result.candidates = {remnantLead("/fixture/Library/Application Support/Gone"),
                                fileLead("/fixture/trace.log", 2'000'000), fileLead(odd, 5'000'000),
                                fileLead("/fixture/Setup.dmg", 9'000'000)};
    // Despite the name, three copies of 1,000,000 bytes each.
    DeepDuplicateGroup pair;
    pair.id = "1000000:ab";
    pair.files = {"/fixture/a/copy.bin", "/fixture/b/copy.bin", "/fixture/c/copy.bin"};
    pair.bytesPerFile = 1'000'000;
    script.result.duplicateGroups = {pair};
    DeepStorageFolder folder;
    folder.id = folder.url = "/fixture/Projects";
    folder.logicalBytes = 42'000'000;
    folder.sampledFiles = 1234;
    folder.children = {{"/fixture/Projects/big", "/fixture/Projects/big", 40'000'000},
                       {"/fixture/Projects/small", "/fixture/Projects/small", 2'000'000}};
    script.result.storageFolders = {folder};
    script.result.duplicatesChecked = 3;

    DeepInspectionStore store(DeepConfiguration{}, script.function());
    PlatformWords words(macosPlaces().words);
    DeepReport report(&store, &words);
    drive(store, script, false);

    QVERIFY(!report.isEmpty());
    QCOMPARE(report.foldersSummary(), "Top 1 folders by readable file sizes · information only");
    QCOMPARE(report.duplicatesSummary(), "1 matching groups · content verified · investigation only");
    QVERIFY(report.duplicatesCheckedText().startsWith("3 files content-checked this dive."));

    auto* folders = report.folders();
    QCOMPARE(folders->count(), 1);
    QCOMPARE(field(folders, 0, "name"), "Projects");
    QCOMPARE(field(folders, 0, "sizeText"), "42 MB");
    // Only the grouped count at the start of the counted line is fixed here.
    QCOMPARE(field(folders, 0, "countedText").toString().left(28), "1,234 readable files counted");
    const auto children = field(folders, 0, "childEntries").toList();
    QCOMPARE(children.size(), 2);
    // Children keep the order given: big first, then small; each also carries its raw path bytes.
    QCOMPARE(children[1].toMap()["name"], "small");
    QCOMPARE(children[1].toMap()["pathBytes"].toByteArray(), "/fixture/Projects/small");

    auto* duplicates = report.duplicates();
    QCOMPARE(duplicates->count(), 1);
    // (3 − 1) × 1,000,000 = 2,000,000 redundant bytes, "2 MB".
    QCOMPARE(field(duplicates, 0, "title"), "3 matching copies · up to 2 MB potentially redundant");
    QCOMPARE(field(duplicates, 0, "files").toList().size(), 3);

    auto* groups = report.leadGroups();
    QCOMPARE(groups->count(), 3);
    QCOMPARE(field(groups, 0, "title"), "Installers, archives and possible backups");
    // The odd .zip of 5,000,000 and Setup.dmg of 9,000,000 make 14,000,000 bytes, "14 MB"; the log
    // group lies between this group and the remnants.
    QCOMPARE(field(groups, 0, "summary"), "2 findings · 14 MB · 2 require careful review");
    QCOMPARE(field(groups, 2, "summary"), "1 possible remnants · sizes not assessed · review in Finder");
    auto* installers = qobject_cast<RowsModel*>(field(groups, 0, "leads").value<QObject*>());
    QVERIFY(installers);
    QCOMPARE(installers->count(), 2);
    // The 9 MB installer comes before the 5 MB archive.
    QCOMPARE(field(installers, 0, "name"), "Setup.dmg");
    QCOMPARE(field(installers, 0, "cautionIsWarning"), true);
    // The raw bytes survive for revealing, whatever the display text shows.
    QCOMPARE(field(installers, 1, "pathBytes").toByteArray(), QByteArray::fromStdString(odd));
    QVERIFY(field(installers, 1, "pathText").toString().contains(QChar::ReplacementCharacter));
    auto* remnants = qobject_cast<RowsModel*>(field(groups, 2, "leads").value<QObject*>());
    QCOMPARE(field(remnants, 0, "sizeText"), "Size not assessed");
    // A remnant row shows no size, and its finding text begins with the failed name match.
    QCOMPARE(field(remnants, 0, "whatIFound").toString().left(30), "No name match was found among ");
}

// Each folder's bar is its size beside the largest folder's; each duplicate
// group's is its redundant size beside the largest group's.
void DeepTextsTest::barsMeasureAgainstTheLargestOfTheirList() {
    ScriptedRun script;
    for (const auto& [name, bytes] : {std::pair{"big", 40'000'000}, {"half", 20'000'000}, {"empty", 0}}) {
        DeepStorageFolder folder;
        folder.id = folder.url = std::string("/fixture/") + name;
        folder.logicalBytes = bytes;
        script.result.storageFolders.push_back(folder);
    }
    // Builds a group of `copies` files of bytesPerFile each; its id is only the size.
    const auto group = [](int copies, std::int64_t bytesPerFile) {
        DeepDuplicateGroup duplicates;
        duplicates.id = std::to_string(bytesPerFile);
        for (int i = 0; i < copies; ++i) duplicates.files.push_back("/fixture/copy" + std::to_string(i));
        duplicates.bytesPerFile = bytesPerFile;
        return duplicates;
    };
    // Redundant: 2 × 1 MB, 1 × 8 MB, 3 × 1 MB.
    script.result.duplicateGroups = {group(3, 1'000'000), group(2, 8'000'000), group(4, 1'000'000)};

    DeepInspectionStore store(DeepConfiguration{}, script.function());
    DeepReport report(&store, nullptr);
    drive(store, script, false);

    // Folder share is the folder's bytes over the largest folder's: 40/40 = 1.0, 20/40 = 0.5, 0/40
    // = 0.
    QCOMPARE(field(report.folders(), 0, "share").toDouble(), 1.0);
    QCOMPARE(field(report.folders(), 1, "share").toDouble(), 0.5);
    QCOMPARE(field(report.folders(), 2, "share").toDouble(), 0.0);
    // Against the largest redundancy of 8 MB: 2/8 = 0.25, 8/8 = 1.0, 3/8 = 0.375.
    QCOMPARE(field(report.duplicates(), 0, "share").toDouble(), 0.25);
    QCOMPARE(field(report.duplicates(), 1, "share").toDouble(), 1.0);
    QCOMPARE(field(report.duplicates(), 2, "share").toDouble(), 0.375);

    QCOMPARE(DeepReport::shareOfLargest(5, 0), 0.0);  // nothing to measure against
    // A negative size gives 0, not a negative bar.
    QCOMPARE(DeepReport::shareOfLargest(-5, 10), 0.0);
}

void DeepTextsTest::emptyReport() {
    // The default script finishes at once with nothing found, so every list is empty and both
    // summaries count 0.
    DeepInspectionStore store(DeepConfiguration{}, ScriptedRun{}.function());
    DeepReport report(&store, nullptr);
    drive(store, ScriptedRun{}, false);
    QVERIFY(report.isEmpty());
    QCOMPARE(report.foldersSummary(), "Top 0 folders by readable file sizes · information only");
    QCOMPARE(report.duplicatesSummary(), "0 matching groups · content verified · investigation only");
    QCOMPARE(report.leadGroups()->count(), 0);
}

void DeepTextsTest::newRunClearsTheReportAtOnce() {
    ScriptedRun script;
    script.result.candidates = {fileLead("/fixture/a.zip", 2'000'000)};
    DeepInspectionStore store(DeepConfiguration{}, script.function());
    PlatformWords words(macosPlaces().words);
    DeepReport report(&store, &words);
    drive(store, script, false);
    QCOMPARE(report.leadGroups()->count(), 1);
    // Starting a new run empties the report right away, before that run has finished; the same
    // result then fills it again.
    store.start();
    QCOMPARE(report.leadGroups()->count(), 0);
    QVERIFY(report.isEmpty());
    QTRY_VERIFY(store.finished());
    QCOMPARE(report.leadGroups()->count(), 1);
}

// Only a core application: these tests read models and view-model states without any window.
QTEST_GUILESS_MAIN(DeepTextsTest)
#include "tst_deep_texts.moc"

// A screen reader hears the start, the verification phase and the end at
// once, the running tally only when the interval has passed and only when it
// changed, and nothing more once the run has ended.
void DeepTextsTest::progressIsAnnouncedPolitely() {
    ScriptedRun script;
    script.progress = {12345, 7, "/fixture/home"};
    script.holdUntilStopped = true;
    script.phaseTotal = 300;
    script.checked = 120;
    DeepInspectionStore store(DeepConfiguration{}, script.function());
    const auto stopRun = qScopeGuard([&store] { store.cancel(); });
    DeepScreenState screen(&store);
    ProgressAnnouncement announcement;
    // A minute-long interval, so that no running tally can be told during the first checks.
    announcement.setInterval(60'000);
    announcement.setScreenState(&screen);
    // Counts every text change, so that the end can check that each one was heard.
    QSignalSpy told(&announcement, &ProgressAnnouncement::textChanged);
    QVERIFY(announcement.text().isEmpty());

    QStringList heard;
    connect(&announcement, &ProgressAnnouncement::textChanged, [&] { heard << announcement.text(); });
    drive(store, script, false);
    // The phase is told as it begins, whatever it has checked by then.
    QTRY_VERIFY(heard.value(heard.size() - 1).startsWith(QStringLiteral("Content verification: ")));
    // So far only two things have been told: the start, and the verification phase as it began.
    QCOMPARE(heard.size(), 2);
    QCOMPARE(heard.first(), QStringLiteral("Mr. Quimbles is exploring below decks…"));
    const QString verifying = QStringLiteral("Content verification: 120 of up to 300 matching-size files checked");
    // The tally waits for its interval.
    const qsizetype before = heard.size();
    QTest::qWait(100);
    QCOMPARE(heard.size(), before);
    // Shortening the interval lets the tally through: the counts, then " · ", then the
    // verification line.
    announcement.setInterval(20);
    QTRY_COMPARE(heard.value(heard.size() - 1),
                 QStringLiteral("12,345 entries examined · 7 inaccessible or unreadable · ") + verifying);
    QTest::qWait(100);  // unchanged: told once
    // The tally has not changed since it was told, so it is told only once.
    QCOMPARE(heard.count(heard.constLast()), 1);

    screen.callBack();
    QTRY_VERIFY(!store.running());
    QTRY_VERIFY2(heard.constLast().startsWith(QStringLiteral("Dive recalled · ")), qPrintable(heard.join(" / ")));
    const qsizetype atTheEnd = heard.size();
    QTest::qWait(100);
    QCOMPARE(heard.size(), atTheEnd);
    // Every text change reached the listener, and none came after the end.
    QCOMPARE(told.size(), heard.size());
}
