// Installed Linux program names: the desktop-entry and dpkg-status readers
// under their bounds (hostile files included), each name source on its own,
// and where the Linux profile looks for them.
#include <QtTest>

#include <sys/stat.h>

#include <chrono>
#include <set>

#include "DesktopEntryReader.h"
#include "FileServices.h"
#include "FixtureSupport.h"
#include "InstalledNames.h"
#include "PackageStatusReader.h"

using namespace dustwane;

namespace {

void writeText(const std::string& path, const std::string& content) {
    QFile file(QString::fromStdString(path));
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), path.c_str());
    QCOMPARE(file.write(content.data(), qint64(content.size())), qint64(content.size()));
}

std::vector<std::string> fieldsOf(const std::optional<DesktopEntry>& entry) {
    if (!entry) return {"(nothing)"};
    return {entry->name, entry->exec, entry->startupWMClass, entry->icon};
}

std::set<std::string> gathered(const std::function<void(const NameSink&)>& source) {
    std::set<std::string> names;
    source([&names](std::string_view name) { names.insert(std::string(name)); });
    return names;
}

const auto never = [] { return false; };

}  // namespace

Q_DECLARE_METATYPE(std::set<std::string>)

class InstalledNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Name, Exec, StartupWMClass and Icon of [Desktop Entry], and nothing else.
    void desktopEntries_data() {
        QTest::addColumn<std::string>("content");
        QTest::addColumn<std::vector<std::string>>("fields");
        QTest::addRow("the four keys") << std::string(
                                              "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=gedit %U\n"
                                              "StartupWMClass=Gedit\nIcon=org.gnome.gedit\n")
                                       << std::vector<std::string>{"Text Editor", "gedit %U", "Gedit",
                                                                   "org.gnome.gedit"};
        QTest::addRow("comments, blanks, spaces around =, CRLF")
            << std::string("# made by hand\r\n\r\n[Desktop Entry]\r\nName = Tool\r\nIcon=\ttool \r\n")
            << std::vector<std::string>{"Tool", "", "", "tool"};
        QTest::addRow("translations and actions are not the entry's name")
            << std::string(
                   "[Desktop Entry]\nName[de]=Werkzeug\nName=Tool\n[Desktop Action new]\nName=New Window\n"
                   "Exec=other --new\n")
            << std::vector<std::string>{"Tool", "", "", ""};
        QTest::addRow("the first of a repeated key") << std::string("[Desktop Entry]\nName=First\nName=Second\n")
                                                     << std::vector<std::string>{"First", "", "", ""};
        QTest::addRow("keys before the group are not its")
            << std::string("Name=Stray\n[Desktop Entry]\nExec=x\n") << std::vector<std::string>{"", "x", "", ""};
        QTest::addRow("escapes") << std::string("[Desktop Entry]\nName=My\\sTool\\\\\n")
                                 << std::vector<std::string>{"My Tool\\", "", "", ""};
        QTest::addRow("a line that is not UTF-8 is passed over")
            << std::string("[Desktop Entry]\nName=Caf\xe9\nExec=cafe\n")
            << std::vector<std::string>{"", "cafe", "", ""};
        QTest::addRow("a line over the line limit is passed over")
            << "[Desktop Entry]\nName=" + std::string(desktopEntryMaxLineBytes, 'x') + "\nExec=long\n"
            << std::vector<std::string>{"", "long", "", ""};
        QTest::addRow("a 10 MB line: the file is over the size limit")
            << "[Desktop Entry]\nExec=tool\nName=" + std::string(10'000'000, 'x') + "\n"
            << std::vector<std::string>{"(nothing)"};
        QTest::addRow("no line end at the end")
            << std::string("[Desktop Entry]\nName=Last") << std::vector<std::string>{"Last", "", "", ""};
    }
    void desktopEntries() {
        QFETCH(std::string, content);
        QFETCH(std::vector<std::string>, fields);
        fixture::TempRoot root;
        writeText(root.path() + "/tool.desktop", content);
        QCOMPARE(fieldsOf(readDesktopEntry(root.path() + "/tool.desktop")), fields);
    }

    // What cannot be read as a plain, bounded file yields nothing, at once.
    void hostileDesktopEntries() {
        fixture::TempRoot root;
        const std::string good = "[Desktop Entry]\nName=Secret\n";
        writeText(root.path() + "/target.desktop", good);
        fixture::makeLink(root.path() + "/target.desktop", root.path() + "/link.desktop");
        QVERIFY(::mkfifo((root.path() + "/fifo.desktop").c_str(), 0644) == 0);
        fixture::writeSparseFile(root.path() + "/huge.desktop", 1'000'000'000);
        // Exactly at the limit is still read.
        writeText(root.path() + "/full.desktop", good + std::string(desktopEntryMaxBytes - good.size(), '#'));
        const auto start = std::chrono::steady_clock::now();
        QVERIFY(!readDesktopEntry(root.path() + "/link.desktop"));
        QVERIFY(!readDesktopEntry(root.path() + "/fifo.desktop"));
        QVERIFY(!readDesktopEntry(root.path() + "/huge.desktop"));
        QVERIFY(!readDesktopEntry("/dev/zero"));
        QVERIFY(!readDesktopEntry(root.path()));  // a folder
        QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
        QCOMPARE(fieldsOf(readDesktopEntry(root.path() + "/full.desktop")),
                 (std::vector<std::string>{"Secret", "", "", ""}));
    }

    void execAndIcon_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("program");
        QTest::addRow("plain") << "/usr/bin/gnome-calculator"
                               << "gnome-calculator";
        QTest::addRow("field codes") << "gedit %U"
                                     << "gedit";
        QTest::addRow("quoted path with a blank") << "\"/opt/My App/run\" --x %f"
                                                  << "run";
        QTest::addRow("Snap: env and assignments")
            << "env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/applications/x.desktop /snap/bin/firefox %u"
            << "firefox";
        QTest::addRow("Wine: env by its path") << "/usr/bin/env WINEPREFIX=\"/h/.wine\" wine C:\\\\x.exe"
                                               << "wine";
        QTest::addRow("Flatpak runs through flatpak") << "/usr/bin/flatpak run --branch=stable org.x.Y"
                                                      << "flatpak";
        QTest::addRow("empty") << ""
                               << "";
        QTest::addRow("env alone") << "env A=1"
                                   << "";
    }
    void execAndIcon() {
        QFETCH(QString, exec);
        QFETCH(QString, program);
        QCOMPARE(QString::fromStdString(programOfExec(exec.toStdString())), program);
        QCOMPARE(iconName("org.gnome.Maps"), std::string("org.gnome.Maps"));
        QCOMPARE(iconName("/usr/share/pixmaps/tool.png"), std::string("tool"));
        QCOMPARE(iconName("/opt/x/.hidden"), std::string(".hidden"));
    }

    void packageStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("installed");
        QTest::addRow("ii") << "install ok installed" << true;
        QTest::addRow("held") << "hold ok installed" << true;
        QTest::addRow("selected for removal, still there") << "deinstall ok installed" << true;
        QTest::addRow("unpacked") << "install ok unpacked" << true;
        QTest::addRow("triggers pending") << "install ok triggers-pending" << true;
        QTest::addRow("removed, settings kept (rc)") << "deinstall ok config-files" << false;
        QTest::addRow("purged") << "purge ok not-installed" << false;
        QTest::addRow("broken half-install") << "install reinstreq half-installed" << false;
        QTest::addRow("too few words") << "installed" << false;
    }
    void packageStatus() {
        QFETCH(QString, status);
        QFETCH(bool, installed);
        QCOMPARE(packageIsInstalled(status.toStdString()), installed);
    }

    void installedPackages() {
        fixture::TempRoot root;
        const std::string file = root.path() + "/status";
        writeText(file,
                  "Package: gedit\nStatus: install ok installed\nDescription: editor\n long text\n .\n more\n\n"
                  "Package: gimp\nStatus: deinstall ok config-files\n\n"
                  "Maintainer: Jos\xe9 \xff\npackage: libfoo1\nstatus: install ok installed\n\n"
                  "Package: Bad_Name\nStatus: install ok installed\n\n"
                  "Package: " +
                      std::string(20'000'000, 'a') +
                      "\nStatus: install ok installed\n\n"
                      "Status: install ok installed\nPackage: vlc\n");  // no blank line at the end
        std::vector<std::string> names;
        QVERIFY(readInstalledPackages(file, [&](std::string_view name) { names.emplace_back(name); }));
        QCOMPARE(names, (std::vector<std::string>{"gedit", "libfoo1", "vlc"}));
        QVERIFY(!readInstalledPackages(root.path() + "/missing", [](std::string_view) {}));
    }

    // A million packages, a gigabyte of nothing, a FIFO: bounded work, and
    // what can be read is read.
    void hostilePackageStatus() {
        fixture::TempRoot root;
        const std::string million = root.path() + "/million";
        {
            std::string text;
            text.reserve(50'000'000);
            for (int i = 0; i < 1'000'000; ++i)
                text += "Package: pkg" + std::to_string(i) + "\nStatus: install ok installed\n\n";
            writeText(million, text);
        }
        std::size_t count = 0;
        std::string last;
        QVERIFY(readInstalledPackages(million, [&](std::string_view name) {
            ++count;
            last = std::string(name);
        }));
        QCOMPARE(count, packageStatusMaxPackages);
        QCOMPARE(last, "pkg" + std::to_string(packageStatusMaxPackages - 1));

        fixture::writeSparseFile(root.path() + "/huge", 1'000'000'000);
        QVERIFY(::mkfifo((root.path() + "/fifo").c_str(), 0644) == 0);
        const auto start = std::chrono::steady_clock::now();
        count = 0;
        QVERIFY(readInstalledPackages(root.path() + "/huge", [&](std::string_view) { ++count; }));
        QVERIFY(!readInstalledPackages(root.path() + "/fifo", [&](std::string_view) { ++count; }));
        QCOMPARE(count, std::size_t(0));
        QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(20));
    }

    // Each source on its own: what it names and what it passes over.
    void sources() {
        fixture::TempRoot root;
        const std::string r = root.path();

        const std::string apps = r + "/applications";
        fixture::makeFolder(apps + "/kde4");
        writeText(apps + "/org.gnome.Calculator.desktop",
                  "[Desktop Entry]\nName=Calculator\nExec=gnome-calculator\nStartupWMClass=gnome-calc-window\n"
                  "Icon=/usr/share/icons/calc-icon.svg\n");
        writeText(apps + "/kde4/okular.desktop", "[Desktop Entry]\nName=Okular Viewer\n");
        writeText(apps + "/README", "Name=NotAnEntry\n");
        writeText(r + "/elsewhere.desktop", "[Desktop Entry]\nName=Followed Link\n");
        fixture::makeLink(r + "/elsewhere.desktop", apps + "/org.example.Linked.desktop");
        QVERIFY(::mkfifo((apps + "/fifo-app.desktop").c_str(), 0644) == 0);
        QCOMPARE(
            gathered([&](const NameSink& add) { addDesktopEntryNames(apps, add, never); }),
            (std::set<std::string>{"org.gnome.Calculator", "Calculator", "gnome-calculator", "gnome-calc-window",
                                   "calc-icon", "kde4-okular", "Okular Viewer", "org.example.Linked", "fifo-app"}));

        const std::string flatpak = r + "/flatpak/app";
        fixture::makeFolder(flatpak + "/org.mozilla.firefox");
        fixture::makeFolder(flatpak + "/com.example.Tool.");
        fixture::makeFolder(flatpak + "/.removed");
        writeText(flatpak + "/org.stray.File", "");
        QCOMPARE(gathered([&](const NameSink& add) { addFlatpakAppNames(flatpak, add); }),
                 (std::set<std::string>{"org.mozilla.firefox", "firefox", "com.example.Tool."}));

        const std::string snap = r + "/snap";
        fixture::makeFolder(snap + "/spotify");
        fixture::makeFolder(snap + "/bin");
        writeText(snap + "/README", "");
        QCOMPARE(gathered([&](const NameSink& add) { addSnapNames(snap, add); }),
                 (std::set<std::string>{"spotify", "bin"}));

        const std::string bin = r + "/bin";
        fixture::makeFolder(bin + "/subfolder");
        writeText(bin + "/tool", "");
        ::chmod((bin + "/tool").c_str(), 0755);
        writeText(bin + "/notes.txt", "");
        writeText(bin + "/.hidden", "");
        ::chmod((bin + "/.hidden").c_str(), 0755);
        fixture::makeLink("tool", bin + "/editor");
        fixture::makeLink("/nowhere", bin + "/dangling");
        QCOMPARE(gathered([&](const NameSink& add) { addProgramNames(bin, add); }),
                 (std::set<std::string>{"tool", "editor", "dangling"}));

        // Missing sources give nothing; a stop ends the gathering.
        InstalledNameSources all{{apps, r + "/none"}, {flatpak}, {snap, r + "/none"}, {r + "/none"}, {bin}};
        QVERIFY(gathered([&](const NameSink& add) { gatherInstalledNames(all, add, add, never); }).size() == 17);
        QVERIFY(
            gathered([&](const NameSink& add) { gatherInstalledNames(all, add, add, [] { return true; }); }).empty());
    }

    // Where the Linux profile looks, each place once.
    void linuxSources_data() {
        QTest::addColumn<QString>("dataDirs");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("desktopFolders");
        QTest::addColumn<QStringList>("programFolders");
        const QStringList flatpakAndSnap{"/var/lib/flatpak/exports/share/applications",
                                         "~/.local/share/flatpak/exports/share/applications",
                                         "/var/lib/snapd/desktop/applications"};
        QTest::addRow("usual") << ""
                               << "/usr/bin:/bin"
                               << QStringList{"~/.local/share/applications", "/usr/local/share/applications",
                                              "/usr/share/applications"} +
                                      flatpakAndSnap
                               << QStringList{"/usr/bin", "/bin"};
        QTest::addRow("a session's, with Flatpak's already in it")
            << "/usr/share/gnome/:/var/lib/flatpak/exports/share:relative:/usr/share//"
            << "/home/ann/.local/bin::.:/usr/bin/:/usr/bin"
            << QStringList{"~/.local/share/applications",
                           "/usr/share/gnome/applications",
                           "/var/lib/flatpak/exports/share/applications",
                           "/usr/share/applications",
                           "~/.local/share/flatpak/exports/share/applications",
                           "/var/lib/snapd/desktop/applications"}
            << QStringList{"~/.local/bin", "/usr/bin"};
    }
    void linuxSources() {
        QFETCH(QString, dataDirs);
        QFETCH(QString, path);
        QFETCH(QStringList, desktopFolders);
        QFETCH(QStringList, programFolders);
        PlaceEnvironment environment;
        environment.xdgDataDirs = dataDirs.toStdString();
        environment.path = path.toStdString();
        const Places places = linuxPlaces(environment);
        const PosixFileServices files;
        const InstalledNameSources sources =
            installedNameSources(places.deep.installedNames, resolvePlaceFolders(places, "/home/ann", files), files);
        const auto listed = [](const std::vector<std::string>& paths) {
            QStringList list;
            for (const std::string& p : paths) list << QString::fromStdString(p).replace("/home/ann", "~");
            return list;
        };
        QCOMPARE(listed(sources.desktopEntryFolders), desktopFolders);
        QCOMPARE(listed(sources.programFolders), programFolders);
        QCOMPARE(listed(sources.flatpakAppFolders),
                 (QStringList{"/var/lib/flatpak/app", "~/.local/share/flatpak/app"}));
        QCOMPARE(listed(sources.snapFolders), (QStringList{"/snap", "/var/lib/snapd/snap"}));
        QCOMPARE(listed(sources.packageStatusFiles), QStringList{"/var/lib/dpkg/status"});
    }
};

QTEST_GUILESS_MAIN(InstalledNamesTest)
#include "tst_installed_names.moc"
