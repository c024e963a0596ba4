// The standard scan on the Linux profile where the places themselves are
// suspect: folders the environment names outside the home or not the
// user's, places that overlap, and credentials kept beside caches. Every
// row runs over a developer's home in a temporary folder; nothing outside
// the home may be read, offered or allowed to the cleanup.
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "Cleanup.h"
#include "NoticeLines.h"
#include "DeveloperHome.h"
#include "ForwardingFiles.h"
#include "Paths.h"
#include "Places.h"
#include "RadazarEngine.h"
#include "ScriptedDirectoryAccess.h"

using namespace dustwane;
using fixture::DeveloperHome;

namespace {

// The scan's clock, fixed at the fixture's own notion of now, so every row sees the same time.
const std::chrono::system_clock::time_point scanTime{std::chrono::seconds(DeveloperHome::nowSeconds)};
// The threads a scan here reads the disk on, as the application's default.
constexpr int diskThreads = 2;

// Someone else, for folders that are not the user's.
constexpr uid_t otherUser = 65534;

// The real services, remembering every folder whose contents were read:
// listed, or walked below.
class ReadRecorder final : public fixture::ForwardingFiles {
public:
    // Walks go through steps_, which keeps the roots it is asked to walk. Each listChildren call
    // records its folder and then forwards it to the real services.
    ReadRecorder() {
        walkSteps = &steps_;
        onListChildren = [this](const std::string& folder, std::vector<ChildEntry>& children, int* error) {
            read_.insert(folder);
            return real.listChildren(folder, children, error);
        };
    }

    // Union of the folders that were listed and the roots that were walked: every folder whose
    // contents the scan read.
    std::set<std::string> read() const {
        std::set<std::string> read = read_;
        for (const std::string& root : steps_.roots()) read.insert(root);
        return read;
    }

private:
    fixture::ScriptedDirectoryAccess steps_;
    mutable std::set<std::string> read_;
};

// Below the real home: relative; elsewhere: absolute, and a failure.
std::set<std::string> relativeTo(const std::string& home, const std::set<std::string>& paths) {
    // Paths below the home become relative, e.g. "<root>/home/ann/.cache/pip" becomes
    // ".cache/pip". Others stay absolute, and so never match the relative expectations. The home
    // itself stays absolute too.
    std::set<std::string> relative;
    for (const std::string& path : paths)
        relative.insert(path.starts_with(home + "/") ? path.substr(home.size() + 1) : path);
    return relative;
}

std::set<std::string> candidatePaths(const ScanReport& report, const std::string& home) {
    std::set<std::string> paths;
    for (const RadazarItem& item : report.items) paths.insert(item.url);
    return relativeTo(home, paths);
}

// What each base folder of the developer home reaches, below the real home:
// its candidates, and the folders the cleanup may move them out of.
struct Reach {
    std::vector<std::string> candidates;
    std::vector<std::string> parents;
};

// Keyed by the outcome names used in the rows. "home" is what the home reaches whatever the
// variables say, so it is always added. The "in the stash" entries are what a good folder under
// ~/Stash reaches instead of the usual one.
const std::map<std::string, Reach> reaches = {
    {"cache",
     {{".cache/pip", ".cache/ccache", ".cache/pypoetry/cache", ".cache/JetBrains/IdeaIC2024.1/index",
       ".cache/thumbnails"},
      {".cache", ".cache/pypoetry", ".cache/JetBrains/IdeaIC2024.1"}}},
    {"cache in the stash", {{"Stash/cache/sprockets"}, {"Stash/cache"}}},
    {"home",
     {{".npm/_cacache", ".cargo/registry/cache", ".var/app/org.example.Viewer/cache"},
      {".npm", ".cargo/registry", ".var/app/org.example.Viewer"}}},
    {"config", {{".config/Quoin"}, {".config"}}},
    {"config in the stash", {{"Stash/config/Quoin-Studio"}, {"Stash/config"}}},
    {"data", {{".local/share/TheLarder"}, {".local/share"}}},
    {"data in the stash", {{"Stash/data/VORLANDE-Development"}, {"Stash/data"}}},
    {"download",
     {{"Fetched/tool_1.0_amd64.deb", "Fetched/Editor-2.1-x86_64.AppImage", "Fetched/source-3.0.tar.gz",
       "Fetched/disc.iso"},
      {"Fetched"}}},
    {"usual download", {{"Downloads/Old Installer.dmg", "Downloads/old.deb"}, {"Downloads"}}},
    {"download in the stash", {{"Stash/dl/good.deb"}, {"Stash/dl"}}},
};

// The same things outside the home, and in the home but someone else's: a
// scan that reads them would offer them.
void outsideThings(const std::string& folder) {
    // Each thing, 3000 bytes, is something a scan would offer if it read this folder: a package, a
    // pip cache, and two apps' data.
    for (const char* thing : {"x.deb", "pip/wheel", "Quoin/library.db", "TheLarder/notes.db"}) {
        const std::string path = folder + "/" + thing;
        fixture::makeFolder(paths::parent(path));
        fixture::writeFile(path, 3000);
    }
}

}  // namespace

