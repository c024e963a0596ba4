// The standard scan against fixture homes in a temporary folder: location
// rules, candidate admission, notices, path safety, identities and sizes.
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "FixtureSupport.h"
#include "NoticeLines.h"
#include "ForwardingFiles.h"
#include "Paths.h"
#include "RadazarEngine.h"
#include "ScriptedDirectoryAccess.h"

using namespace dustwane;
using std::chrono::nanoseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

namespace {

// The moment every scan here runs at, and its recency cutoff.
constexpr std::int64_t nowSeconds = 1'700'000'000;
// The quarter second past nowSeconds that every scan runs at. It makes the recency cutoff fall
// between whole seconds, so the boundary rows can test it to the nanosecond.
constexpr std::int64_t nowNanoseconds = 250'000'000;
// 604800 is seven days of 86,400 seconds. With the fractional part, the cutoff instant is
// 1,699,395,200.25 s. A modification at or after that instant counts as recent, and anything
// earlier counts as older.
constexpr std::int64_t cutoffSeconds = nowSeconds - 604800;
// Joins the whole and fractional parts and converts them to the clock's own duration, because
// scanRadazar takes a system_clock time point.
const system_clock::time_point scanTime{
    std::chrono::duration_cast<system_clock::duration>(seconds(nowSeconds) + nanoseconds(nowNanoseconds))};

// Location paths relative to the home folder. Each starts with "/" because Home joins them to its
// path by plain concatenation.
const std::string derivedDataPath = "/Library/Developer/Xcode/DerivedData";
const std::string cachesPath = "/Library/Caches";
const std::string downloadsPath = "/Downloads";
const std::string supportPath = "/Library/Application Support";

// Expected explanations, one per rule. describe does not print explanations, so tests compare them
// directly against the items' explanation field.
const Explanation sharedCacheText = {
    .subject = "Shared Xcode-generated cache. Xcode may rebuild it; the next build can take longer."};
const Explanation recentText = {
    .subject =
        "Recently modified Xcode build data. This is generally rebuildable, but may belong to an active "
        "project. Review before moving it."};
const Explanation olderText = {
    .subject =
        "Older Xcode-generated build and index data. Project source is stored elsewhere; rebuilds may take "
        "longer."};
const Explanation cachesText = {
    .subject = "Application cache. Some caches contain offline resources or session state. Review before removal."};
const Explanation downloadsText = {
    .subject = "Downloaded installer or archive. Confirm it is no longer needed and is not the only copy."};
const Explanation supportText = {
    .subject =
        "Historical project data. May contain original documents, databases, or recovery files. Inspect "
        "before approving."};
// The explanation for every candidate of a chosen-folder scan is built from a form value rather
// than a subject text.
const Explanation chosenText = {Explanation::Form::chosenFolder};

// Expected texts of fixture::noticeLine for each notice kind. They must match its format exactly,
// because whole reports are compared as strings.
std::string couldNotInspect(const std::string& path) { return "folderMissing " + path; }
std::string skipped(const std::string& path) { return "skippedUnsafe " + path; }
std::string incomplete(const std::string& name) { return "incompleteSize " + name; }
const std::string tooBroad = "tooBroad";

// One line per item and per notice, so that a whole report compares at once.
std::string describe(const ScanReport& report) {
    std::ostringstream out;
    for (const RadazarItem& item : report.items) {
        out << "item " << item.url << " " << item.bytes << (item.sizeComplete ? "" : " incomplete") << " "
            << rawValue(item.category) << " / " << rawValue(item.risk) << "\n";
    }
    for (const Notice& notice : report.notices) out << "notice " << fixture::noticeLine(notice) << "\n";
    return out.str();
}

// Builds the same line describe writes for one item, so both functions must change together. For
// example, itemLine("/h/x", 10, caches, review) gives "item /h/x 10 " followed by the raw
// category, " / " and the raw risk.
std::string itemLine(const std::string& url, std::int64_t bytes, RadazarCategory category, Risk risk,
                     bool complete = true) {
    std::ostringstream out;
    out << "item " << url << " " << bytes << (complete ? "" : " incomplete") << " " << rawValue(category) << " / "
        << rawValue(risk) << "\n";
    return out.str();
}
std::string noticeLine(const std::string& notice) { return "notice " + notice + "\n"; }

// A fixture home folder; HOME points at it while the test runs.
class Home {
public:
    // root_ is declared before home_, so the temporary root exists by the time home_ is
    // initialised from its path. The previous HOME is saved before it is overwritten.
    Home() : home_(root_.path() + "/home") {
        fixture::makeFolder(home_);
        savedHome_ = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home_));
    }
    // Restores the HOME saved at construction, even if a test has changed HOME since then.
    ~Home() { qputenv("HOME", savedHome_); }

    const std::string& path() const { return home_; }
    // Only joins strings and creates nothing on disk. relative must begin with "/".
    std::string operator/(const std::string& relative) const { return home_ + relative; }
    // Creates the folder through fixture::makeFolder and returns its full path, so a test can
    // declare and use a location in one expression.
    std::string folder(const std::string& relative) const {
        fixture::makeFolder(home_ + relative);
        return home_ + relative;
    }

private:
    fixture::TempRoot root_;
    std::string home_;
    QByteArray savedHome_;
};

// The threads a scan here reads the disk on, as the application's default.
constexpr int diskThreads = 2;

// With no folder, the scan covers the standard locations from macosPlaces, and each missing
// location gives a folderMissing notice. With a folder, the scan covers only that folder, or
// refuses it as tooBroad. Every scan uses the fixed scanTime, so recency results never depend on
// the real clock.
ScanReport scan(const std::optional<std::string>& folder = std::nullopt) {
    PosixFileServices files;
    return scanRadazar(folder, macosPlaces(), files, scanTime, diskThreads);
}

