// The deep inspection records: what the screens compute from a lead, the
// grouping of leads, and the stop flag.
#include <QtTest>

#include <atomic>
#include <limits>
#include <thread>

#include "DeepModel.h"

using namespace dustwane;

// Checks the pure parts of the deep inspection model: how a lead's kind, caution and group come
// from its path, size and two flags under the Mac or Linux place words, how carefulReviewCount and
// groupFindings summarize a list of leads, and how a CancellationFlag behaves across threads.
// Three helpers build leads of the three shapes used here, which differ in reason text and flags.
// Data-driven rows feed one comparison slot. The Q_DECLARE_METATYPE lines let QTest columns and
// QFETCH carry these model types.
Q_DECLARE_METATYPE(dustwane::DeepFinding)
Q_DECLARE_METATYPE(dustwane::DeepFindingCaution)
Q_DECLARE_METATYPE(dustwane::DeepFindingKind)
Q_DECLARE_METATYPE(dustwane::DeepFindingGroupKind)
Q_DECLARE_METATYPE(std::vector<std::int64_t>)

namespace {

const std::string extensionReason = "Possible installer, archive, or temporary file. Confirm whether it is needed.";
const std::string largeReason = "Large file worth reviewing for storage planning. Size alone is not clutter.";
const std::string remnantReason =
    "No name match was found among app bundles in /Applications or ~/Applications. This is only a clue: "
    "the app may be installed elsewhere, renamed, part of another product, or already removed. Folder "
    "contents were not assessed for safe deletion.";

using K = DeepFindingKind;
using G = DeepFindingGroupKind;

// An extension lead has both flags false and an id equal to its path. The rows below expect it to
// be reviewCarefully or possiblyDisposable and to land in the installers or the logs group.
DeepFinding extensionLead(const std::string& path, std::int64_t bytes) {
    return {path, path, bytes, extensionReason, false, false};
}
// A large-file lead has its first flag true and its second false. Every such row expects
// informationOnly and the largeFiles group, whatever kind the extension gives.
DeepFinding largeLead(const std::string& path, std::int64_t bytes) {
    return {path, path, bytes, largeReason, true, false};
}
// A remnant's id carries a "remnant:" prefix, so it differs from its path. Its size is zero and
// both flags are true. Rows expect it to be leftover whatever its name looks like.
DeepFinding remnantLead(const std::string& path) { return {"remnant:" + path, path, 0, remnantReason, true, true}; }

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class DeepModelTest : public QObject {
    Q_OBJECT

private slots:
    void computedValues_data();
    void computedValues();
    void carefulReviewCountCountsReviewCarefully();
    void groupingOrdersItemsAndGroups();
    void groupingOfNothingIsNothing();
    void groupTotalsSaturate_data();
    void groupTotalsSaturate();
    void stopFlag();
};

void DeepModelTest::computedValues_data() {
    QTest::addColumn<DeepFinding>("finding");
    QTest::addColumn<DeepFindingKind>("kind");
    QTest::addColumn<DeepFindingCaution>("caution");
    QTest::addColumn<DeepFindingGroupKind>("group");
    // The flag picks the place words passed to kind(). Extensions such as .deb and .AppImage count
    // as installers only under the Linux words, as the "large .deb on the Mac" row shows.
    QTest::addColumn<bool>("onLinux");  // else on the Mac

    using C = DeepFindingCaution;
    // The extension ".DMG" must still match, so the comparison has to ignore case.
    QTest::addRow("Setup.DMG: extension compared lowercased")
        << extensionLead("/h/Downloads/Setup.DMG", 2'000'000) << K::installer << C::reviewCarefully
        << G::installersAndArchives << false;
    QTest::addRow("setup.pkg") << extensionLead("/h/setup.pkg", 1'000'000) << K::installer << C::reviewCarefully
                               << G::installersAndArchives << false;
    QTest::addRow("extension with KELVIN SIGN lowercases to pkg")
        << extensionLead("/h/setup.p\u212Ag", 1'000'000) << K::installer << C::reviewCarefully
        << G::installersAndArchives << false;
    QTest::addRow("Xcode.xip") << extensionLead("/h/Xcode.xip", 9'000'000'000) << K::installer << C::reviewCarefully
                               << G::installersAndArchives << false;
    // Like the installers, .iso lands in installersAndArchives, but its kind is archive.
    QTest::addRow("disk.iso takes the archive text") << extensionLead("/h/disk.iso", 5'000'000'000) << K::archive
                                                     << C::reviewCarefully << G::installersAndArchives << false;
    QTest::addRow("photos.Zip") << extensionLead("/h/photos.Zip", 3'000'000) << K::archive << C::reviewCarefully
                                << G::installersAndArchives << false;
    QTest::addRow("trace.log") << extensionLead("/h/Library/Logs/trace.log", 4'000'000) << K::log
                               << C::possiblyDisposable << G::logsAndTemporary << false;
    QTest::addRow("cache.TMP") << extensionLead("/h/cache.TMP", 4'000'000) << K::temporary << C::possiblyDisposable
                               << G::logsAndTemporary << false;
    QTest::addRow("backup.bak") << extensionLead("/h/backup.bak", 4'000'000) << K::backup << C::reviewCarefully
                                << G::installersAndArchives << false;
    QTest::addRow("thesis.old") << extensionLead("/h/thesis.old", 4'000'000) << K::backup << C::reviewCarefully
                                << G::installersAndArchives << false;
    QTest::addRow("movie.mov, 3 GB large-file lead")
        << largeLead("/h/Movies/movie.mov", 3'000'000'000) << K::large << C::informationOnly << G::largeFiles << false;
    // The kind still reads the extension (log), while caution and group follow the large-file
    // flags. So kind and caution are derived separately.
    QTest::addRow("large file named like a log stays information only")
        << largeLead("/h/huge.log", 3'000'000'000) << K::log << C::informationOnly << G::largeFiles << false;
    // Only the last dot counts here: trace.log.gz has extension gz, which names no kind, so the
    // kind falls back to large.
    QTest::addRow("name that only looks like a log: trace.log.gz")
        << largeLead("/h/trace.log.gz", 1'500'000'000) << K::large << C::informationOnly << G::largeFiles << false;
    // A leading dot marks a hidden name, not an extension, so the kind falls back to large.
    // Caution and group still follow the extension-lead flags.
    QTest::addRow("hidden name .log has no extension")
        << extensionLead("/h/.log", 2'000'000) << K::large << C::reviewCarefully << G::installersAndArchives << false;
    // The remnant flags decide over the name: Tool.log is still leftover and reviewCarefully.
    QTest::addRow("remnant named Tool.log keeps its stored reason")
        << remnantLead("/h/Library/Application Support/Tool.log") << K::leftover << C::reviewCarefully << G::leftovers
        << false;
    QTest::addRow("remnant named Setup.dmg") << remnantLead("/h/Library/Application Support/Setup.dmg") << K::leftover
                                             << C::reviewCarefully << G::leftovers << false;
    QTest::addRow("tool.deb on Linux is an installer")
        << extensionLead("/h/Downloads/tool.deb", 2'000'000) << K::installer << C::reviewCarefully
        << G::installersAndArchives << true;
    QTest::addRow("Tool.AppImage on Linux is an installer")
        << extensionLead("/h/Tool.AppImage", 90'000'000) << K::installer << C::reviewCarefully
        << G::installersAndArchives << true;
    // Under the Mac words .deb names no installer, so a large .deb is just large.
    QTest::addRow("a large .deb on the Mac is only large")
        << largeLead("/h/big.deb", 2'000'000'000) << K::large << C::informationOnly << G::largeFiles << false;
    QTest::addRow("remnant on Linux") << remnantLead("/h/.config/Gone") << K::leftover << C::reviewCarefully
                                      << G::leftovers << true;
}

void DeepModelTest::computedValues() {
    QFETCH(DeepFinding, finding);
    QFETCH(DeepFindingKind, kind);
    QFETCH(DeepFindingCaution, caution);
    QFETCH(DeepFindingGroupKind, group);
    QFETCH(bool, onLinux);
    // linuxPlaces is called with an empty argument, and only its words are used.
    const PlaceWords words = onLinux ? linuxPlaces({}).words : macosPlaces().words;
    // Only kind takes the words; caution and group are read without them, so only kind can vary by
    // platform.
    QCOMPARE(finding.kind(words), kind);
    QCOMPARE(finding.caution(), caution);
    QCOMPARE(finding.group(), group);
}

void DeepModelTest::carefulReviewCountCountsReviewCarefully() {
    // An empty list counts zero.
    QCOMPARE(carefulReviewCount({}), 0);
    const std::vector<DeepFinding> findings{
        extensionLead("/h/a.dmg", 2'000'000),  // review carefully
        extensionLead("/h/b.log", 2'000'000),  // possibly disposable
        largeLead("/h/c.mov", 2'000'000'000),  // information only
        remnantLead("/h/AS/Gone"),             // review carefully
        extensionLead("/h/d.bak", 2'000'000),  // review carefully
    };
    // Three of the five leads are reviewCarefully: the .dmg, the remnant and the .bak. The log and
    // the large movie are not counted.
    QCOMPARE(carefulReviewCount(findings), 3);
}

void DeepModelTest::groupingOrdersItemsAndGroups() {
    const std::vector<DeepFinding> candidates{
        remnantLead("/h/AS/Alpha"),
        remnantLead("/h/AS/Beta"),
        extensionLead("/h/small.dmg", 2'000'000),
        extensionLead("/h/a.log", 7'000'000),
        largeLead("/h/movie.mov", 3'000'000'000),
        extensionLead("/h/big.zip", 9'000'000),
        extensionLead("/h/b.tmp", 7'000'000),  // same size as a.log: stays after it
        extensionLead("/h/c.log", 8'000'000),
        extensionLead("/h/same.bak", 2'000'000),  // same size as small.dmg: stays after it
    };
    // Each of the four group kinds present in the input appears exactly once.
    const auto groups = groupFindings(candidates);
    QCOMPARE(groups.size(), std::size_t(4));

    // 3 GB, then logs 22 MB, then installers 13 MB, then the 0-byte remnants.
    const std::vector<DeepFindingGroupKind> kinds{G::largeFiles, G::logsAndTemporary, G::installersAndArchives,
                                                  G::leftovers};
    // Within a group, items go by size, largest first, and equal sizes keep input order. So a.log
    // (7 MB) stays before b.tmp (7 MB), and small.dmg (2 MB) stays before same.bak (2 MB).
    const std::vector<std::vector<std::string>> paths{
        {"/h/movie.mov"},
        {"/h/c.log", "/h/a.log", "/h/b.tmp"},
        {"/h/big.zip", "/h/small.dmg", "/h/same.bak"},
        {"/h/AS/Alpha", "/h/AS/Beta"},
    };
    for (std::size_t i = 0; i < groups.size(); ++i) {
        QCOMPARE(groups[i].kind, kinds[i]);
        std::vector<std::string> urls;
        for (const auto& item : groups[i].items) urls.push_back(item.url);
        QCOMPARE(urls, paths[i]);
    }
}

void DeepModelTest::groupingOfNothingIsNothing() {
    // Empty input yields no groups at all, not empty ones.
    QVERIFY(groupFindings({}).empty());
    // Only remnants: one group, in listing order.
    const auto groups = groupFindings({remnantLead("/h/AS/Zeta"), remnantLead("/h/AS/Alpha")});
    QCOMPARE(groups.size(), std::size_t(1));
    // Equal zero sizes keep input order, so Zeta stays ahead of Alpha instead of being sorted by
    // name.
    QCOMPARE(groups[0].items[0].url, std::string("/h/AS/Zeta"));
}

// A group's total stops at the largest value: three 4 EiB leads make the
// largest group, not one that sorts after a 2 MB group.
void DeepModelTest::groupTotalsSaturate_data() {
    QTest::addColumn<std::vector<std::int64_t>>("sizes");
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    // This is 2^62 bytes. Three of them sum to 3 × 2^62, about 1.38e19, which is beyond the int64
    // maximum of about 9.22e18.
    const std::int64_t fourEiB = std::int64_t(4) << 60;
    QTest::addRow("three 4 EiB leads") << std::vector<std::int64_t>{fourEiB, fourEiB, fourEiB};
    // Two maximums overflow by max − 1, and max − 1 plus 2 overflows by exactly one.
    QTest::addRow("two leads of the largest size") << std::vector<std::int64_t>{max, max};
    QTest::addRow("one past the largest value") << std::vector<std::int64_t>{max - 1, 2};
}

void DeepModelTest::groupTotalsSaturate() {
    QFETCH(std::vector<std::int64_t>, sizes);
    // The 2 MB .dmg forms the installers group that the saturated logs group is compared against.
    std::vector<DeepFinding> candidates{extensionLead("/h/setup.dmg", 2'000'000)};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        candidates.push_back(extensionLead("/h/sparse" + std::to_string(i) + ".tmp", sizes[i]));
    const auto groups = groupFindings(candidates);
    QCOMPARE(groups.size(), std::size_t(2));
    // A wrapped total would turn negative and sort after the 2 MB group. A saturated total stays
    // at the maximum and sorts first.
    QCOMPARE(groups[0].kind, G::logsAndTemporary);
    QCOMPARE(groups[1].kind, G::installersAndArchives);
}

void DeepModelTest::stopFlag() {
    // A newly made flag is not stopped.
    CancellationFlag flag;
    QVERIFY(!flag.isStopped());
    flag.requestStop();
    QVERIFY(flag.isStopped());
    flag.requestStop();  // a second request changes nothing
    QVERIFY(flag.isStopped());

    // A poller on another thread sees a request made here.
    CancellationFlag shared;
    // sawStop is atomic so the test thread can read what the poller wrote without a data race. The
    // join also orders the write before the check.
    std::atomic<bool> sawStop{false};
    // The poller spins, yielding, until it sees the stop. If the request never became visible to
    // it, join would hang rather than fail.
    std::thread poller([&] {
        while (!shared.isStopped()) std::this_thread::yield();
        sawStop = true;
    });
    shared.requestStop();
    poller.join();
    QVERIFY(sawStop);
}

// QTEST_GUILESS_MAIN builds a QCoreApplication with no GUI and runs every slot of DeepModelTest.
QTEST_GUILESS_MAIN(DeepModelTest)
#include "tst_deep_model.moc"