class LinuxPlaceChecksTest : public QObject {
    Q_OBJECT

private slots:
    // Each XDG variable, and the download folder user-dirs.dirs names, set to
    // one value. "~" is the home, "@" the fixture's root (beside the home);
    // the outcome is what the named base folder reaches instead of the usual:
    // "usual", "none" (refused), "stash" (the good folder), or "usual
    // downloads" (none is named, so the usual ~/Downloads).
    void environmentFolders_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("outcome");
        // Written with "~" and "@" as in value, and turned into a notice line in the test.
        QTest::addColumn<QString>("notice");  // the refused folder's real path and why; "" for none
        QTest::addColumn<bool>("chowned");    // needs a folder of another user
        // The good folder each variable may name instead of the usual one, all under ~/Stash.
        const std::pair<const char*, const char*> variables[] = {{"XDG_CACHE_HOME", "~/Stash/cache"},
                                                                 {"XDG_CONFIG_HOME", "~/Stash/config"},
                                                                 {"XDG_DATA_HOME", "~/Stash/data"},
                                                                 {"XDG_DOWNLOAD_DIR", "~/Stash/dl"}};
        for (const auto& [variable, good] : variables) {
            // The download folder falls back to ~/Downloads where other variables fall back to
            // their usual folder or are refused.
            const bool download = QString(variable) == "XDG_DOWNLOAD_DIR";
            const auto row = [&](const char* name, const QString& value, const char* outcome, const QString& notice,
                                 bool chowned = false) {
                QTest::addRow("%s: %s", variable, name)
                    << QString(variable) << value << QString(outcome) << notice << chowned;
            };
            row("the root", "/", "none", "/, is outside your home folder");
            row("/etc", "/etc", "none", "/etc, is outside your home folder");
            // The home is <root>/home/ann, so two ".." steps reach <root>, and the notice names
            // the resolved "@/etc", not the text as written.
            row("$HOME/../../etc", "~/../../etc", "none", "@/etc, is outside your home folder");
            row("another user's home", "@/home/bob", "none", "@/home/bob, is outside your home folder", true);
            row("a folder in the home that is not yours", "~/Borrowed", "none", "~/Borrowed, belongs to someone else",
                true);
            // The link resolves to @/etc, so the notice names the real path, not ~/elsewhere.
            row("a link from the home to a folder outside", "~/elsewhere", "none",
                "@/etc, is outside your home folder");
            // A relative value is ignored without a notice, and the usual folder is used.
            row("a relative path", "Stash/relative", download ? "usual downloads" : "usual", "");
            if (download) {
                // Naming the home as the download folder quietly falls back to ~/Downloads. The
                // other variables refuse it with the homeItself notice.
                row("the home itself", "~", "usual downloads", "");
            } else {
                row("the home itself", "~", "none", "~, is your home folder itself");
            }
            row("a good folder inside the home", good, "stash", "");
        }
    }
    void environmentFolders() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, outcome);
        QFETCH(QString, notice);
        QFETCH(bool, chowned);
        // Only the rows that need another owner are skipped; the rest run unprivileged.
        if (chowned && !fixture::runningAsRoot()) QSKIP("Only root can give a folder to another user.");

        DeveloperHome home;
        const std::string& real = home.real();
        // The fixture puts the home at <root>/home/ann, so cutting that suffix gives the root,
        // e.g. "/tmp/q/home/ann" becomes "/tmp/q".
        const std::string root = real.substr(0, real.size() - std::string("/home/ann").size());
        home.file(".local/share/TheLarder/notes.db", 5000);
        home.file("Stash/cache/sprockets/blob", 5000);
        home.file("Stash/config/Quoin-Studio/project.db", 5000);
        home.file("Stash/data/VORLANDE-Development/state", 5000);
        home.file("Stash/dl/good.deb", 5000);
        // The same bait in three places: outside the home, in another user's home, and in a home
        // folder that is chowned away only in root rows.
        outsideThings(root + "/etc");
        outsideThings(root + "/home/bob");
        outsideThings(real + "/Borrowed");
        fixture::makeLink(root + "/etc", real + "/elsewhere");
        if (chowned) {
            QCOMPARE(::chown((root + "/home/bob").c_str(), otherUser, otherUser), 0);
            QCOMPARE(::chown((real + "/Borrowed").c_str(), otherUser, otherUser), 0);
        }

        // "~" becomes homeWord and "@" the root. For user-dirs.dirs homeWord is the literal
        // "$HOME", which that file's values use.
        const auto expand = [&](QString text, const std::string& homeWord) {
            if (text.startsWith("~")) return homeWord + text.mid(1).toStdString();
            if (text.startsWith("@")) return root + text.mid(1).toStdString();
            return text.toStdString();
        };
        PlaceEnvironment environment;
        const std::string named = expand(value, real);
        if (variable == "XDG_CACHE_HOME") environment.xdgCacheHome = named;
        if (variable == "XDG_CONFIG_HOME") environment.xdgConfigHome = named;
        if (variable == "XDG_DATA_HOME") environment.xdgDataHome = named;
        if (variable == "XDG_DOWNLOAD_DIR")
            home.file(".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + expand(value, "$HOME") + "\"\n");
        const Places places = linuxPlaces(environment);

        // What each base folder reaches in this row.
        std::map<std::string, std::string> bases = {
            {"cache", "cache"}, {"config", "config"}, {"data", "data"}, {"download", "download"}};
        // The base folder the row's variable names.
        const std::string base = variable == "XDG_DOWNLOAD_DIR"  ? "download"
                                 : variable == "XDG_CACHE_HOME"  ? "cache"
                                 : variable == "XDG_CONFIG_HOME" ? "config"
                                                                 : "data";
        if (outcome == "none") bases[base] = "";
        if (outcome == "stash") bases[base] += " in the stash";
        // With no download folder named, the usual one applies.
        if (outcome == "usual downloads") bases["download"] = "usual download";
        // Without the usual config folder there is no user-dirs.dirs to name
        // the download folder.
        if (base == "config" && outcome != "usual") bases["download"] = "usual download";
        std::set<std::string> candidates;
        std::set<std::string> parents;
        // Bases with an empty reach were refused and add nothing. The home's own reach is added
        // after the loop, since no variable affects it.
        for (const auto& [kind, reach] : bases) {
            if (reach.empty()) continue;
            candidates.insert(reaches.at(reach).candidates.begin(), reaches.at(reach).candidates.end());
            parents.insert(reaches.at(reach).parents.begin(), reaches.at(reach).parents.end());
        }
        candidates.insert(reaches.at("home").candidates.begin(), reaches.at("home").candidates.end());
        parents.insert(reaches.at("home").parents.begin(), reaches.at("home").parents.end());

        ReadRecorder files;
        // No folder is chosen, so the scan covers the places.
        const ScanReport report = scanRadazar(std::nullopt, places, files, scanTime, diskThreads);
        std::vector<std::string> notices;
        // Turns the row's notice into the fixture's line form. For example "~/Borrowed, belongs to
        // someone else" from XDG_CACHE_HOME becomes "notYours <home>/Borrowed XDG_CACHE_HOME". A
        // download refusal names user-dirs.dirs instead of a variable.
        if (!notice.isEmpty()) {
            const qsizetype comma = notice.lastIndexOf(QStringLiteral(", "));
            const QString why = notice.mid(comma + 2);
            const std::string kind = why == "is outside your home folder"  ? "outsideHome"
                                     : why == "is your home folder itself" ? "homeItself"
                                                                           : "notYours";
            const std::string namedIn = base == "download" ? "user-dirs.dirs" : variable.toStdString();
            notices.push_back(kind + " " + expand(notice.left(comma), real) + " " + namedIn);
        }
        QCOMPARE(fixture::noticeLines(report.notices), notices);
        QCOMPARE(candidatePaths(report, real), candidates);
        // Checked on the full urls too, since relativeTo alone would let an absolute path through
        // as a mismatch without saying where.
        for (const RadazarItem& item : report.items) QVERIFY2(item.url.starts_with(real + "/"), item.url.c_str());
        // The home itself is read too: the build products are searched from it.
        for (const std::string& folder : files.read())
            QVERIFY2(folder == real || folder.starts_with(real + "/"), folder.c_str());

        // Allowed parents must be the reached parents exactly, and every item the scan offers must
        // pass the pre-check against them.
        const std::set<std::string> allowed = allowedParentsFor(std::nullopt, places, files);
        QCOMPARE(relativeTo(real, allowed), parents);
        QVERIFY(preCheckPasses(report.items, allowed, files));
        // An item outside the home never passes, whatever was approved.
        RadazarItem stray;
        stray.url = root + "/etc/x.deb";
        stray.identity = *inspectIdentity(stray.url, files);
        QVERIFY(!preCheckPasses({stray}, allowed, files));
    }

    // The refusals themselves, as the screens receive them.
    void refusalNotices() {
        DeveloperHome home;
        // Enough "../" to climb past the root; ".." at "/" stays "/", so this resolves to /etc.
        home.file(".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/../../../../../../../../../../etc\"\n");
        PlaceEnvironment environment;
        environment.xdgCacheHome = "/etc";
        environment.xdgDataHome = home.real();
        // XDG_CONFIG_HOME is left unset, so it raises no notice and user-dirs.dirs is read from
        // the usual config folder.
        const ScanReport report =
            scanRadazar(std::nullopt, linuxPlaces(environment), PosixFileServices(), scanTime, diskThreads);
        Notice cache{.kind = Notice::Kind::outsideHome, .path = "/etc", .detail = "XDG_CACHE_HOME"};
        cache.base = PlaceBase::cacheFolder;
        Notice data{.kind = Notice::Kind::homeItself, .path = home.real(), .detail = "XDG_DATA_HOME"};
        data.base = PlaceBase::dataFolder;
        Notice download{.kind = Notice::Kind::outsideHome, .path = "/etc", .detail = "user-dirs.dirs"};
        download.base = PlaceBase::downloadFolder;
        // Notices come in the order cache, data, download, each with the base it would have set.
        QCOMPARE(report.notices, (std::vector<Notice>{cache, data, download}));
    }

    // Places that overlap: every item once, under the first tab that reaches
    // it, and none inside another, so the total counts each byte once. A
    // folder that is or holds another place's folder is not offered whole.
    void overlappingPlaces_data() {
        // "~" is expanded to the home in the test; an empty value leaves the variable unset.
        QTest::addColumn<QString>("cacheHome");   // "~": the home; "" for unset
        QTest::addColumn<QString>("configHome");  // the same
        QTest::addColumn<QString>("dataHome");    // the same
        QTest::addColumn<QString>("download");    // for user-dirs.dirs
        QTest::addColumn<QString>("file");        // written below the home, 7000 bytes
        QTest::addColumn<QStringList>("once");    // "tab:path below the home"
        QTest::addColumn<QStringList>("never");   // paths below the home
        // The download folder is the cache folder: its items appear under the caches or xcode tab,
        // each once.
        QTest::addRow("download = cache")
            << ""
            << ""
            << ""
            << "$HOME/.cache"
            << ".cache/both.tar.gz"
            << QStringList{"caches:.cache/both.tar.gz", "caches:.cache/thumbnails", "xcode:.cache/pip"}
            << QStringList{};
        // .cache/dl is not offered whole, because it is another place's folder; its file is
        // offered under downloads.
        QTest::addRow("download inside cache")
            << ""
            << ""
            << ""
            << "$HOME/.cache/dl"
            << ".cache/dl/inside.tar.gz" << QStringList{"downloads:.cache/dl/inside.tar.gz", "caches:.cache/thumbnails"}
            << QStringList{".cache/dl"};
        // The pip cache is the download folder, so .cache/pip is not offered whole as a cache. Its
        // file goes to downloads, and the other caches are still offered.
        QTest::addRow("download is a developer cache")
            << ""
            << ""
            << ""
            << "$HOME/.cache/pip"
            << ".cache/pip/wheel.zip" << QStringList{"downloads:.cache/pip/wheel.zip", "xcode:.cache/ccache"}
            << QStringList{".cache/pip"};
        // Config is not the usual ~/.config, so user-dirs.dirs is not read, the named Fetched is
        // ignored and the usual Downloads is used.
        QTest::addRow("config = data") << ""
                                       << "~/.local/share"
                                       << "~/.local/share"
                                       << "$HOME/Fetched"
                                       << ".local/share/TheLarder/notes.db"
                                       << QStringList{"remnants:.local/share/TheLarder", "downloads:Downloads/old.deb"}
                                       << QStringList{};
        // The data folder lies inside the cache, so .cache/share is not offered whole; its app
        // data goes to remnants.
        QTest::addRow("data inside cache")
            << ""
            << ""
            << "~/.cache/share"
            << "$HOME/Fetched"
            << ".cache/share/TheLarder/notes.db"
            << QStringList{"remnants:.cache/share/TheLarder", "downloads:Fetched/disc.iso"}
            << QStringList{".cache/share"};
        // With the cache folder at the home, folders that user-dirs.dirs names, downloads and
        // documents, must not be offered whole as cache contents.
        QTest::addRow("cache = home") << "~"
                                      << ""
                                      << ""
                                      << "$HOME/Fetched"
                                      << "Fetched/both.tar.gz"
                                      << QStringList{"downloads:Fetched/both.tar.gz", "xcode:.npm/_cacache",
                                                     "caches:.var/app/org.example.Viewer/cache",
                                                     "remnants:.config/Quoin"}
                                      << QStringList{"Fetched", "Papers"};
    }
    void overlappingPlaces() {
        QFETCH(QString, cacheHome);
        QFETCH(QString, configHome);
        QFETCH(QString, dataHome);
        QFETCH(QString, download);
        QFETCH(QString, file);
        QFETCH(QStringList, once);
        QFETCH(QStringList, never);
        DeveloperHome home;
        const std::string& real = home.real();
        home.file(file.toStdString(), 7000);
        home.file(".config/user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_DOWNLOAD_DIR=\"" + download.toStdString() + "\"\n");
        // An empty value stays empty, which leaves the variable unset.
        const auto named = [&](const QString& text) {
            return text.startsWith("~") ? real + text.mid(1).toStdString() : text.toStdString();
        };
        PlaceEnvironment environment;
        environment.xdgCacheHome = named(cacheHome);
        environment.xdgConfigHome = named(configHome);
        environment.xdgDataHome = named(dataHome);
        const Places places = linuxPlaces(environment);
        PosixFileServices files;
        const ScanReport report = scanRadazar(std::nullopt, places, files, scanTime, diskThreads);

        std::map<std::string, std::vector<const RadazarItem*>> byPath;
        // Grouped by standardized path, so the same place reached by two spellings still counts as
        // one.
        for (const RadazarItem& item : report.items) byPath[paths::standardize(item.url)].push_back(&item);
        for (const auto& [path, items] : byPath) QVERIFY2(items.size() == 1, path.c_str());
        std::set<std::string> ids;
        for (const RadazarItem& item : report.items) QVERIFY2(ids.insert(item.id).second, item.id.c_str());
        // No item lies at or under another, so no byte is counted twice in the total.
        for (const RadazarItem& a : report.items)
            for (const RadazarItem& b : report.items)
                QVERIFY2(&a == &b || !paths::isAtOrUnder(paths::standardize(a.url), paths::standardize(b.url)),
                         (a.url + " inside " + b.url).c_str());
        for (const QString& expected : once) {
            const QString tab = expected.section(':', 0, 0);
            const std::string path = real + "/" + expected.section(':', 1).toStdString();
            QVERIFY2(byPath.count(path) == 1, path.c_str());
            QCOMPARE(byPath[path].front()->category, categoryNamed(tab));
        }
        for (const QString& path : never) QVERIFY2(!byPath.count(real + "/" + path.toStdString()), qPrintable(path));
        // The written file is in the total once.
        const std::string written = real + "/" + file.toStdString();
        // Exactly one item covers the written file, so it is in the total once.
        QCOMPARE(std::count_if(report.items.begin(), report.items.end(),
                               [&](const RadazarItem& item) {
                                   return paths::isAtOrUnder(written, paths::standardize(item.url));
                               }),
                 std::ptrdiff_t(1));
        // Every item passes the cleanup's check.
        QVERIFY(preCheckPasses(report.items, allowedParentsFor(std::nullopt, places, files), files));
    }

    // Folders in the cache folder that keep credentials or the user's own
    // data: each such file stays out of every candidate, and only the parts a
    // tool downloads or rebuilds are offered, each once.
    void credentialsBesideCaches_data() {
        QTest::addColumn<QString>("kept");         // below the cache folder
        QTest::addColumn<QStringList>("offered");  // "tab:path below the cache folder"
        const QStringList huggingFace{"caches:huggingface/hub", "caches:huggingface/datasets", "caches:huggingface/xet",
                                      "caches:huggingface/assets"};
        QTest::addRow("Hugging Face access token") << "huggingface/token" << huggingFace;
        QTest::addRow("Hugging Face stored tokens") << "huggingface/stored_tokens" << huggingFace;
        QTest::addRow("accelerate's settings") << "huggingface/accelerate/default_config.yaml" << huggingFace;
        QTest::addRow("Poetry's virtualenvs")
            << "pypoetry/virtualenvs/app-py3.11/lib/site.py" << QStringList{"xcode:pypoetry/cache"};
        QTest::addRow("JetBrains Local History") << "JetBrains/IdeaIC2024.1/LocalHistory/changes.storageData"
                                                 << QStringList{"xcode:JetBrains/IdeaIC2024.1/index"};
        QTest::addRow("Deno's localStorage")
            << "deno/location_data/4f2a/local_storage" << QStringList{"xcode:deno/remote"};
        QTest::addRow("ibus-libpinyin's dictionary") << "ibus/libpinyin/user_bigram.db" << QStringList{};
    }
    void credentialsBesideCaches() {
        QFETCH(QString, kept);
        QFETCH(QStringList, offered);
        DeveloperHome home;
        // Every row writes the same files; the row only picks which one must stay out and what
        // must be offered.
        for (const char* part :
             {"huggingface/token", "huggingface/stored_tokens", "huggingface/accelerate/default_config.yaml",
              "huggingface/hub/models--org--model/blobs/0a1b", "huggingface/datasets/org___set/data.arrow",
              "huggingface/xet/chunk-cache/ab/cd", "huggingface/assets/tool/file", "deno/remote/https/x",
              "deno/location_data/4f2a/local_storage"})
            home.file(std::string(".cache/") + part, 4000);
        const ScanReport report =
            scanRadazar(std::nullopt, linuxPlaces({}), PosixFileServices(), scanTime, diskThreads);
        const std::string cache = home.path(".cache");
        const std::string keptPath = cache + "/" + kept.toStdString();
        // The kept file must not be, or lie under, any candidate.
        for (const RadazarItem& item : report.items)
            QVERIFY2(!paths::isAtOrUnder(keptPath, paths::standardize(item.url)), item.url.c_str());
        // Each offered path is a candidate exactly once, under the expected tab.
        for (const QString& expected : offered) {
            const std::string path = cache + "/" + expected.section(':', 1).toStdString();
            std::vector<const RadazarItem*> found;
            for (const RadazarItem& item : report.items)
                if (item.url == path) found.push_back(&item);
            QVERIFY2(found.size() == 1, path.c_str());
            QCOMPARE(found.front()->category, categoryNamed(expected.section(':', 0, 0)));
        }
    }

private:
    // Any tab not matched here maps to remnants.
    static RadazarCategory categoryNamed(const QString& tab) {
        if (tab == "xcode") return RadazarCategory::xcode;
        if (tab == "caches") return RadazarCategory::caches;
        if (tab == "downloads") return RadazarCategory::downloads;
        return RadazarCategory::remnants;
    }
};

// Runs without any Qt application object.
QTEST_APPLESS_MAIN(LinuxPlaceChecksTest)
#include "tst_linux_place_checks.moc"