// The real services over a small folder, for size sums no real disk can
// produce: the walk's steps report scripted statuses or fail, and the
// item's own attributes may be scripted too.
class ScriptedFiles final : public fixture::ForwardingFiles {
public:
    // The scripted walk used by assessSize. Statuses are replaced by entry name, and one chosen
    // step can be made to fail.
    fixture::ScriptedDirectoryAccess steps;
    // Unset means the real attributes are read. Set to an empty inner optional means the item has
    // no attributes. Set to a value means that value is answered for every path.
    std::optional<std::optional<ItemAttributes>> attributes;  // the item's own, when set

    // Listing children and no-follow status always fail here, and the home folder points nowhere.
    // The sizes in assessSizeScripted therefore come only from the scripted walk and the item
    // attributes.
    ScriptedFiles() {
        walkSteps = &steps;
        onHomeFolder = [] { return std::string("/nowhere"); };
        onListChildren = [](const std::string&, std::vector<ChildEntry>&, int*) { return false; };
        onItemAttributes = [this](const std::string& path) {
            return attributes ? *attributes : real.itemAttributes(path);
        };
        onStatusNoFollow = [](const std::string&) { return std::optional<FileStatus>(); };
    }
};

// A regular file whose allocated bytes and logical size can disagree freely. An allocation of -1
// is used by the tests as an unknown allocation.
FileStatus regularWithSize(std::int64_t allocated, std::int64_t size) {
    FileStatus status;
    status.mode = S_IFREG | 0644;
    status.allocatedBytes = allocated;
    status.size = size;
    return status;
}

// A chain `depth` folders deep of 255-byte names with a sibling folder at
// every level holding one small file, so that a walk must climb back up to
// each level. Its paths are far longer than the system's limit, so it is
// built and removed through descriptors. Answers the files' allocated bytes.
const std::string chainName(255, 'c');
const std::string siblingName(255, 's');

