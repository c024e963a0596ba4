// The standard scan on the Linux profile, over a developer's home in a
// temporary folder: what is offered and where, what is never offered, the
// home reached through a link, missing against unreadable folders, and the
// macOS profile on the same home.
#include <QtTest>

#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "Cleanup.h"
#include "DeveloperHomeScan.h"
#include "ForwardingFiles.h"
#include "FreedesktopTrash.h"
#include "HomeTrash.h"
#include "Places.h"
#include "RadazarEngine.h"

using namespace dustwane;
using fixture::DeveloperHome;
using fixture::diskThreads;
using fixture::named;
using fixture::scan;
using fixture::scanTime;

namespace {

// Builds the Linux places from a default-constructed PlaceEnvironment, unlike the trash lookup in
// cleanupChecksBelowTheRealHome, which takes PlaceEnvironment::current().
Places linuxProfile() { return linuxPlaces(PlaceEnvironment{}); }

// The real services, except that listing one folder fails with `error`.
class FailingListing final : public fixture::ForwardingFiles {
public:
    // The folder is matched by exact string comparison, so `failing` must be spelled exactly as
    // the scan passes it to listChildren; every other folder is forwarded to the real services.
    FailingListing(std::string failing, int failure) {
        onListChildren = [this, failing = std::move(failing), failure](const std::string& folder,
                                                                       std::vector<ChildEntry>& children, int* error) {
            if (folder != failing) return real.listChildren(folder, children, error);
            // The error pointer may be null, so the failure code is stored only when one is given;
            // returning false is what reports the failed listing.
            if (error) *error = failure;
            return false;
        };
    }
};

// Every name here must be offered as a download. "b.TAR.XZ" checks that suffixes are compared
// without regard to case, and the compound names check that the whole ".tar.*" ending is matched.
constexpr const char* downloadNames[] = {"a.deb", "a.rpm",  "a.AppImage", "a.flatpak", "a.flatpakref", "a.snap",
                                         "a.run", "a.img",  "a.7z",       "a.rar",     "a.tar",        "a.tgz",
                                         "a.txz", "a.tbz2", "a.tar.gz",   "b.TAR.XZ",  "a.tar.bz2",    "a.tar.zst",
                                         "a.dmg", "a.pkg",  "a.zip",      "a.xip",     "a.iso"};
// Near misses that must not be offered: lone compression suffixes, a suffix added after an archive
// ending, a look-alike extension, and names that consist only of an extension word.
constexpr const char* otherNames[] = {"a.gz", "a.xz", "a.zst", "tar.gz", "a.debx", "a.tar.gz.part", "deb", "a.txt"};

// The expected explanation for the Flatpak app cache, compared word for word in
// developerHomeReport.
const std::string cachesText =
    "Application cache. Some caches contain offline resources or session state. Review before removal.";

}  // namespace

// QTest::addColumn and QFETCH can carry only registered metatypes, so without these declarations
// the enum columns would not compile.
Q_DECLARE_METATYPE(dustwane::RadazarCategory)
Q_DECLARE_METATYPE(dustwane::Risk)

class LinuxPlacesScanTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: a name the list shows, where it lies below the real home, its
    // category and risk; rows without a place are never offered.
    void developerHome_data() {
        // Each row is run twice, once against a home reached directly and once against a home
        // reached through a link.
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("relative");
        QTest::addColumn<RadazarCategory>("category");
        QTest::addColumn<Risk>("risk");
        using C = RadazarCategory;
        struct Row {
            const char* name;
            const char* relative;
            C category;
            Risk risk;
        };
        // Rows with an empty place end the test before category and risk are compared, so those
        // two fields are never checked for them. The thirteen rows with a place are the thirteen
        // items developerHomeReport expects.
        const Row rows[] = {
            {"pip", ".cache/pip", C::xcode, Risk::rebuildable},
            {"ccache", ".cache/ccache", C::xcode, Risk::review},
            {"pypoetry/cache", ".cache/pypoetry/cache", C::xcode, Risk::rebuildable},
            {"JetBrains/IdeaIC2024.1/index", ".cache/JetBrains/IdeaIC2024.1/index", C::xcode, Risk::review},
            {".npm/_cacache", ".npm/_cacache", C::xcode, Risk::rebuildable},
            {".cargo/registry/cache", ".cargo/registry/cache", C::xcode, Risk::rebuildable},
            {"thumbnails", ".cache/thumbnails", C::caches, Risk::review},
            {"org.example.Viewer", ".var/app/org.example.Viewer/cache", C::caches, Risk::review},
            {"tool_1.0_amd64.deb", "Fetched/tool_1.0_amd64.deb", C::downloads, Risk::review},
            {"Editor-2.1-x86_64.AppImage", "Fetched/Editor-2.1-x86_64.AppImage", C::downloads, Risk::review},
            {"source-3.0.tar.gz", "Fetched/source-3.0.tar.gz", C::downloads, Risk::review},
            {"disc.iso", "Fetched/disc.iso", C::downloads, Risk::review},
            {"Quoin", ".config/Quoin", C::remnants, Risk::review},
            // Claimed by the Development Wing, or holding the user's own
            // data or settings: never offered whole.
            {"pypoetry", "", C::caches, Risk::review},
            {"JetBrains", "", C::caches, Risk::review},
            {"JetBrains/IdeaIC2024.1/LocalHistory", "", C::xcode, Risk::review},
            {"pypoetry/virtualenvs", "", C::xcode, Risk::review},
            {".m2/repository", "", C::xcode, Risk::review},
            {"org.example.Quiet", "", C::caches, Risk::review},
            {"cache", "", C::caches, Risk::review},
            {"ibus", "", C::caches, Risk::review},
            {"doc", "", C::caches, Risk::review},
            // Not an installer or archive, or not in the download folder.
            {"notes.txt", "", C::downloads, Risk::review},
            {"log.gz", "", C::downloads, Risk::review},
            {"old.deb", "", C::downloads, Risk::review},
            {"Old Installer.dmg", "", C::downloads, Risk::review},
        };
        for (const bool throughLink : {false, true}) {
            for (const Row& row : rows) {
                // The suffix keeps the tags of the two passes distinct: 26 rows become 52 cases,
                // for example "pip" and "pip (home through a link)".
                QTest::addRow("%s%s", row.name, throughLink ? " (home through a link)" : "")
                    << throughLink << std::string(row.name) << std::string(row.relative) << row.category << row.risk;
            }
        }
    }
    void developerHome() {
        QFETCH(bool, throughLink);
        QFETCH(std::string, name);
        QFETCH(std::string, relative);
        QFETCH(RadazarCategory, category);
        QFETCH(Risk, risk);
        const DeveloperHome& home = this->home(throughLink);
        // Items are matched by their displayed name, so an absent name gives an empty result and a
        // name offered twice fails the size check below.
        const auto found = named(report(throughLink), name);
        if (relative.empty()) {
            QVERIFY(found.empty());
            return;
        }
        QCOMPARE(found.size(), std::size_t(1));
        // home.path names the folder below the real home. In the link rows, this checks that the
        // scan reports the resolved location rather than the spelling through the link.
        QCOMPARE(found[0]->url, home.path(relative));
        QCOMPARE(found[0]->category, category);
        QCOMPARE(found[0]->risk, risk);
    }

    // The whole report: thirteen candidates, each once, and no notice for the
    // tool caches that are simply absent; the texts name the tool's data.
    void developerHomeReport() {
        for (const bool throughLink : {false, true}) {
            const ScanReport& report = this->report(throughLink);
            // An empty notice list shows that absent tool caches are silently skipped. Missing
            // standard folders, by contrast, produce a notice in missingIsNotForbidden.
            QCOMPARE(report.notices, std::vector<std::string>{});
            QCOMPARE(report.items.size(), std::size_t(13));
            std::set<std::string> ids;
            // Collecting ids into a set and comparing its size with the item count proves that no
            // two items share an id.
            for (const RadazarItem& item : report.items) ids.insert(item.id);
            QCOMPARE(ids.size(), report.items.size());
            QCOMPARE(named(report, "pip")[0]->explanation,
                     std::string("Older pip download and wheel cache. Project source is stored elsewhere; the tool "
                                 "downloads or rebuilds it on demand, so the next build may take longer."));
            // The ccache wording about a recent build matches the review risk the row table
            // expects for it, while pip, described as older, stays rebuildable.
            QCOMPARE(named(report, "ccache")[0]->explanation,
                     std::string("Recently modified ccache compiler cache. This is generally rebuildable, but a "
                                 "recent build may be using it. Review before moving it."));
            QCOMPARE(named(report, "org.example.Viewer")[0]->explanation, cachesText);
        }
    }

    // The same home on the macOS profile: today's places and wording, and
    // only the disk image in ~/Downloads.
    void developerHomeOnTheMacProfile() {
        // The home is fetched before scanning so that the scan runs on this untouched home and not
        // on one made by another test.
        const DeveloperHome& home = this->home(false);
        const ScanReport report = scan(macosPlaces());
        QCOMPARE(report.items.size(), std::size_t(1));
        // The Fetched folder set for Linux plays no part here, so the Downloads folder is what
        // yields the single candidate. Old Installer.dmg is never offered on the Linux profile.
        QCOMPARE(report.items[0].url, home.path("Downloads/Old Installer.dmg"));
        QCOMPARE(report.items[0].category, RadazarCategory::downloads);
        const std::string hint = ". macOS may require permission.";
        // The notices are compared as an ordered vector, so DerivedData, Caches, Application
        // Support is the order that must be kept.
        QCOMPARE(report.notices, (std::vector<std::string>{
                                     "Could not inspect " + home.path("Library/Developer/Xcode/DerivedData") + hint,
                                     "Could not inspect " + home.path("Library/Caches") + hint,
                                     "Could not inspect " + home.path("Library/Application Support") + hint}));
    }

    // A standard folder that does not exist is not found; one that cannot be
    // read keeps the permission wording. Without user-dirs.dirs the download
    // folder is ~/Downloads.
    void missingIsNotForbidden_data() {
        // `removed` is deleted before the scan, and listing `refused` fails with EACCES. The
        // expected notice is "Could not inspect " followed by home.path of `notice`.
        QTest::addColumn<std::string>("removed");
        QTest::addColumn<std::string>("refused");
        QTest::addColumn<std::string>("notice");
        const std::string notFound = "No such folder was found.";
        QTest::addRow("no config folder") << std::string(".config") << std::string() << ".config. " + notFound;
        QTest::addRow("no download folder") << std::string("Fetched") << std::string() << "Fetched. " + notFound;
        // Removing .local is reported against .local/share, the folder the scan actually inspects.
        QTest::addRow("no data folder") << std::string(".local") << std::string() << ".local/share. " + notFound;
        QTest::addRow("cache folder unreadable")
            << std::string() << std::string(".cache") << std::string(".cache. Check that you may read it.");
        QTest::addRow("Flatpak apps unreadable")
            << std::string() << std::string(".var/app") << std::string(".var/app. Check that you may read it.");
    }
    void missingIsNotForbidden() {
        QFETCH(std::string, removed);
        QFETCH(std::string, refused);
        QFETCH(std::string, notice);
        // A fresh home is built here instead of the shared one, because rows delete folders from
        // it.
        DeveloperHome home;
        // The removal result is verified so that a folder left in place cannot make the row pass
        // for the wrong reason.
        if (!removed.empty()) QVERIFY(QDir(QString::fromStdString(home.path(removed))).removeRecursively());
        const ScanReport report = scan(linuxProfile(), FailingListing(home.path(refused), EACCES));
        QCOMPARE(report.notices, std::vector<std::string>{"Could not inspect " + home.path(notice)});
        // Only the "no config folder" row expects old.deb. Without .config there is no
        // user-dirs.dirs, so the download folder falls back to ~/Downloads, where old.deb is
        // offered. In every other row Fetched is the download folder and old.deb stays hidden.
        QCOMPARE(named(report, "old.deb").size(), std::size_t(removed == ".config" ? 1 : 0));
    }

    // Installers and archives of Linux, compound archive names included,
    // compared in lower case; all in one download folder.
    void linuxDownloads_data() {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<bool>("candidate");
        for (const char* name : downloadNames) QTest::addRow("%s", name) << std::string(name) << true;
        for (const char* name : otherNames) QTest::addRow("%s", name) << std::string(name) << false;
    }
    void linuxDownloads() {
        QFETCH(std::string, name);
        QFETCH(bool, candidate);
        // The folder of every listed name is built and scanned once, on the first row, and each
        // later row reads the same report. Each file is given 1234 bytes.
        if (!downloads_) {
            downloads_ = std::make_unique<DeveloperHome>();
            for (const char* each : downloadNames) downloads_->file(std::string("Fetched/") + each, 1234);
            for (const char* each : otherNames) downloads_->file(std::string("Fetched/") + each, 1234);
            downloadsReport_ = scan(linuxProfile());
        }
        const auto found = named(downloadsReport_, name);
        // Exactly one item for a candidate and none otherwise, so a name matched by two rules
        // would also fail.
        QCOMPARE(found.size(), std::size_t(candidate ? 1 : 0));
        if (candidate) QCOMPARE(found[0]->category, RadazarCategory::downloads);
    }

    // Through a link the cleanup allows exactly the folders the scan
    // inspected, below the real home, and every candidate passes its check.
    void cleanupChecksBelowTheRealHome() {
        // A fresh home reached through a link, because the trash move below changes it.
        DeveloperHome home(true);
        const Places places = linuxProfile();
        PosixFileServices files;
        const ScanReport report = scan(places);
        // Without a chosen folder, the allowed parents are the folders of the standard scan.
        const std::set<std::string> allowed = allowedParentsFor(std::nullopt, places, files);
        for (const char* folder :
             {".cache", ".cache/pypoetry", ".cache/JetBrains/IdeaIC2024.1", ".npm", ".cargo/registry",
              ".var/app/org.example.Viewer", "Fetched", ".config", ".local/share"})
            QVERIFY2(allowed.count(home.path(folder)), folder);
        // Downloads is absent because Fetched is the download folder here. The link spelling of
        // .cache is absent because only real-home paths are allowed.
        QVERIFY(!allowed.count(home.path("Downloads")));
        QVERIFY(!allowed.count(home.home() + "/.cache"));
        QVERIFY(preCheckPasses(report.items, allowed, files));
        // A chosen folder spelled below the link is inspected below the real
        // home as well.
        QCOMPARE(allowedParentsFor(home.home() + "/Fetched", places, files),
                 std::set<std::string>{home.path("Fetched")});
        // The chosen folder is spelled through the link and with a trailing slash. It yields six
        // items, two more than the four Fetched rows the standard scan offers.
        const ScanReport chosen = scanRadazar(home.home() + "/Fetched/", places, files, scanTime, diskThreads);
        QCOMPARE(chosen.notices, std::vector<std::string>{});
        QCOMPARE(chosen.items.size(), std::size_t(6));

        // And the home Trash takes the item, below the real home as well.
        const auto deb = named(report, "tool_1.0_amd64.deb");
        QCOMPARE(deb.size(), std::size_t(1));
        // The trash folder comes from the process's current environment, not the default one used
        // for the places.
        FreedesktopTrash trash(homeTrashFolder(PlaceEnvironment::current(), files));
        const TrashMoveResults moved = performTrashMoves({*deb[0]}, allowed, files, trash);
        QCOMPARE(moved.failureLines, std::vector<std::string>{});
        // trashed() lists names, so this shows the item reached the home's Trash and nothing else
        // did.
        QCOMPARE(home.trashed(), std::vector<std::string>{"tool_1.0_amd64.deb"});
    }

    // Too broad to choose on Linux, after standardization.
    void tooBroad_data() {
        // For each spelling, the leading "~" is replaced by home.home(), so the link case tests
        // the home as spelled through the link.
        QTest::addColumn<std::string>("folder");  // "~" is the home as spelled
        QTest::addColumn<bool>("refused");
        // Refusal applies to the folder itself after standardization: "~/.local/../.config/." is
        // refused like "~/.config", while "~/Papers/2024" below the refused "~/Papers" is allowed
        // in the next list.
        for (const char* folder : {"~",           "~/",
                                   "~/Papers",    "~/Documents",
                                   "~/Desktop",   "~/Music",
                                   "~/Pictures",  "~/Videos",
                                   "~/Templates", "~/Public",
                                   "~/.config",   "~/.local/share",
                                   "~/.local",    "~/.local/../.config/.",
                                   "/",           "/usr",
                                   "/etc",        "/var",
                                   "/home",       "/root",
                                   "/boot",       "/srv",
                                   "/opt",        "/bin",
                                   "/sbin",       "/lib",
                                   "/lib64",      "/proc",
                                   "/sys",        "/dev",
                                   "/run",        "/snap"})
            QTest::addRow("%s", folder) << std::string(folder) << true;
        for (const char* folder :
             {"~/Fetched", "~/Downloads", "~/.cache", "~/Papers/2024", "/usr/local", "/opt/tool", "/mnt", "/media"})
            QTest::addRow("%s", folder) << std::string(folder) << false;
    }
    void tooBroad() {
        QFETCH(std::string, folder);
        QFETCH(bool, refused);
        const Places places = linuxProfile();
        for (const bool throughLink : {false, true}) {
            const DeveloperHome& home = this->home(throughLink);
            const std::string chosen = folder.starts_with("~") ? home.home() + folder.substr(1) : folder;
            // Folders are resolved inside the loop, after home() has switched to the current
            // spelling, so each pass sees its own home.
            const PlaceFolders folders = resolvePlaceFolders(places, PosixFileServices());
            QCOMPARE(isRefusedBroadFolder(chosenFolderPath(chosen, folders), folders.tooBroad(places)), refused);
        }
        // The scan says so and lists nothing.
        if (refused && folder.starts_with("~")) {
            const DeveloperHome& home = this->home(false);
            QCOMPARE(
                scanRadazar(home.home() + folder.substr(1), places, PosixFileServices(), scanTime, diskThreads).notices,
                std::vector<std::string>{std::string(notices::tooBroad)});
        }
    }

