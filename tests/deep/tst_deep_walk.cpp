// The walk of the deep areas: what is examined, skipped and reported as a
// lead, how areas that lie inside one another are counted, stopping, and
// directory descriptors on deep trees.
#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "DeepEngineFixture.h"
#include "DeepWalk.h"
#include "FileServices.h"
#include "Paths.h"
#include "ScriptedDirectoryAccess.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

// Exact reason text expected for a lead that qualifies by its extension. leadRules compares it
// with lead.reason.
const char* const extensionReason = "Possible installer, archive, or temporary file. Confirm whether it is needed.";
// Exact reason text expected for a lead that qualifies by size alone. Such a lead is also marked
// informational.
const char* const largeReason = "Large file worth reviewing for storage planning. Size alone is not clutter.";

// Keeps the order of the findings, so comparing its result checks the order in which the run
// reports its leads, not only which leads it reports.
std::vector<std::string> idsOf(const std::vector<DeepFinding>& findings) {
    std::vector<std::string> ids;
    for (const auto& finding : findings) ids.push_back(finding.id);
    return ids;
}

// Names in a folder in the order readdir returns them, leaving out "." and "..". stopDuringWalk
// relies on the walk meeting a folder's entries in this same order, because that order depends on
// the filesystem and cannot be written into the test.
std::vector<std::string> listingOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// An independent reading of the walk rules over std::filesystem, with a set
// of every path seen, to compare counts with on small trees.
struct ReferenceWalk {
    // Each distinct path is counted once: folders, files and links alike.
    std::int64_t examined = 0;
    // Paths that meet the lead rule. A set, so comparisons ignore the order and the count of
    // reports.
    std::set<std::string> leadIds;
};

// Areas are read in the given order, and one set of path strings spans all of them. An area that
// lies inside an earlier one therefore adds nothing. With areas A and A/sub, every entry under
// A/sub is already in the set when the second area starts.
ReferenceWalk referenceWalk(const std::vector<std::string>& areas) {
    namespace fs = std::filesystem;
    ReferenceWalk walk;
    std::set<std::string> seen;
    for (const auto& area : areas) {
        // Standardizing the root first makes paths built from differently spelled areas ("A" and
        // "A/") come out as the same strings, so the seen set can match them.
        const std::string root = paths::standardizeFolder(area);
        std::error_code error;
        // A missing area adds nothing, just as missingAreaChangesNothing expects of the walk.
        if (!fs::exists(root, error)) continue;
        // With default options, recursive_directory_iterator does not descend through symbolic
        // links to folders. A link is counted as an entry but never entered.
        for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
             it.increment(error)) {
            const std::string path = it->path().string();
            // is_directory follows links, so the is_symlink test keeps a link to a folder from
            // being treated as a folder.
            const bool isDirectory = it->is_directory(error) && !it->is_symlink(error);
            const std::string name = it->path().filename().string();
            // An .app folder is counted as one entry, but its contents are not walked. This is
            // done before the duplicate check, so a bundle met twice is still never entered.
            if (isDirectory && paths::hasExtension(name, "app")) it.disable_recursion_pending();
            // A path already seen from an earlier, enclosing area is neither counted nor tested
            // again.
            if (!seen.insert(path).second) continue;
            ++walk.examined;
            // Links and anything that is not a regular file are counted but can never be leads.
            if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
            const auto size = static_cast<std::int64_t>(it->file_size(error));
            bool byExtension = false;
            // A match against any extension in the configured list is enough.
            for (const auto& extension : macosPlaces().deep.leadExtensions)
                byExtension = byExtension || paths::hasExtension(name, extension);
            // The lead rule: at least 1,000,000 bytes, and either a lead extension or at least
            // 1,000,000,000 bytes. A 999,999-byte setup.pkg is no lead; a 1,500,000,000-byte file
            // without an extension is one.
            if (size >= 1'000'000 && (byExtension || size >= 1'000'000'000)) walk.leadIds.insert(path);
        }
    }
    return walk;
}

// Counts the entries of /proc/self/fd, which also includes "." and ".." and this listing's own
// descriptor. The number is only meaningful when compared with another count taken the same way.
int countOpenDescriptors() {
    int count = 0;
    DIR* dir = ::opendir("/proc/self/fd");
    while (::readdir(dir) != nullptr) ++count;
    ::closedir(dir);
    return count;
}

}  // namespace