// Keeps at most three descriptors open at once (the level, its sibling and the file), so any depth
// can be built. The returned sum uses st_blocks in 512-byte units. With 4096-byte blocks, each
// one-byte file adds 4096, and 800 levels give 3,276,800. The loop stops early if a level cannot
// be opened.
std::int64_t makeChain(const std::string& top, int depth) {
    std::int64_t bytes = 0;
    int level = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int k = 0; k < depth && level >= 0; ++k) {
        ::mkdirat(level, siblingName.c_str(), 0755);
        const int sibling = ::openat(level, siblingName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int file = ::openat(sibling, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        (void)!::write(file, "x", 1);
        struct stat st;
        if (::fstat(file, &st) == 0) bytes += static_cast<std::int64_t>(st.st_blocks) * 512;
        ::close(file);
        ::close(sibling);
        ::mkdirat(level, chainName.c_str(), 0755);
        // The next level is opened before the current one is closed, so the walk never has to
        // resolve a path longer than a single name.
        const int next = ::openat(level, chainName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(level);
        level = next;
    }
    if (level >= 0) ::close(level);
    return bytes;
}

// depth must match the depth given to makeChain. The function first descends to the bottom, then
// climbs back through "..". A folder can only be removed once it is empty, so each chain child,
// the sibling's file and the sibling are deleted deepest first.
void removeChain(const std::string& top, int depth) {
    int level = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int k = 0; k < depth && level >= 0; ++k) {
        const int next = ::openat(level, chainName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(level);
        level = next;
    }
    // Each step up removes the level just left. After k steps, everything below that parent is
    // already gone.
    for (int k = depth; k > 0 && level >= 0; --k) {
        const int parent = ::openat(level, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(level);
        level = parent;
        if (level < 0) break;
        ::unlinkat(level, chainName.c_str(), AT_REMOVEDIR);
        const int sibling = ::openat(level, siblingName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::unlinkat(sibling, "f", 0);
        ::close(sibling);
        ::unlinkat(level, siblingName.c_str(), AT_REMOVEDIR);
    }
    if (level >= 0) ::close(level);
}

// VmData in /proc/self/status is given in kB, so the value is multiplied by 1024. substr(7) drops
// the "VmData:" label, and stoll skips the leading spaces and stops at " kB". The function returns
// -1 when the line is absent. It is unused in sanitizer builds, hence [[maybe_unused]].
[[maybe_unused]] std::int64_t dataSegmentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmData:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
    return -1;
}

// Runs work in a forked child whose data (heap and private mappings) may grow
// by at most `bytes`; a child that runs out of memory says so. The address
// sanitizer reserves its memory up front, so there the limit is left out.
std::string withDataGrowthLimit(std::int64_t bytes, const std::function<std::string()>& work) {
    return fixture::runInChild([&]() -> std::string {
#if !defined(__SANITIZE_ADDRESS__)
        // The limit is the current data size plus the allowed growth. Soft and hard limits are
        // equal, so the child cannot raise its own limit.
        const auto limit = static_cast<rlim_t>(dataSegmentBytes() + bytes);
        const rlimit data{limit, limit};
        ::setrlimit(RLIMIT_DATA, &data);
#else
        (void)bytes;
#endif
        // A crash here ends the child plainly, without the test's own handler.
        for (const int fatal : {SIGABRT, SIGSEGV, SIGBUS}) ::signal(fatal, SIG_DFL);
        // An allocation failure becomes a string that cannot match any expected report line, so
        // the comparison fails with a readable result instead of a crash.
        try {
            return work();
        } catch (const std::bad_alloc&) {
            return "!out of memory";
        }
    });
}

}  // namespace

// Needed so these types can serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(dustwane::FileStatus)
Q_DECLARE_METATYPE(dustwane::Explanation)

class ScanTest : public QObject {
    Q_OBJECT

private slots:
    // Points XDG_DATA_HOME at a temporary folder owned by dataHome_. It stays in place for every
    // test in the case.
    void initTestCase() { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome_.path())); }

    // Each row places one folder under DerivedData and sets its modification time. Worked
    // boundary: mtime 1,699,395,200 s + 250,000,000 ns equals the cutoff and is recent. One
    // nanosecond less is older and rebuildable. ModuleCache.noindex and SDKStatCaches get the
    // shared-cache text at any age. The upper-case and lower-case variants are treated like any
    // other folder.
    void derivedDataRules_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::int64_t>("mtimeSeconds");
        QTest::addColumn<std::int64_t>("mtimeNanoseconds");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<Explanation>("explanation");  // no subject: no candidate
        QTest::addColumn<int>("risk");
        const int rebuild = int(Risk::rebuildable);
        const int review = int(Risk::review);
        QTest::addRow("modified now") << std::string("App-abc") << nowSeconds << std::int64_t(0) << false << recentText
                                      << review;
        QTest::addRow("at the cutoff exactly")
            << std::string("App-abc") << cutoffSeconds << nowNanoseconds << false << recentText << review;
        QTest::addRow("a nanosecond before the cutoff")
            << std::string("App-abc") << cutoffSeconds << nowNanoseconds - 1 << false << olderText << rebuild;
        QTest::addRow("long ago") << std::string("App-abc") << std::int64_t(1'000'000'000) << std::int64_t(0) << false
                                  << olderText << rebuild;
        QTest::addRow("ModuleCache.noindex, recent") << std::string("ModuleCache.noindex") << nowSeconds
                                                     << std::int64_t(0) << false << sharedCacheText << rebuild;
        QTest::addRow("SDKStatCaches, recent")
            << std::string("SDKStatCaches") << nowSeconds << std::int64_t(0) << false << sharedCacheText << rebuild;
        QTest::addRow("SDKStatCaches, old") << std::string("SDKStatCaches") << std::int64_t(1'000'000'000)
                                            << std::int64_t(0) << false << sharedCacheText << rebuild;
        QTest::addRow("shared names are case-sensitive")
            << std::string("Index.NOINDEX") << nowSeconds << std::int64_t(0) << false << recentText << review;
        QTest::addRow("sdk in lower case is no shared cache") << std::string("sdkCache") << std::int64_t(1'000'000'000)
                                                              << std::int64_t(0) << false << olderText << rebuild;
        // An empty subject means no candidate is expected, and the risk column is then ignored.
        QTest::addRow("empty folder dropped silently") << std::string("Empty-xyz") << std::int64_t(1'000'000'000)
                                                       << std::int64_t(0) << true << Explanation{} << review;
    }
    void derivedDataRules() {
        QFETCH(std::string, name);
        QFETCH(std::int64_t, mtimeSeconds);
        QFETCH(std::int64_t, mtimeNanoseconds);
        QFETCH(bool, empty);
        QFETCH(Explanation, explanation);
        QFETCH(int, risk);
        Home home;
        const std::string entry = home.folder(derivedDataPath + "/" + name);
        // The 100-byte file keeps the folder from being empty. Only the empty row leaves it out,
        // and that folder is expected to be dropped without a notice.
        if (!empty) fixture::writeFile(entry + "/info.plist", 100);
        // Set after the file is written, because creating the file changes the folder's
        // modification time.
        fixture::setModified(entry, mtimeSeconds, mtimeNanoseconds);

        const ScanReport report = scan();
        // The other three locations do not exist in the fixture. Each yields a folderMissing
        // notice, in location order after all items.
        const std::string missing = noticeLine(couldNotInspect(home / cachesPath)) +
                                    noticeLine(couldNotInspect(home / downloadsPath)) +
                                    noticeLine(couldNotInspect(home / supportPath));
        if (explanation.subject.empty()) {
            QCOMPARE(describe(report), missing);
            return;
        }
        // A folder candidate is measured by the allocated bytes of its files, not by the 100 bytes
        // written.
        QCOMPARE(describe(report),
                 itemLine(entry, fixture::allocatedBytes(entry + "/info.plist"), RadazarCategory::xcode, Risk(risk)) +
                     missing);
        QCOMPARE(report.items[0].explanation, explanation);
    }

    // Items are sorted by size, largest first. The sparse file counts its 3,000,000,000-byte
    // length, the folder counts the allocated bytes of its three files, and loose.sqlite counts
    // 10. Links inside the folder are neither followed nor counted, otherwise the
    // 4,000,000,000-byte target would dominate. The top-level link gives only a skippedUnsafe
    // notice. The empty folder and the hidden .DS_Store give nothing.
    void cachesTakeFilesAndFoldersAndSkipLinks() {
        Home home;
        const std::string caches = home.folder(cachesPath);
        const std::string app = home.folder(cachesPath + "/com.example.app");
        fixture::makeFolder(app + "/nested/deeper");
        fixture::writeFile(app + "/cache.db", 5000);
        fixture::writeFile(app + "/.state", 100);
        fixture::writeFile(app + "/nested/deeper/blob", 70000);
        fixture::writeSparseFile(home.path() + "/outside.img", 4'000'000'000);
        fixture::makeLink(home.path() + "/outside.img", app + "/link-to-big");
        fixture::writeFile(caches + "/loose.sqlite", 10);
        fixture::writeSparseFile(caches + "/sparse.bin", 3'000'000'000);
        fixture::writeFile(caches + "/.DS_Store", 10);
        fixture::makeFolder(caches + "/empty");
        fixture::makeLink(app, caches + "/link");

        const std::int64_t appBytes = fixture::allocatedBytes(app + "/cache.db") +
                                      fixture::allocatedBytes(app + "/.state") +
                                      fixture::allocatedBytes(app + "/nested/deeper/blob");
        const ScanReport report = scan();
        QCOMPARE(describe(report),
                 itemLine(caches + "/sparse.bin", 3'000'000'000, RadazarCategory::caches, Risk::review) +
                     itemLine(app, appBytes, RadazarCategory::caches, Risk::review) +
                     itemLine(caches + "/loose.sqlite", 10, RadazarCategory::caches, Risk::review) +
                     noticeLine(couldNotInspect(home / derivedDataPath)) + noticeLine(skipped(caches + "/link")) +
                     noticeLine(couldNotInspect(home / downloadsPath)) +
                     noticeLine(couldNotInspect(home / supportPath)));
        for (const RadazarItem& item : report.items) QCOMPARE(item.explanation, cachesText);
    }

    // Each row sets how the unreadable subfolder fails (real permissions or a scripted service
    // error) and whether any readable content sits beside it.
    void unreadableSubfolderLeavesAnIncompleteCandidate_data() {
        QTest::addColumn<bool>("throughPermissions");
        QTest::addColumn<bool>("readablePart");
        QTest::addRow("permissions, readable part") << true << true;
        QTest::addRow("permissions, nothing readable") << true << false;
        QTest::addRow("failing service, readable part") << false << true;
        QTest::addRow("failing service, nothing readable") << false << false;
    }
    void unreadableSubfolderLeavesAnIncompleteCandidate() {
        QFETCH(bool, throughPermissions);
        QFETCH(bool, readablePart);
        Home home;
        // The locked entry is a single Caches candidate. Its size is expected to include only what
        // can be read.
        const std::string locked = home.folder(cachesPath + "/com.locked");
        fixture::makeFolder(locked + "/private");
        fixture::writeFile(locked + "/private/secret", 9000);
        std::int64_t readable = 0;
        if (readablePart) {
            fixture::writeFile(locked + "/public", 5000);
            readable = fixture::allocatedBytes(locked + "/public");
        }

        std::string outcome;
        if (throughPermissions) {
            // chmod 0 removes all access to the subfolder. The mode is restored afterwards so that
            // the temporary root can be deleted.
            QVERIFY(::chmod((locked + "/private").c_str(), 0) == 0);
            // Under root the scan runs in a child that has become "nobody".
            outcome = fixture::runUnprivileged([] { return describe(scan()); });
            ::chmod((locked + "/private").c_str(), 0755);
        } else {
            // The way a permission failure would arrive.
            fixture::ScriptedStepFiles files;
            // Fails only when opening the subfolder named "private", with EACCES, so the walk sees
            // the same error a permission failure produces.
            files.steps.failing = fixture::ScriptedDirectoryAccess::Step::openSubfolder;
            files.steps.name = "private";
            files.steps.error = EACCES;
            outcome = describe(scanRadazar(std::nullopt, macosPlaces(), files, scanTime, diskThreads));
        }
        // The candidate is kept and marked incomplete even at 0 readable bytes, unlike an empty
        // folder. An incompleteSize notice names the entry by its name alone and falls within the
        // Caches part of the location-ordered notices.
        QCOMPARE(outcome, itemLine(locked, readable, RadazarCategory::caches, Risk::review, false) +
                              noticeLine(couldNotInspect(home / derivedDataPath)) +
                              noticeLine(incomplete("com.locked")) + noticeLine(couldNotInspect(home / downloadsPath)) +
                              noticeLine(couldNotInspect(home / supportPath)));
    }

    // A folder chain deeper than any descriptor budget, with a folder to come
    // back to at every level, is measured exactly and in memory that grows
    // with its length only.
    void deepChainIsMeasuredInBoundedMemory() {
        Home home;
        const std::string chain = home.folder(cachesPath + "/chain");
        // 800 levels of 256 bytes each ("name/") make a path of about 204,800 bytes, far past the
        // usual 4096-byte path limit. The walk therefore has to work relative to descriptors.
        const int depth = 800;
        const std::int64_t bytes = makeChain(chain, depth);
        // 64 << 20 is 67,108,864 bytes of allowed growth for the whole scan in the child.
        const std::string outcome = withDataGrowthLimit(std::int64_t(64) << 20, [] { return describe(scan()); });
        // The chain is removed before the comparison, so a failing comparison does not leave paths
        // too long for ordinary cleanup.
        removeChain(chain, depth);
        QCOMPARE(outcome, itemLine(chain, bytes, RadazarCategory::caches, Risk::review) +
                              noticeLine(couldNotInspect(home / derivedDataPath)) +
                              noticeLine(couldNotInspect(home / downloadsPath)) +
                              noticeLine(couldNotInspect(home / supportPath)));
    }

    // Only DerivedData is missing, so it gives the single notice. The Quoin folder is expected
    // first, which holds only if one block of notes.txt exceeds the 20-byte installer. The files
    // themselves count their lengths, 20 and 10.
    void missingDerivedDataLeavesTheOtherLocations() {
        Home home;
        fixture::writeFile(home.folder(cachesPath) + "/cache.bin", 10);
        fixture::writeFile(home.folder(downloadsPath) + "/Setup.dmg", 20);
        fixture::writeFile(home.folder(supportPath + "/Quoin") + "/notes.txt", 30);

        const ScanReport report = scan();
        QCOMPARE(describe(report),
                 itemLine(home / (supportPath + "/Quoin"),
                          fixture::allocatedBytes(home / (supportPath + "/Quoin/notes.txt")), RadazarCategory::remnants,
                          Risk::review) +
                     itemLine(home / (downloadsPath + "/Setup.dmg"), 20, RadazarCategory::downloads, Risk::review) +
                     itemLine(home / (cachesPath + "/cache.bin"), 10, RadazarCategory::caches, Risk::review) +
                     noticeLine(couldNotInspect(home.path() + "/Library/Developer/Xcode/DerivedData")));
        QCOMPARE(report.items[0].explanation, supportText);
        QCOMPARE(report.items[1].explanation, downloadsText);
    }

    // Checks extension matching. dmg, pkg, zip, xip and iso match in any case. A folder with such
    // a name also counts. A .tar.gz ends in .gz and does not count. Hidden names and a bare "dmg"
    // with no dot never count.
    void downloadsConsiderInstallersAndArchives_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("candidate");
        QTest::addRow("upper-case DMG") << std::string("Installer.DMG") << false << true;
        QTest::addRow("pkg") << std::string("Tool.pkg") << false << true;
        QTest::addRow("zip") << std::string("archive.zip") << false << true;
        QTest::addRow("xip") << std::string("Xcode_15.xip") << false << true;
        QTest::addRow("mixed-case iso") << std::string("disk.IsO") << false << true;
        QTest::addRow("folder named .zip") << std::string("Project.zip") << true << true;
        QTest::addRow("tar.gz") << std::string("backup.tar.gz") << false << false;
        QTest::addRow("hidden zip") << std::string(".secret.zip") << false << false;
        QTest::addRow("text") << std::string("notes.txt") << false << false;
        QTest::addRow("no extension") << std::string("dmg") << false << false;
    }
    void downloadsConsiderInstallersAndArchives() {
        QFETCH(std::string, name);
        QFETCH(bool, folder);
        QFETCH(bool, candidate);
        Home home;
        const std::string entry = home.folder(downloadsPath) + "/" + name;
        // A file counts its written length of 1234. A folder counts the allocated bytes of the
        // file inside it.
        std::int64_t bytes = 1234;
        if (folder) {
            fixture::makeFolder(entry);
            fixture::writeFile(entry + "/inside", 1234);
            bytes = fixture::allocatedBytes(entry + "/inside");
        } else {
            fixture::writeFile(entry, 1234);
        }
        const ScanReport report = scan();
        const std::string expectedItems =
            candidate ? itemLine(entry, bytes, RadazarCategory::downloads, Risk::review) : std::string();
        QCOMPARE(describe(report), expectedItems + noticeLine(couldNotInspect(home / derivedDataPath)) +
                                       noticeLine(couldNotInspect(home / cachesPath)) +
                                       noticeLine(couldNotInspect(home / supportPath)));
    }

    // Only the listed names are taken, and only exactly as written. Case differences, extra
    // characters or a trailing space reject a name.
    void applicationSupportTakesOnlyProjectNames_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<bool>("candidate");
        for (const char* name :
             {"Quoin", "Quoin-Studio", "VORLANDE-Pre-Restore-Safety", "VORLANDE-Development", "TheLarder"}) {
            QTest::addRow("%s", name) << std::string(name) << true;
        }
        QTest::addRow("lower case") << std::string("quoin") << false;
        QTest::addRow("longer name") << std::string("TheLarder2") << false;
        QTest::addRow("trailing space") << std::string("Quoin ") << false;
        QTest::addRow("other application") << std::string("Firefox") << false;
    }
    void applicationSupportTakesOnlyProjectNames() {
        QFETCH(std::string, name);
        QFETCH(bool, candidate);
        Home home;
        const std::string entry = home.folder(supportPath + "/" + name);
        fixture::writeFile(entry + "/data", 10);
        const ScanReport report = scan();
        QCOMPARE(report.items.size(), std::size_t(candidate ? 1 : 0));
        if (candidate) {
            QCOMPARE(report.items[0].url, entry);
            QCOMPARE(report.items[0].category, RadazarCategory::remnants);
            QCOMPARE(report.items[0].explanation, supportText);
        }
        // The other three locations are missing, so the three notices appear whether or not the
        // folder became a candidate.
        QCOMPARE(report.notices.size(), std::size_t(3));
    }

    // Rows cover the home folder and its main subfolders, system folders, and paths reaching them
    // through "." or "..", which are refused after standardising. Folders inside them, /Users, and
    // a lower-case "documents" are allowed.
    void refusedBroadFolders_data() {
        QTest::addColumn<std::string>("folder");  // "~" stands for the home folder
        QTest::addColumn<bool>("refused");
        QTest::addRow("home") << std::string("~") << true;
        QTest::addRow("home with separator") << std::string("~/") << true;
        for (const char* name : {"Library", "Documents", "Desktop", "Pictures", "Movies", "Music"}) {
            QTest::addRow("home %s", name) << std::string("~/") + name << true;
        }
        QTest::addRow("Documents by a detour") << std::string("~/Documents/../Documents/.") << true;
        QTest::addRow("root") << std::string("/") << true;
        QTest::addRow("System") << std::string("/System") << true;
        QTest::addRow("Library") << std::string("/Library") << true;
        QTest::addRow("Applications") << std::string("/Applications") << true;
        QTest::addRow("Applications with separator") << std::string("/Applications/") << true;
        QTest::addRow("inside Documents") << std::string("~/Documents/Project") << false;
        QTest::addRow("Downloads") << std::string("~/Downloads") << false;
        QTest::addRow("documents in lower case") << std::string("~/documents") << false;
        QTest::addRow("Users") << std::string("/Users") << false;
        QTest::addRow("inside Applications") << std::string("/Applications/Tool.app") << false;
    }
    void refusedBroadFolders() {
        QFETCH(std::string, folder);
        QFETCH(bool, refused);
        Home home;
        // Replaces "~" with the fixture home, keeping the rest of the path. For example, "~/"
        // becomes home + "/".
        if (folder.starts_with("~")) folder = home.path() + folder.substr(1);
        fixture::writeFile(home.folder("/Documents/Project") + "/draft.txt", 10);
        fixture::writeFile(home.folder("/Documents") + "/letter.txt", 10);
        fixture::writeFile(home.folder(cachesPath) + "/cache.bin", 10);

        const Places places = macosPlaces();
        // The predicate is checked against the refused list resolved with the real services for
        // the current HOME.
        QCOMPARE(isRefusedBroadFolder(folder, resolvePlaceFolders(places, PosixFileServices()).tooBroad(places)),
                 refused);
        // A refused folder yields a report with only the tooBroad notice and no items.
        if (refused) {
            QCOMPARE(describe(scan(folder)), noticeLine(tooBroad));
        } else if (folder.starts_with(home.path())) {
            const ScanReport report = scan(folder);
            QVERIFY(std::find(report.notices.begin(), report.notices.end(), notices::tooBroad) == report.notices.end());
        }
    }

    // Only the chosen folder is read, and no location notices appear. Hidden entries and the empty
    // folder are left out. Files count their lengths, folders their allocated bytes.
    void chosenFolderCandidatesAreRemnantsToReview() {
        Home home;
        const std::string project = home.folder("/Documents/Project");
        fixture::writeFile(project + "/big.psd", 50000);
        fixture::writeFile(project + "/.hidden", 10);
        fixture::writeFile(home.folder("/Documents/Project/Assets") + "/a.png", 3000);
        fixture::makeFolder(project + "/Empty");
        fixture::writeFile(home.folder(cachesPath) + "/not-looked-at", 10);

        // The trailing "/" is dropped from item paths, so big.psd appears as project + "/big.psd".
        const ScanReport report = scan(project + "/");
        QCOMPARE(describe(report), itemLine(project + "/big.psd", 50000, RadazarCategory::remnants, Risk::review) +
                                       itemLine(project + "/Assets", fixture::allocatedBytes(project + "/Assets/a.png"),
                                                RadazarCategory::remnants, Risk::review));
        for (const RadazarItem& item : report.items) QCOMPARE(item.explanation, chosenText);
    }

    void chosenFolderFailures_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::addRow("reached through a link") << true;
        QTest::addRow("missing") << false;
    }
    void chosenFolderFailures() {
        QFETCH(bool, throughLink);
        Home home;
        const std::string real = home.folder("/Projects/real");
        fixture::writeFile(real + "/a", 10);
        fixture::writeFile(real + "/b", 20);
        fixture::makeFolder(real + "/c");
        fixture::writeFile(real + "/c/d", 20);
        // The link target is relative, so Linked resolves to the Projects folder beside it.
        fixture::makeLink("Projects", home.path() + "/Linked");

        if (!throughLink) {
            // For a missing chosen folder, the trailing "/" is trimmed in its single folderMissing
            // notice.
            QCOMPARE(describe(scan(home / "/Projects/gone/")), noticeLine(couldNotInspect(home / "/Projects/gone")));
            return;
        }
        const std::string chosen = home / "/Linked/real";
        std::vector<ChildEntry> listed;
        // Every child of a folder reached through a link gets a skippedUnsafe notice and none
        // becomes an item. The expected notices follow the real listing order.
        QVERIFY(PosixFileServices().listChildren(chosen, listed));
        std::string expected;
        for (const ChildEntry& child : listed) expected += noticeLine(skipped(chosen + "/" + child.name));
        QCOMPARE(listed.size(), std::size_t(3));
        QCOMPARE(describe(scan(chosen)), expected);
    }

    // Sizes tie at 100 bytes across 40 cache files and one download. Sorting keeps ties in
    // discovery order: cache entries in listing order, then same.dmg, because Caches is scanned
    // before Downloads.
    void equalSizesKeepDiscoveryOrder() {
        Home home;
        const std::string caches = home.folder(cachesPath);
        for (int i = 0; i < 40; ++i) fixture::writeFile(caches + "/entry-" + std::to_string(i), 100);
        fixture::writeFile(caches + "/larger", 101);
        const std::string downloads = home.folder(downloadsPath);
        fixture::writeFile(downloads + "/same.dmg", 100);
        fixture::writeFile(downloads + "/largest.dmg", 5000);

        // The real listing order, which need not be alphabetical, decides the expected order of
        // the tied cache files.
        std::vector<ChildEntry> listed;
        QVERIFY(PosixFileServices().listChildren(caches, listed));
        std::vector<std::string> expected{downloads + "/largest.dmg", caches + "/larger"};
        for (const ChildEntry& child : listed) {
            if (child.name != "larger") expected.push_back(child.path);
        }
        expected.push_back(downloads + "/same.dmg");

        std::vector<std::string> order;
        for (const RadazarItem& item : scan().items) order.push_back(item.url);
        QCOMPARE(order, expected);
    }

    // Names that are not valid UTF-8 must pass through unchanged as raw bytes in both url and id.
    void bytesThatAreNotUtf8SurviveExactly() {
        Home home;
        const std::string caches = home.folder(cachesPath);
        const std::string file = caches + "/caf\xe9-\xff\xfe.bin";
        const std::string folder = caches + "/\xc3\x28-dir";
        fixture::writeFile(file, 7);
        fixture::makeFolder(folder);
        fixture::writeFile(folder + "/x", 4000);
        fixture::makeLink(file, caches + "/link-\x80");

        const ScanReport report = scan();
        // The folder holds at least 4000 allocated bytes, so it comes before the 7-byte file.
        // notices[0] is the DerivedData folderMissing notice, so the link's notice is notices[1].
        QCOMPARE(report.items.size(), std::size_t(2));
        QCOMPARE(report.items[0].url, folder);
        QCOMPARE(report.items[0].id, folder);
        QCOMPARE(report.items[1].url, file);
        QCOMPARE(report.items[1].id, file);
        QCOMPARE(report.items[1].bytes, std::int64_t(7));
        // A no-follow status succeeds on the reported url, which shows that the bytes still name
        // the file on disk.
        QVERIFY(PosixFileServices().statusNoFollow(report.items[1].url));
        QCOMPARE(fixture::noticeLine(report.notices[1]), skipped(caches + "/link-\x80"));
    }

    void idIsStandardizedWhileUrlKeepsTheListing() {
        Home home;
        const std::string caches = home.folder(cachesPath);
        fixture::writeFile(caches + "/x.bin", 10);
        // HOME now contains "." and "..". The Home destructor still restores the variable saved
        // before the test.
        qputenv("HOME", QByteArray::fromStdString(home.path() + "/./Library/../"));
        const ScanReport report = scan();
        QCOMPARE(report.items.size(), std::size_t(1));
        // The url keeps HOME exactly as given, joined to the location and the listed name. The id
        // is the standardised path.
        QCOMPARE(report.items[0].url, home.path() + "/./Library/../Library/Caches/x.bin");
        QCOMPARE(report.items[0].id, caches + "/x.bin");

        struct stat st;
        QVERIFY(::lstat((caches + "/x.bin").c_str(), &st) == 0);
        // The identity holds device and inode, only the file-type bits of the mode, the
        // modification time to the nanosecond, and the length, all read from lstat.
        const InspectedIdentity expected{static_cast<std::uint64_t>(st.st_dev),
                                         static_cast<std::uint64_t>(st.st_ino),
                                         static_cast<std::uint32_t>(st.st_mode & S_IFMT),
                                         st.st_mtim.tv_sec,
                                         st.st_mtim.tv_nsec,
                                         st.st_size};
        QVERIFY(report.items[0].identity == expected);
    }

    // A link in any component makes a path unsafe. ".." is resolved on the text first, so
    // "~/via/../dir/file" becomes "~/dir/file", never passes through the link, and is safe.
    // Missing, root, relative and empty paths are unsafe.
    void isSafePath_data() {
        QTest::addColumn<std::string>("path");  // "~" stands for the fixture folder
        QTest::addColumn<bool>("safe");
        QTest::addRow("file") << std::string("~/dir/file") << true;
        QTest::addRow("folder") << std::string("~/dir") << true;
        QTest::addRow("standardized first") << std::string("~/dir/../dir/./file/") << true;
        QTest::addRow("link in the middle") << std::string("~/via/file") << false;
        QTest::addRow("link at the end") << std::string("~/dir/filelink") << false;
        QTest::addRow("dot-dot over a link") << std::string("~/via/../dir/file") << true;
        QTest::addRow("missing") << std::string("~/dir/missing") << false;
        QTest::addRow("root") << std::string("/") << false;
        QTest::addRow("relative") << std::string("dir/file") << false;
        QTest::addRow("empty") << std::string() << false;
    }
    void isSafePath() {
        QFETCH(std::string, path);
        QFETCH(bool, safe);
        fixture::TempRoot root;
        fixture::makeFolder(root.path() + "/dir");
        fixture::writeFile(root.path() + "/dir/file", 1);
        fixture::makeLink("file", root.path() + "/dir/filelink");
        fixture::makeLink("dir", root.path() + "/via");
        if (path.starts_with("~")) path = root.path() + path.substr(1);
        PosixFileServices files;
        QCOMPARE(dustwane::isSafePath(path, files), safe);
    }

    // Only regular files and folders have an identity. A link is not followed, and a pipe or a
    // missing path yields none.
    void inspectIdentity_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<int>("kind");  // 0: no identity
        QTest::addRow("regular file") << std::string("file") << int(S_IFREG);
        QTest::addRow("directory") << std::string("dir") << int(S_IFDIR);
        QTest::addRow("link") << std::string("link") << 0;
        QTest::addRow("pipe") << std::string("pipe") << 0;
        QTest::addRow("missing") << std::string("missing") << 0;
    }
    void inspectIdentity() {
        QFETCH(std::string, name);
        QFETCH(int, kind);
        fixture::TempRoot root;
        fixture::makeFolder(root.path() + "/dir");
        fixture::writeFile(root.path() + "/file", 321);
        fixture::makeLink("file", root.path() + "/link");
        QVERIFY(::mkfifo((root.path() + "/pipe").c_str(), 0644) == 0);
        // Rows without an identity set the time on the plain file instead, since a missing entry
        // has nothing to set. Seconds and nanoseconds are then checked exactly.
        fixture::setModified(root.path() + "/" + (kind ? name : "file"), 1'600'000'000, 123);
        PosixFileServices files;
        const auto identity = dustwane::inspectIdentity(root.path() + "/" + name, files);
        QCOMPARE(identity.has_value(), kind != 0);
        if (!identity) return;
        struct stat st;
        QVERIFY(::lstat((root.path() + "/" + name).c_str(), &st) == 0);
        QCOMPARE(identity->kind, std::uint32_t(kind));
        QCOMPARE(identity->device, std::uint64_t(st.st_dev));
        QCOMPARE(identity->inode, std::uint64_t(st.st_ino));
        QCOMPARE(identity->modifiedSeconds, std::int64_t(1'600'000'000));
        QCOMPARE(identity->modifiedNanoseconds, std::int64_t(123));
        QCOMPARE(identity->byteLength, std::int64_t(st.st_size));
    }

    // Both thread counts must give identical results.
    void assessSizeOnDisk_data() {
        QTest::addColumn<int>("threads");
        QTest::addRow("one thread") << 1;
        QTest::addRow("two threads") << 2;
    }
    void assessSizeOnDisk() {
        QFETCH(int, threads);
        fixture::TempRoot root;
        const std::string tree = root.path() + "/tree";
        fixture::makeFolder(tree + "/a/b");
        fixture::makeFolder(tree + "/.hidden");
        fixture::writeFile(tree + "/one", 5000);
        fixture::writeFile(tree + "/a/b/two", 100000);
        fixture::writeFile(tree + "/.hidden/three", 1);
        fixture::writeSparseFile(tree + "/a/sparse", 8'000'000'000);
        fixture::writeSparseFile(root.path() + "/outside", 9'000'000'000);
        fixture::makeLink(root.path() + "/outside", tree + "/link");
        QVERIFY(::mkfifo((tree + "/pipe").c_str(), 0644) == 0);
        fixture::makeFolder(root.path() + "/empty");
        fixture::writeSparseFile(root.path() + "/sparse-file", 8'000'000'000);
        fixture::makeLink("tree", root.path() + "/tree-link");

        PosixFileServices files;
        const std::int64_t treeBytes =
            fixture::allocatedBytes(tree + "/one") + fixture::allocatedBytes(tree + "/a/b/two") +
            fixture::allocatedBytes(tree + "/.hidden/three") + fixture::allocatedBytes(tree + "/a/sparse");
        // The folder sums the allocated bytes of every file, including hidden ones and the sparse
        // file's few blocks. The link's 9,000,000,000-byte target and the pipe add nothing.
        QCOMPARE(assessSize(tree, files, threads), (SizeAssessment{treeBytes, true, -1, {}}));
        QCOMPARE(assessSize(root.path() + "/empty", files, threads), (SizeAssessment{0, true, -1, {}}));
        // A file is measured by its length, not by the blocks it occupies.
        QCOMPARE(assessSize(root.path() + "/sparse-file", files, threads),
                 (SizeAssessment{8'000'000'000, true, -1, {}}));
        // A path that does not exist measures 0 and is marked incomplete.
        QCOMPARE(assessSize(root.path() + "/missing", files, threads), (SizeAssessment{0, false, -1, {}}));
        // A link is measured as itself, never walked.
        QCOMPARE(assessSize(root.path() + "/tree-link", files, threads), (SizeAssessment{4, true, -1, {}}));
    }

    // Over a folder holding f1 and sub/f2, whose statuses are scripted.
    void assessSizeScripted_data() {
        using Step = fixture::ScriptedDirectoryAccess::Step;
        QTest::addColumn<FileStatus>("first");
        QTest::addColumn<FileStatus>("second");
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("attributes");  // 0 real, 1 none, 2 a file without a size
        QTest::addColumn<std::int64_t>("bytes");
        QTest::addColumn<bool>("complete");
        const std::int64_t max = std::numeric_limits<std::int64_t>::max();
        // Sizes no file of one byte has on a real disk.
        const FileStatus block = regularWithSize(1000, 1);
        // Allocated bytes win over length: 8192 + 512 = 8704, not 10 + 20 = 30.
        QTest::addRow("allocation preferred") << regularWithSize(8192, 10) << regularWithSize(512, 20)
                                              << int(Step::none) << QString() << 0 << std::int64_t(8704) << true;
        // With the allocation unknown (-1), lengths are summed: 4000 + 100 = 4100.
        QTest::addRow("file size when allocation unknown")
            << regularWithSize(-1, 4000) << regularWithSize(-1, 100) << int(Step::none) << QString() << 0
            << std::int64_t(4100) << true;
        // (max - 10) + 20 would overflow. The sum is held at the largest int64 value and reported
        // as incomplete.
        QTest::addRow("overflow stops at the largest value") << regularWithSize(max - 10, 1) << regularWithSize(20, 20)
                                                             << int(Step::none) << QString() << 0 << max << false;
        QTest::addRow("a file's status cannot be read")
            << block << block << int(Step::statusAt) << "f2" << 0 << std::int64_t(1000) << false;
        QTest::addRow("a folder cannot be opened")
            << block << block << int(Step::openSubfolder) << "sub" << 0 << std::int64_t(1000) << false;
        QTest::addRow("a listing fails") << block << block << int(Step::readListing) << "sub" << 0 << std::int64_t(1000)
                                         << false;
        QTest::addRow("cannot be walked")
            << block << block << int(Step::openFolder) << "x" << 0 << std::int64_t(0) << false;
        // Missing item attributes, or a file without a size, give 0 and incomplete, whatever the
        // walk would find.
        QTest::addRow("no attributes") << block << block << int(Step::none) << QString() << 1 << std::int64_t(0)
                                       << false;
        QTest::addRow("file without a size")
            << block << block << int(Step::none) << QString() << 2 << std::int64_t(0) << false;
    }
    void assessSizeScripted() {
        QFETCH(FileStatus, first);
        QFETCH(FileStatus, second);
        QFETCH(int, failing);
        QFETCH(QString, name);
        QFETCH(int, attributes);
        QFETCH(std::int64_t, bytes);
        QFETCH(bool, complete);
        fixture::TempRoot root;
        const std::string folder = root.path() + "/x";
        fixture::makeFolder(folder + "/sub");
        fixture::writeFile(folder + "/f1", 1);
        fixture::writeFile(folder + "/sub/f2", 1);
        // f1 and sub/f2 exist on disk, so the walk reaches the names that the scripted statuses
        // and failures are keyed on.
        ScriptedFiles files;
        files.steps.statuses = {{"f1", first}, {"f2", second}};
        files.steps.failing = fixture::ScriptedDirectoryAccess::Step(failing);
        files.steps.name = name.toStdString();
        // Code 1 answers no attributes, and code 2 answers attributes that have no size. Code 0
        // leaves attributes unset so the real ones are read.
        if (attributes == 1) files.attributes = std::optional<ItemAttributes>();
        if (attributes == 2) files.attributes = ItemAttributes{false, std::nullopt};
        for (const int threads : {1, 2})
            QCOMPARE(assessSize(folder, files, threads), (SizeAssessment{bytes, complete, -1, {}}));
    }

private:
    // Lives as long as the test object, so the XDG_DATA_HOME folder set in initTestCase stays
    // valid for every test.
    fixture::TempRoot dataHome_;
};

// Runs the tests without creating a Qt application object.
QTEST_APPLESS_MAIN(ScanTest)
#include "tst_scan.moc"