private:
    // One untouched developer home per spelling, and its Linux scan, shared
    // by the rows that only read it.
    const DeveloperHome& home(bool throughLink) {
        // The reference lets the home be created in its map slot on first use and reused
        // afterwards.
        std::unique_ptr<DeveloperHome>& slot = homes_[throughLink];
        if (!slot) slot = std::make_unique<DeveloperHome>(throughLink);
        // use() runs on every call, whether or not the home was just created, so the caller's next
        // scan follows this home.
        slot->use();
        return *slot;
    }
    const ScanReport& report(bool throughLink) {
        // One scan per spelling. home() is called first so that the cached report is made with the
        // matching home in use.
        if (!reports_.count(throughLink)) {
            home(throughLink);
            reports_[throughLink] = scan(linuxProfile());
        }
        return reports_[throughLink];
    }

    // Keyed by throughLink; each holds one home that the read-only rows share.
    std::map<bool, std::unique_ptr<DeveloperHome>> homes_;
    std::map<bool, ScanReport> reports_;
    // A separate home used only by linuxDownloads, with the report scanned from it on that test's
    // first row.
    std::unique_ptr<DeveloperHome> downloads_;
    ScanReport downloadsReport_;
};

// The appless main constructs no Qt application object, which these file-system tests do not need.
QTEST_APPLESS_MAIN(LinuxPlacesScanTest)
#include "tst_linux_places.moc"
