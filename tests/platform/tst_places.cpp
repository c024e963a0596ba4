// Resolving the places of a scan: the XDG base folders, the download folder
// read from user-dirs.dirs by a bounded reader, and a home reached through a
// link.
#include <QtTest>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "FileServices.h"
#include "FixtureSupport.h"
#include "Places.h"
#include "UserDirs.h"

using namespace dustwane;

// Slots build a home folder under a temporary root and resolve places with PosixFileServices
// against the real disk.
class PlacesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is the whole content of user-dirs.dirs. The expected column is relative to the
    // home, so the slot can prefix this run's temporary home.
    void userDirs_data() {
        QTest::addColumn<std::string>("content");
        QTest::addColumn<std::string>("download");  // below the home, "" for the usual ~/Downloads, "!" for none
        QTest::addRow("as xdg-user-dirs writes it")
            << std::string("# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n")
            << std::string("/Fetched");
        // A value outside the home is refused outright rather than falling back, hence the '!'
        // marker.
        QTest::addRow("absolute, outside the home: refused")
            << std::string("XDG_DOWNLOAD_DIR=\"/srv/incoming/\"") << std::string("!");
        // Blanks around the name and around '=' are allowed, and backslash-escaped quotes become
        // plain quotes.
        QTest::addRow("blanks and an escaped quote")
            << std::string("  XDG_DOWNLOAD_DIR =\t\"$HOME/My \\\"Stuff\\\"\"\n") << std::string("/My \"Stuff\"");
        // A download folder equal to the home itself falls back to ~/Downloads.
        QTest::addRow("the home itself: none named") << std::string("XDG_DOWNLOAD_DIR=\"$HOME\"") << std::string();
        QTest::addRow("a later line wins")
            << std::string("XDG_DOWNLOAD_DIR=\"$HOME/a\"\nXDG_DOWNLOAD_DIR=\"$HOME/b\"") << std::string("/b");
        QTest::addRow("bytes kept as they are") << std::string(
                                                       "XDG_DOWNLOAD_DIR=\"$HOME/T\xe9l\xe9"
                                                       "chargements\"")
                                                << std::string(
                                                       "/T\xe9l\xe9"
                                                       "chargements");
        QTest::addRow("relative: passed over") << std::string("XDG_DOWNLOAD_DIR=\"Fetched\"") << std::string();
        // $HOMEWORK is a different variable, not $HOME with a suffix, so the line is passed over
        // and the fallback applies.
        QTest::addRow("another variable: passed over")
            << std::string("XDG_DOWNLOAD_DIR=\"$HOMEWORK/x\"") << std::string();
        QTest::addRow("no closing quote") << std::string("XDG_DOWNLOAD_DIR=\"$HOME/x") << std::string();
        QTest::addRow("commented out") << std::string("#XDG_DOWNLOAD_DIR=\"$HOME/x\"") << std::string();
        // A 5000-character line is skipped as a whole. The row expects the fallback, not a
        // shortened path.
        QTest::addRow("a line too long") << "XDG_DOWNLOAD_DIR=\"$HOME/" + std::string(5000, 'x') + "\""
                                         << std::string();
        // 70 KiB of newlines push the setting past the reader's size limit, so it is never seen.
        QTest::addRow("past the size limit")
            << std::string(70 * 1024, '\n') + "XDG_DOWNLOAD_DIR=\"$HOME/late\"" << std::string();
    }
    void userDirs() {
        QFETCH(std::string, content);
        QFETCH(std::string, download);
        fixture::TempRoot root;
        const std::string home = root.path() + "/home";
        fixture::makeFolder(home + "/.config");
        QFile file(QString::fromStdString(home + "/.config/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content.data(), qint64(content.size()));
        file.close();
        // The home is passed in directly here. baseFolders instead sets $HOME and calls the
        // overload that takes no home.
        const PlaceFolders folders = resolvePlaceFolders(linuxPlaces({}), home, PosixFileServices());
        // Start from the usual ~/Downloads, then let the row's marker either clear it or replace
        // it.
        std::string expected = home + "/Downloads";
        if (download == "!")
            expected.clear();
        else if (!download.empty())
            expected = home + download;
        QCOMPARE(folders.downloadFolder, expected);
    }

    // A FIFO or a device in its place is not waited on.
    void userDirsThatIsNotAFile() {
        fixture::TempRoot root;
        const std::string fifo = root.path() + "/user-dirs.dirs";
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        // Both reads are timed together. Blocking on the FIFO, which has no writer, or reading
        // /dev/zero without end would break the two-second bound.
        const auto start = std::chrono::steady_clock::now();
        // "/h" serves as the home because nothing is ever read from either path.
        QVERIFY(readUserDirs(fifo, "/h").empty());
        QVERIFY(readUserDirs("/dev/zero", "/h").empty());
        QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(2));
    }

    // The other user folders are too broad to choose, by their configured and
    // their usual names; the download folder is not.
    void userFoldersAreTooBroad() {
        fixture::TempRoot root;
        const std::string home = root.path() + "/home";
        fixture::makeFolder(home + "/.config");
        QFile file(QString::fromStdString(home + "/.config/user-dirs.dirs"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_MUSIC_DIR=\"/srv/music\"\nXDG_DOWNLOAD_DIR=\"$HOME/In\"\n");
        file.close();
        const Places places = linuxPlaces({});
        // tooBroad lists folders too wide to choose as a whole. This includes the configured music
        // folder, even though it lies outside the home.
        const std::vector<std::string> broad = resolvePlaceFolders(places, home, PosixFileServices()).tooBroad(places);
        // The expected list holds the configured names (Papers, /srv/music) and the usual ones
        // (Documents, Videos), as well as the config and data base folders.
        for (const std::string& folder : {home + "/Papers", std::string("/srv/music"), home + "/Documents",
                                          home + "/Videos", home + "/.config", home + "/.local/share"})
            QVERIFY2(std::find(broad.begin(), broad.end(), folder) != broad.end(), folder.c_str());
        // The configured download folder must be absent from the list.
        QVERIFY(std::find(broad.begin(), broad.end(), home + "/In") == broad.end());
    }

    // XDG base folders are honoured when absolute and inside the home; below
    // the home as spelled they move below its real path.
    void baseFolders_data() {
        QTest::addColumn<std::string>("cacheHome");    // "~": the home as spelled
        QTest::addColumn<std::string>("cacheFolder");  // "@": the home's real path; "" for refused
        // When unset, the cache folder falls back to .cache under the real home, not under the
        // home as spelled.
        QTest::addRow("unset") << std::string() << std::string("@/.cache");
        // Unlike the download folder, a refused base folder leaves cacheFolder empty, with no
        // fallback.
        QTest::addRow("absolute, outside the home") << std::string("/var/cache/ann") << std::string();
        QTest::addRow("relative: ignored") << std::string("cache") << std::string("@/.cache");
        QTest::addRow("below the spelled home") << std::string("~/.caches/") << std::string("@/.caches");
        QTest::addRow("below the real home") << std::string("@/.caches/") << std::string("@/.caches");
        // "~2" expands to the sibling <root>/home/ann2, whose name merely begins with the home's
        // name, so it is not below the home.
        QTest::addRow("beside it, not below") << std::string("~2/c") << std::string();
        // A folder that does not exist yet is accepted as long as its text stays inside the home.
        QTest::addRow("not made yet") << std::string("~/.not-yet/cache") << std::string("@/.not-yet/cache");
        // A path through a link that leads nowhere cannot be placed inside the home, so it is
        // refused.
        QTest::addRow("below a dangling link") << std::string("~/dangling/cache") << std::string();
        // The text standardizes to <root>/etc: '..' cancels "missing", then "ann", then "home",
        // which lands outside the home.
        QTest::addRow("climbing out of a missing folder") << std::string("~/missing/../../../etc") << std::string();
    }
    void baseFolders() {
        QFETCH(std::string, cacheHome);
        QFETCH(std::string, cacheFolder);
        fixture::TempRoot root;
        // The real home is <root>/var/home/ann. The relative link <root>/home points to var/home,
        // so <root>/home/ann spells the same folder.
        fixture::makeFolder(root.path() + "/var/home/ann");
        fixture::makeLink("var/home", root.path() + "/home");
        const std::string spelled = root.path() + "/home/ann";
        const std::string real = root.path() + "/var/home/ann";
        // The dangling link inside the real home points at a path that is never created.
        fixture::makeLink(root.path() + "/nowhere", real + "/dangling");
        // expand turns the row's "~" and "@" markers into absolute paths under this run's root,
        // and leaves other text as it is.
        const auto expand = [&](const std::string& text) {
            if (text.starts_with("~")) return spelled + text.substr(1);
            if (text.starts_with("@")) return real + text.substr(1);
            return text;
        };
        PlaceEnvironment environment;
        environment.xdgCacheHome = expand(cacheHome);
        ::setenv("HOME", spelled.c_str(), 1);
        const PlaceFolders folders = resolvePlaceFolders(linuxPlaces(environment), PosixFileServices());
        // The home is reported by its real path, with the link resolved.
        QCOMPARE(folders.home, real);
        QCOMPARE(folders.cacheFolder, expand(cacheFolder));
        // The config folder, given no environment value, also lands under the real home.
        QCOMPARE(folders.configFolder, real + "/.config");
    }
};

QTEST_APPLESS_MAIN(PlacesTest)
#include "tst_places.moc"