class DeepWalkTest : public QObject {
    Q_OBJECT

private slots:
    // kind is "none" for no lead, "extension" for a lead by extension, and "large" for a lead by
    // size alone. Most rows sit one byte either side of the 1 MB or 1 GB bound.
    void leadRules_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("kind");
        QTest::addRow("installer just below 1 MB") << "setup.pkg" << qint64(999'999) << "none";
        QTest::addRow("installer at 1 MB") << "setup.pkg" << qint64(1'000'000) << "extension";
        QTest::addRow("movie just below 1 GB") << "movie.mov" << qint64(999'999'999) << "none";
        QTest::addRow("movie at 1 GB") << "movie.mov" << qint64(1'000'000'000) << "large";
        // Matches both rules; the extension rule decides, so the lead is neither informational nor
        // given the size reason.
        QTest::addRow("5 GB disk image is an extension lead") << "disk.iso" << qint64(5'000'000'000) << "extension";
        // Upper-case extension still matches.
        QTest::addRow("extension compared lowercased") << "Setup.DMG" << qint64(2'000'000) << "extension";
        QTest::addRow("log") << "trace.log" << qint64(1'000'000) << "extension";
        // Only the last extension counts; ".txt" is not a lead extension.
        QTest::addRow("looks like a log, other extension") << "notes.log.txt" << qint64(5'000'000) << "none";
        QTest::addRow("looks like a backup, large") << "backup_old" << qint64(1'500'000'000) << "large";
        // A name that is only a dot and letters has no extension, so ".zip" at 2 MB is not a lead.
        QTest::addRow("only a leading dot") << ".zip" << qint64(2'000'000) << "none";
        // A file inside a hidden folder is judged like any other.
        QTest::addRow("hidden folder's file") << ".cache/scratch.tmp" << qint64(1'000'000) << "extension";
    }
    // The file sits in a subfolder "box", so the walk passes through a folder before reaching it.
    void leadRules() {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, kind);
        Fixture fixture;
        const std::string path = fixture.area + "/box/" + name.toStdString();
        writeFile(path, size);
        const RunRecord run = runDeep(fixture.configuration());
        // The finish notification comes exactly once, whatever the outcome.
        QCOMPARE(run.finishCount, 1);
        QCOMPARE(run.result.skipped, 0);
        if (kind == "none") {
            QVERIFY(run.result.candidates.empty());
            return;
        }
        QCOMPARE(run.result.candidates.size(), std::size_t{1});
        const DeepFinding& lead = run.result.candidates.front();
        QCOMPARE(lead.id, path);
        QCOMPARE(lead.url, path);
        QCOMPARE(lead.bytes, size);
        QCOMPARE(lead.isPossibleRemnant, false);
        // Only leads by size alone are marked informational.
        QCOMPARE(lead.isInformational, kind == "large");
        QCOMPARE(lead.reason, std::string(kind == "large" ? largeReason : extensionReason));
    }

    // Bundles are one entry, links are examined and never followed, hidden
    // entries count like any other.
    void examinedEntries() {
        Fixture fixture;
        const std::string a = fixture.area;
        writeFile(a + "/Safari.app/Contents/Info.plist", 100);
        writeFile(a + "/Safari.app/Contents/Resources/huge.iso", 3'000'000'000);
        writeFile(a + "/big.bin", 2'000'000'000);
        // The link points at big.bin; it is counted but is no lead, even though its target is one.
        makeLink(a + "/big.bin", a + "/link-to-big");
        writeFile(a + "/bundle.zip.d/x", 1);
        // The link is made before its target exists; setup.dmg is written right after, so the link
        // is not dangling during the run.
        makeLink(a + "/.hidden/setup.dmg", a + "/link.zip");
        writeFile(a + "/.hidden/setup.dmg", 1'000'000);
        writeFile(a + "/docs/a.txt", 10);
        makeLink(a + "/docs", a + "/docs-link");
        // Safari.app, big.bin, link-to-big, bundle.zip.d, bundle.zip.d/x,
        // link.zip, .hidden, .hidden/setup.dmg, docs, docs/a.txt, docs-link
        const RunRecord run = runDeep(fixture.configuration());
        // The eleven entries listed above. Safari.app counts as one, and nothing inside it is
        // examined.
        QCOMPARE(run.result.examined, 11);
        QCOMPARE(run.result.skipped, 0);
        // huge.iso inside the bundle is never met. bundle.zip.d is a folder, and link.zip is a
        // link, so neither is a lead. The 2 GB file is reported before the 1 MB one.
        QCOMPARE(idsOf(run.result.candidates), (std::vector<std::string>{a + "/big.bin", a + "/.hidden/setup.dmg"}));
        // The walk and the reference reading must agree on the count.
        QCOMPARE(run.result.examined, referenceWalk({a}).examined);
    }

    void missingAreaChangesNothing() {
        Fixture fixture;
        writeFile(fixture.area + "/x/setup.pkg", 2'000'000);
        writeFile(fixture.area + "/y/notes.txt", 20);
        const RunRecord alone = runDeep(fixture.configuration());
        const RunRecord withMissing =
            runDeep(fixture.configuration({fixture.root + "/no-such-area", fixture.area, "/no/such/opt"}));
        QCOMPARE(withMissing.result.examined, alone.result.examined);
        QCOMPARE(withMissing.result.skipped, alone.result.skipped);
        QCOMPARE(withMissing.result.candidates, alone.result.candidates);
        QCOMPARE(withMissing.result.storageFolders, alone.result.storageFolders);
        // Ensures the baseline itself has no skips, so the equal skip counts above are not two
        // matching failures.
        QCOMPARE(alone.result.skipped, 0);
    }

    // An area that exists but is a plain file is not examined. Unlike a missing area, it counts as
    // one skip.
    void areaThatIsAFileCountsAsSkipped() {
        Fixture fixture;
        writeFile(fixture.root + "/plain", 10);
        const RunRecord run = runDeep(fixture.configuration({fixture.root + "/plain"}));
        QCOMPARE(run.result.examined, 0);
        QCOMPARE(run.result.skipped, 1);
    }

    void excludedPathsAreNeverEntered() {
        Fixture fixture;
        const std::string a = fixture.area;
        writeFile(a + "/System/Library/big.zip", 5'000'000);
        writeFile(a + "/private/var/db/cache.tmp", 5'000'000);
        // The exclusion "/private/var/db/" does not cover "dbx". Exclusions match whole path
        // components, and a trailing slash on an exclusion is accepted.
        writeFile(a + "/private/var/dbx/cache.tmp", 5'000'000);  // only a name prefix
        writeFile(a + "/private/var/log.zip", 5'000'000);
        DeepConfiguration configuration = fixture.configuration();
        configuration.excludedPaths = std::vector<std::string>{a + "/System", a + "/private/var/db/"};
        const RunRecord run = runDeep(configuration);
        // private, private/var, private/var/dbx, its file, private/var/log.zip
        QCOMPARE(run.result.examined, 5);
        QCOMPARE(run.result.skipped, 0);
        std::vector<std::string> ids = idsOf(run.result.candidates);
        // Sorted, because only membership matters here.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (std::vector<std::string>{a + "/private/var/dbx/cache.tmp", a + "/private/var/log.zip"}));
    }

    void realSystemExclusions() {
        Fixture fixture;
        // /proc and "/dev/" given directly as areas: nothing is examined and nothing counts as
        // skipped, with or without a trailing slash.
        DeepConfiguration configuration = fixture.configuration({"/proc", "/dev/"});
        const RunRecord run = runDeep(configuration);
        QCOMPARE(run.result.examined, 0);
        QCOMPARE(run.result.skipped, 0);
    }

    // Areas inside one another: a path is counted once, exactly as a set of
    // every path seen would count it.
    void overlappingAreas_data() {
        QTest::addColumn<QStringList>("areas");
        QTest::addRow("one area") << QStringList{"A"};
        QTest::addRow("same area twice") << QStringList{"A", "A/"};
        QTest::addRow("inner after outer") << QStringList{"A", "A/sub"};
        QTest::addRow("inner before outer") << QStringList{"A/sub", "A"};
        QTest::addRow("three levels") << QStringList{"A/sub/deep", "A", "A/sub"};
        // The second area is reached through sub-link, a link inside A that the walk of A counts
        // but does not follow.
        QTest::addRow("through a link") << QStringList{"A", "A/sub-link/deep"};
        // Dot segments and doubled or trailing slashes in the spelling.
        QTest::addRow("unstandardized") << QStringList{"A/./sub/..", "A//sub/"};
        QTest::addRow("disjoint") << QStringList{"A/sub", "A/other"};
    }
    void overlappingAreas() {
        QFETCH(QStringList, areas);
        Fixture fixture;
        const std::string a = fixture.root + "/A";
        writeFile(a + "/top.zip", 2'000'000);
        writeFile(a + "/sub/one.iso", 3'000'000);
        writeFile(a + "/sub/deep/two.log", 4'000'000);
        writeFile(a + "/sub/deep/small.txt", 10);
        // Inside a bundle, so this 5 MB zip is never a lead.
        writeFile(a + "/sub/Tool.app/Contents/x.zip", 5'000'000);
        writeFile(a + "/other/three.bak", 6'000'000);
        // A link to A/sub inside A: counted as one entry and not followed.
        makeLink(a + "/sub", a + "/sub-link");
        std::vector<std::string> paths;
        for (const auto& area : areas) paths.push_back(fixture.root + "/" + area.toStdString());

        const ReferenceWalk expected = referenceWalk(paths);
        const RunRecord run = runDeep(fixture.configuration(paths));
        QCOMPARE(run.result.examined, expected.examined);
        const std::vector<std::string> ids = idsOf(run.result.candidates);
        // The set comparison checks which leads are reported; the size comparison below checks
        // that no lead is reported twice.
        QCOMPARE(std::set<std::string>(ids.begin(), ids.end()), expected.leadIds);
        QCOMPARE(ids.size(), expected.leadIds.size());
    }

    // Paths are only remembered where areas overlap.
    void seenPathsOnlyInOverlaps() {
        Fixture fixture;
        for (int i = 0; i < 50; ++i) writeFile(fixture.root + "/A/sub/f" + std::to_string(i), 1);
        for (int i = 0; i < 50; ++i) writeFile(fixture.root + "/A/other/f" + std::to_string(i), 1);
        CancellationFlag flag;
        const DeepWalkRules none;
        DeepWalkState disjoint;
        const int threads = 2;
        walkDeepAreas(PosixFileServices(), {fixture.root + "/A/sub", fixture.root + "/A/other"}, none, threads, flag,
                      disjoint, {});
        // The area roots themselves are not counted: 50 files in each area.
        QCOMPARE(disjoint.examined, 100);
        // Disjoint areas need no memory of seen paths.
        QVERIFY(disjoint.overlapSeen.empty());

        DeepWalkState nested;
        walkDeepAreas(PosixFileServices(), {fixture.root + "/A", fixture.root + "/A/sub"}, none, threads, flag, nested,
                      {});
        // A's listing gives sub and other, plus 100 files: 102. The second area, A/sub, adds
        // nothing because all its entries were already met.
        QCOMPARE(nested.examined, 102);
        QCOMPARE(nested.overlapSeen.size(), std::size_t{50});  // the contents of A/sub only
    }

    // 999 files plus the folder "many" make 1,000 entries. Reports come at 350 and 700 only; there
    // is no report at 1,000, since it is not a multiple of 350.
    void progressEvery350Entries() {
        Fixture fixture;
        for (int i = 0; i < 999; ++i) writeFile(fixture.area + "/many/f" + std::to_string(i), 1);
        DeepConfiguration configuration = fixture.configuration({fixture.area + "/"});
        const RunRecord run = runDeep(configuration);
        QCOMPARE(run.result.examined, 1000);
        QCOMPARE(run.progress.size(), std::size_t{2});
        QCOMPARE(run.progress[0].examined, 350);
        QCOMPARE(run.progress[1].examined, 700);
        // The area was given with a trailing slash but is reported standardized, without it.
        QCOMPARE(run.progress[0].area, fixture.area);
        QCOMPARE(run.progress[1].skipped, 0);
    }

    // A stop during the walk: the current entry is finished, the rest of
    // the run is skipped, and what was gathered is still handed over.
    void stopDuringWalk() {
        Fixture fixture;
        const std::string box = fixture.area + "/box";
        for (int i = 0; i < 500; ++i) writeFile(box + "/f" + std::to_string(i) + ".zip", 1'000'000 + i);
        writeFile(box + "/dupA.bin", 2'000'000);
        writeFile(box + "/dupB.bin", 2'000'000);
        // A second area that the stop keeps from being walked at all.
        writeFile(fixture.root + "/later/late.zip", 9'000'000);
        // A folder that would otherwise be a remnant lead. A cancelled run must not report it.
        makeFolder(fixture.home + "/Library/Application Support/OrphanedHelper");
        CancellationFlag flag;
        RunHooks hooks;
        hooks.onProgress = [&flag](const DeepProgress&) { flag.requestStop(); };
        const RunRecord run = runDeep(fixture.configuration({fixture.area, fixture.root + "/later"}), flag, hooks);

        QCOMPARE(run.finishCount, 1);
        QVERIFY(run.result.cancelled);
        QCOMPARE(run.result.examined, 350);
        // dupA.bin and dupB.bin would be a duplicate pair, but no verification starts after a
        // stop.
        QVERIFY(run.verificationStarts.empty());
        QVERIFY(run.result.duplicateGroups.empty());
        QCOMPARE(run.result.duplicatesChecked, 0);

        // The area's first entry is box; then the first 349 of its listing.
        std::vector<std::string> walked = listingOrder(box);
        // Entry 350 was box itself, so 349 of its listing were walked.
        walked.resize(349);
        std::vector<std::pair<std::int64_t, std::string>> expectedLeads;
        std::int64_t walkedBytes = 0;
        for (const auto& name : walked) {
            const std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(box + "/" + name));
            walkedBytes += size;
            // dupA.bin and dupB.bin are 2 MB without a lead extension, so among the walked names
            // only the zips are leads.
            if (paths::hasExtension(name, "zip")) expectedLeads.emplace_back(size, box + "/" + name);
        }
        // Largest first, then capped at 105 leads. With up to 349 zips walked, the cap applies.
        std::sort(expectedLeads.begin(), expectedLeads.end(), std::greater<>());
        expectedLeads.resize(std::min<std::size_t>(expectedLeads.size(), 105));
        std::vector<std::string> expectedIds;
        for (const auto& lead : expectedLeads) expectedIds.push_back(lead.second);
        QCOMPARE(idsOf(run.result.candidates), expectedIds);  // no remnant leads, nothing from "later"

        // box is the only folder with files walked. Its sample holds the 349 files and their total
        // size.
        QCOMPARE(run.result.storageFolders.size(), std::size_t{1});
        QCOMPARE(run.result.storageFolders[0].id, box);
        QCOMPARE(run.result.storageFolders[0].sampledFiles, 349);
        QCOMPARE(run.result.storageFolders[0].logicalBytes, walkedBytes);
    }

    // A stop already requested before the run still yields one finish notification, marked
    // cancelled, with nothing examined.
    void stopBeforeTheRun() {
        Fixture fixture;
        writeFile(fixture.area + "/x/setup.pkg", 2'000'000);
        CancellationFlag flag;
        flag.requestStop();
        const RunRecord run = runDeep(fixture.configuration(), flag);
        QCOMPARE(run.finishCount, 1);
        QVERIFY(run.result.cancelled);
        QCOMPARE(run.result.examined, 0);
        QVERIFY(run.result.candidates.empty());
    }

    // With 10,000 matching files the 105 largest follow the remnant leads.
    void tenThousandLeads() {
        Fixture fixture;
        const std::string many = fixture.area + "/many";
        std::vector<std::int64_t> sizes;
        for (int i = 0; i < 10'000; ++i) {
            // (i * 7919) % 10000 takes each value from 0 to 9,999 once, because 7919 is odd and
            // not a multiple of 5. The sizes are therefore distinct, from 1,000,000 to 1,129,987.
            // For example, i = 1 gives 1,102,947. The product stays below 79,200,000, so it fits
            // an int.
            const std::int64_t size = 1'000'000 + static_cast<std::int64_t>((i * 7919) % 10'000) * 13;
            sizes.push_back(size);
            // Odd i gets .zip and even i gets .log; every file is at least 1 MB, so all 10,000 are
            // leads by extension.
            writeFile(many + "/f" + std::to_string(i) + (i % 2 ? ".zip" : ".log"), size);
        }
        const std::string support = fixture.home + "/Library/Application Support/";
        // Remnant folders under home, outside the area, so they are not among the 10,001 examined
        // entries.
        for (const char* name : {"Zeta Tool", "alpha-helper", "Beta Studio"}) makeFolder(support + name);
        const RunRecord run = runDeep(fixture.configuration());

        // 10,000 files plus the folder "many".
        QCOMPARE(run.result.examined, 10'001);
        QCOMPARE(run.result.candidates.size(), std::size_t{108});
        // The three remnant leads come first, ordered by character code: both capitalised names
        // before "alpha-helper".
        QCOMPARE(run.result.candidates[0].url, support + "Beta Studio");
        QCOMPARE(run.result.candidates[1].url, support + "Zeta Tool");
        QCOMPARE(run.result.candidates[2].url, support + "alpha-helper");
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        // Then the 105 largest file leads, in descending size.
        for (std::size_t i = 0; i < 105; ++i) {
            QCOMPARE(run.result.candidates[3 + i].bytes, sizes[i]);
            QVERIFY(!run.result.candidates[3 + i].isPossibleRemnant);
        }
    }

    // The walk goes through the file services, so any of its steps can fail:
    // each failure counts once in `skipped`, what was read is kept, and the
    // walk goes on.
    void failingStepsAreSkipped_data() {
        using Step = fixture::ScriptedDirectoryAccess::Step;
        // The step enum is stored as an int, so the data column can hold it.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::int64_t>("examined");
        QTest::addColumn<QStringList>("leads");
        // The tree is box, box/one.zip, box/two.zip, later, later/after.zip and later/x: six
        // entries. If box cannot be opened, box is counted but its two files are not, which gives
        // 4.
        QTest::addRow("a folder cannot be opened")
            << int(Step::openSubfolder) << "box" << std::int64_t(4) << QStringList{"after.zip"};
        // One entry of box is read before its listing fails, which gives 5. That entry's lead is
        // kept, but which of the two it is depends on listing order.
        QTest::addRow("a listing fails part way")
            << int(Step::readListing) << "box" << std::int64_t(5) << QStringList{"after.zip", "?"};
        // two.zip is still counted as examined, but without its status it cannot be a lead.
        QTest::addRow("a file's status cannot be read")
            << int(Step::statusAt) << "two.zip" << std::int64_t(6) << QStringList{"after.zip", "one.zip"};
    }
    void failingStepsAreSkipped() {
        QFETCH(int, step);
        QFETCH(QString, name);
        QFETCH(std::int64_t, examined);
        QFETCH(QStringList, leads);
        Fixture fixture;
        writeFile(fixture.area + "/box/one.zip", 2'000'000);
        writeFile(fixture.area + "/box/two.zip", 3'000'000);
        writeFile(fixture.area + "/later/after.zip", 4'000'000);
        writeFile(fixture.area + "/later/x", 1);
        auto files = std::make_shared<fixture::ScriptedStepFiles>();
        files->steps.failing = fixture::ScriptedDirectoryAccess::Step(step);
        files->steps.name = name.toStdString();
        // Lets one entry through before a failing listing stops.
        files->steps.entriesBeforeFailure = 1;
        DeepConfiguration configuration = fixture.configuration();
        configuration.files = files;
        const RunRecord run = runDeep(configuration);
        QCOMPARE(run.result.examined, examined);
        // Each failure counts exactly once.
        QCOMPARE(run.result.skipped, 1);
        QStringList got;
        for (const auto& lead : run.result.candidates)
            got << QString::fromStdString(lead.url.substr(lead.url.rfind('/') + 1));
        if (leads.contains("?")) {
            // The one entry read before the failure, whichever it was.
            QCOMPARE(got.size(), 2);
            // after.zip is the largest lead at 4 MB, so it comes first.
            QCOMPARE(got[0], QString("after.zip"));
        } else {
            QCOMPARE(got, leads);
        }
    }

    // Deeper than the descriptor bound: shallower levels are closed and
    // reopened, and every entry is still met exactly once.
    void deepTreeWithinDescriptorBound() {
        Fixture fixture;
        std::string level = fixture.area;
        // 150 levels, far more than the 64 descriptors the child is allowed below.
        const int depth = 150;
        for (int i = 0; i < depth; ++i) {
            // At each level, file0.log is 1 MB and a lead. The 150 such leads are capped at 105.
            for (int f = 0; f < 3; ++f) writeFile(level + "/file" + std::to_string(f) + ".log", f == 0 ? 1'000'000 : 5);
            writeFile(level + "/side/x", 1);
            level += "/d";
        }
        // The innermost d is created empty, so each of the 150 levels contributes exactly one d.
        makeFolder(level);
        // per level: d, 3 files, side, side/x
        const std::int64_t expected = depth * 6;
        const int before = countOpenDescriptors();
        // The lowered descriptor limit applies only in the child, so the rest of the test keeps
        // its normal limit. The child's findings come back as text.
        const std::string out = inChild([&] {
            // Soft and hard limits are both 64.
            rlimit limit{64, 64};
            ::setrlimit(RLIMIT_NOFILE, &limit);
            const RunRecord run = runDeep(fixture.configuration());
            return std::to_string(run.result.examined) + " " + std::to_string(run.result.skipped) + " " +
                   std::to_string(run.result.candidates.size());
        });
        QCOMPARE(QString::fromStdString(out), QStringLiteral("%1 0 105").arg(expected));
        // A second run in this process shows the same count, and the descriptor count afterwards
        // shows that the run left none open.
        const RunRecord run = runDeep(fixture.configuration());
        QCOMPARE(run.result.examined, expected);
        QCOMPARE(countOpenDescriptors(), before);
    }

    // A folder whose listing takes many reads is listed to its end.
    void largeFolderListing() {
        Fixture fixture;
        // Names of over 200 characters make the listing of 2,001 entries span many directory
        // reads.
        const std::string longName(200, 'n');
        for (int i = 0; i < 2000; ++i) writeFile(fixture.area + "/wide/" + longName + std::to_string(i), 1);
        writeFile(fixture.area + "/wide/" + longName + ".zip", 1'000'000);
        const RunRecord run = runDeep(fixture.configuration());
        // The folder "wide" plus its 2,001 files.
        QCOMPARE(run.result.examined, 2002);
        QCOMPARE(run.result.candidates.size(), std::size_t{1});
        // All 2,001 files of "wide" are sampled for its storage entry.
        QCOMPARE(run.result.storageFolders[0].sampledFiles, 2001);
    }

    // Unreadable entries, walked as an unprivileged user: a folder that
    // cannot be opened counts once, entries whose status cannot be read
    // count once each, and the walk goes on.
    void unreadableEntriesAsUnprivilegedUser() {
        Fixture fixture;
        const std::string a = fixture.area;
        writeFile(a + "/locked/inside.zip", 5'000'000);
        writeFile(a + "/listonly/one.zip", 5'000'000);
        writeFile(a + "/listonly/two.zip", 5'000'000);
        writeFile(a + "/open/visible.zip", 5'000'000);
        // "locked" has no permissions and cannot be opened. "listonly" can be listed but, lacking
        // execute permission, its entries' status cannot be read.
        QCOMPARE(::chmod((a + "/locked").c_str(), 0), 0);
        QCOMPARE(::chmod((a + "/listonly").c_str(), 0444), 0);
        const std::string out = inChild([&] {
            // As root, permission bits would not stop the walk: drop to nobody.
            if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
                return std::string("could not drop privileges");
            const RunRecord run = runDeep(fixture.configuration());
            std::string text = std::to_string(run.result.examined) + " " + std::to_string(run.result.skipped);
            for (const auto& lead : run.result.candidates) text += " " + lead.url.substr(lead.url.rfind('/') + 1);
            return text;
        });
        ::chmod((a + "/locked").c_str(), 0755);
        ::chmod((a + "/listonly").c_str(), 0755);
        // locked, listonly, its two files, open, visible.zip
        QCOMPARE(QString::fromStdString(out), QStringLiteral("6 3 visible.zip"));
    }
};

DEEP_ENGINE_TEST_MAIN(DeepWalkTest)
#include "tst_deep_walk.moc"
