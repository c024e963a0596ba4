// The deep inspection on the Linux profile over a fixture system: a home
// with config, data and ~/.var/app folders and a small system root (desktop
// entries, Flatpak apps, snaps, a dpkg status file, a PATH folder) that the
// profile's system paths are moved into, so nothing of the real machine is
// read. Leftovers of uninstalled programs, the shared desktop folders, what
// the walk leaves alone and the Linux lead extensions.
#include <QStringList>
#include <algorithm>

#include "DeepEngineFixture.h"
#include "MountTable.h"
#include "RemnantDetection.h"
#include "SystemClutter.h"
#include "SystemPlacesBelow.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

const char* const linuxReason =
    "No name match was found among installed applications, Flatpak and Snap apps, Debian packages or programs on "
    "your PATH. This is only a clue: the app may be installed elsewhere, renamed, part of another product, or "
    "already removed. Folder contents were not assessed for safe deletion.";

void writeText(const std::string& path, const std::string& text) {
    makeFolder(parentOf(path));
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), qint64(text.size()));
}

// A home and a system root beside it. The Linux profile's system places
// (/usr/share/applications, /var/lib/flatpak/app, /snap, /var/lib/dpkg/status,
// the PATH) are moved below `system`.
struct LinuxSystem : Fixture {
    std::string system;

    LinuxSystem() {
        system = root + "/system";
        for (const char* folder : {"/.config", "/.local/share", "/.var/app"}) makeFolder(home + folder);
        makeFolder(system);
    }

    DeepConfiguration configuration(PlaceEnvironment environment = {}) const {
        environment.path = "/usr/bin:/bin";
        DeepConfiguration configuration = Fixture::configuration();
        configuration.places = linuxPlaces(environment);
        InstalledNamePlaces& names = configuration.places.deep.installedNames;
        for (auto* list :
             {&names.desktopEntryFolders, &names.flatpakAppFolders, &names.snapFolders, &names.packageStatusFiles,
              &names.programFolders, &configuration.places.deep.leadlessFolders})
            for (PlacePath& place : *list) fixture::moveBelow(place, system);
        configuration.places.deep.system = fixture::systemPlacesBelow(system);
        configuration.applicationFolders = {};
        configuration.mounts = std::vector<mounts::MountEntry>{};
        configuration.kernelRelease = "6.1.0-20-amd64";
        return configuration;
    }

    // Installs a program by one source: "desktop:<file>:<content>",
    // "flatpak:<app id>", "snap:<name>", "dpkg:<name>:<status>", "path:<name>".
    void install(const QString& how) const {
        const QStringList parts = how.split(':');
        const std::string kind = parts[0].toStdString();
        const std::string name = parts.value(1).toStdString();
        if (kind == "desktop") {
            writeText(system + "/usr/share/applications/" + name, parts.value(2).replace("\\n", "\n").toStdString());
        } else if (kind == "flatpak") {
            makeFolder(system + "/var/lib/flatpak/app/" + name + "/current");
        } else if (kind == "snap") {
            makeFolder(system + "/snap/" + name + "/current");
        } else if (kind == "dpkg") {
            writeText(system + "/var/lib/dpkg/status", "Package: " + name +
                                                           "\nStatus: " + parts.value(2).toStdString() +
                                                           "\nVersion: 1\n\nPackage: base-files\nStatus: install ok "
                                                           "installed\n");
        } else if (kind == "path") {
            writeFile(system + "/usr/bin/" + name, 10);
            ::chmod((system + "/usr/bin/" + name).c_str(), 0755);
        }
    }
};

// The columns of a table of leftovers, and its row maker.
auto leftoverTable() {
    QTest::addColumn<QString>("folder");     // below the home
    QTest::addColumn<QString>("installed");  // how its program is installed, "" for not at all
    QTest::addColumn<bool>("lead");
    return [](const char* name, const char* folder, const char* installed, bool lead) {
        QTest::addRow("%s", name) << QString(folder) << QString(installed) << lead;
    };
}

std::vector<std::string> remnantPaths(const DeepResult& result) {
    std::vector<std::string> paths;
    for (const DeepFinding& finding : result.candidates)
        if (finding.isPossibleRemnant) paths.push_back(finding.url);
    return paths;
}

}  // namespace

class LinuxDeepTest : public QObject {
    Q_OBJECT

private slots:
    // Folders of installed programs are not leads and those of uninstalled
    // ones are; each source of installed names alone is enough; the shared
    // folders of the desktop never are.
    void leftovers_data() {
        const auto row = leftoverTable();
        row("config of an uninstalled program", ".config/galculator", "", true);
        row("data of an uninstalled program", ".local/share/Quill Notes", "", true);
        row("Flatpak data kept after uninstall", ".var/app/org.gone.Game", "", true);
        row("a removed package whose settings remain", ".config/oldpaint", "dpkg:oldpaint:deinstall ok config-files",
            true);
        row("a purged package", ".config/oldpaint", "dpkg:oldpaint:purge ok not-installed", true);
        row("a desktop entry for some other program", ".config/galculator",
            "desktop:other.desktop:[Desktop Entry]\\nName=Other Tool\\nExec=othertool", true);
        row("desktop-file id", ".config/org.example.Writer", "desktop:org.example.Writer.desktop:", false);
        row("desktop-file id in a subfolder", ".config/kde4-okular", "desktop:kde4/okular.desktop:", false);
        row("Name", ".local/share/Quill Notes", "desktop:q.desktop:[Desktop Entry]\\nName=Quill Notes", false);
        row("Exec program", ".config/brushwerk", "desktop:b.desktop:[Desktop Entry]\\nExec=/usr/bin/brushwerk %F",
            false);
        row("StartupWMClass", ".config/tallyho", "desktop:t.desktop:[Desktop Entry]\\nStartupWMClass=Tallyho", false);
        row("Icon", ".config/mapmaker", "desktop:m.desktop:[Desktop Entry]\\nIcon=/opt/mm/mapmaker.png", false);
        row("Flatpak app id", ".var/app/org.sample.Paintbox", "flatpak:org.sample.Paintbox", false);
        row("Flatpak id's last part", ".config/HarmonicaData", "flatpak:com.vendor.Harmonica", false);
        row("snap", ".config/spotlightr", "snap:spotlightr", false);
        row("dpkg: installed", ".config/inkwell", "dpkg:inkwell:install ok installed", false);
        row("dpkg: held", ".config/inkwell", "dpkg:inkwell:hold ok installed", false);
        row("PATH program", ".local/share/zapcat", "path:zapcat", false);
        row("a program name inside the folder's", ".config/zapcat-backups", "path:zapcat", true);
        row("a program name of 5 characters only matches exactly", ".config/zapct-backups", "path:zapct", true);
        row("the folder's name inside a program's", ".config/inkwe", "dpkg:inkwell:install ok installed", false);
        for (const char* shared :
             {".config/dconf", ".config/gtk-3.0", ".config/autostart", ".config/pulse", ".config/evolution",
              ".config/kdedefaults", ".config/xdg-desktop-portal", ".local/share/keyrings", ".local/share/applications",
              ".local/share/Trash", ".local/share/gvfs-metadata", ".local/share/flatpak", ".local/share/kxmlgui5"})
            QTest::addRow("shared: %s", shared) << QString(shared) << QString() << false;
        row("hidden", ".config/.galculator", "", false);
    }
    void leftovers() {
        QFETCH(QString, folder);
        QFETCH(QString, installed);
        QFETCH(bool, lead);
        LinuxSystem fixture;
        const std::string path = fixture.home + "/" + folder.toStdString();
        makeFolder(path);
        if (!installed.isEmpty()) fixture.install(installed);
        const RunRecord run = runDeep(fixture.configuration());
        QCOMPARE(run.result.skipped, 0);
        QCOMPARE(remnantPaths(run.result), lead ? std::vector<std::string>{path} : std::vector<std::string>{});
        if (lead) {
            const DeepFinding& finding = run.result.candidates.front();
            QCOMPARE(finding.id, "remnant:" + path);
            QCOMPARE(finding.reason, std::string(linuxReason));
        }
    }

    // Generic program names on the PATH hid these leftovers by being
    // contained in their names; a program now hides only the folder of its
    // very name, while the other sources keep matching by containment.
    void programsMatchOnlyByTheirOwnName_data() {
        const auto row = leftoverTable();
        row("config beside /usr/bin/editor", ".config/Synthwave-Editor", "path:editor", true);
        row("data beside /usr/bin/editor", ".local/share/Synthwave-Editor", "path:editor", true);
        row("Flatpak data beside /usr/bin/install", ".var/app/org.gnome.Uninstalled.Ghost", "path:install", true);
        row("a program of the folder's own name", ".config/Synthwave-Editor", "path:synthwave-editor", false);
        row("a desktop entry's Exec inside it", ".config/Synthwave-Editor",
            "desktop:e.desktop:[Desktop Entry]\\nExec=editor", false);
        row("a package name inside it", ".local/share/Synthwave-Editor", "dpkg:editor:install ok installed", false);
        row("a snap's name inside it", ".config/Synthwave-Editor", "snap:synthwave", false);
        row("a Flatpak id's last part inside it", ".var/app/org.gnome.Uninstalled.Ghost",
            "flatpak:org.gnome.Uninstalled", false);
    }
    void programsMatchOnlyByTheirOwnName() { leftovers(); }

    // The config and data folders the environment names are read only when
    // they really lie in the home and are the user's, and so is what the
    // profile finds below them: a system or someone else's folder is never
    // "your config folder", and its desktop entries name nothing installed.
    void environmentFolders_data() {
        QTest::addColumn<QString>("configHome");  // "~": the home, "@": the fixture's root; "" unset
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<bool>("chowned");       // ~/Borrowed belongs to another user
        QTest::addColumn<QStringList>("leads");  // below the home
        // galculator's desktop entry lies in @/share/applications; ~/.config
        // holds galculator, ~/Stash/config holds quillpad.
        QTest::addRow("config outside the home") << "@/etc"
                                                 << "" << false << QStringList{};
        QTest::addRow("config is the home") << "~"
                                            << "" << false << QStringList{};
        QTest::addRow("config through a link to outside") << "~/elsewhere"
                                                          << "" << false << QStringList{};
        QTest::addRow("config not yours") << "~/Borrowed"
                                          << "" << true << QStringList{};
        QTest::addRow("config inside the home") << "~/Stash/config"
                                                << "" << false << QStringList{"Stash/config/quillpad"};
        QTest::addRow("data outside: its entries name nothing")
            << ""
            << "@/share" << false << QStringList{".config/galculator"};
        QTest::addRow("data inside, its applications a link outside")
            << ""
            << "~/Stash/data" << false << QStringList{".config/galculator"};
        QTest::addRow("data inside the home with the entry") << ""
                                                             << "~/Stash/real-data" << false << QStringList{};
    }
    void environmentFolders() {
        QFETCH(QString, configHome);
        QFETCH(QString, dataHome);
        QFETCH(bool, chowned);
        QFETCH(QStringList, leads);
        if (chowned && !fixture::runningAsRoot()) QSKIP("Only root can give a folder to another user.");
        LinuxSystem fixture;
        const std::string& home = fixture.home;
        const std::string& root = fixture.root;
        for (const std::string& folder :
             {root + "/etc/stolen-tool", home + "/Projects-Archive", home + "/Borrowed/stolen-tool",
              home + "/Stash/config/quillpad", home + "/.config/galculator", root + "/share/stolen-data"})
            makeFolder(folder);
        writeText(root + "/share/applications/galculator.desktop", "[Desktop Entry]\nName=Galculator\n");
        writeText(home + "/Stash/real-data/applications/galculator.desktop", "[Desktop Entry]\nName=Galculator\n");
        makeFolder(home + "/Stash/data");
        makeLink(root + "/share/applications", home + "/Stash/data/applications");
        makeLink(root + "/etc", home + "/elsewhere");
        if (chowned) QCOMPARE(::chown((home + "/Borrowed").c_str(), 65534, 65534), 0);

        const auto named = [&](const QString& text) {
            if (text.startsWith("~")) return home + text.mid(1).toStdString();
            if (text.startsWith("@")) return root + text.mid(1).toStdString();
            return text.toStdString();
        };
        PlaceEnvironment environment;
        environment.xdgConfigHome = named(configHome);
        environment.xdgDataHome = named(dataHome);
        std::vector<std::string> expected;
        for (const QString& lead : leads) expected.push_back(home + "/" + lead.toStdString());
        QCOMPARE(remnantPaths(runDeep(fixture.configuration(environment)).result), expected);
    }

    // The three folders in order, links and files passed over, and one
    // skipped entry only when none of them can be listed.
    void candidateFolders() {
        LinuxSystem fixture;
        makeFolder(fixture.home + "/.var/app/org.gone.Game");
        makeFolder(fixture.home + "/.local/share/zeta-data");
        makeFolder(fixture.home + "/.config/alpha-tool");
        makeFolder(fixture.root + "/elsewhere");
        makeLink(fixture.root + "/elsewhere", fixture.home + "/.config/linked-tool");
        writeFile(fixture.home + "/.config/loose-file.conf", 10);
        RunRecord run = runDeep(fixture.configuration());
        QCOMPARE(
            remnantPaths(run.result),
            (std::vector<std::string>{fixture.home + "/.config/alpha-tool", fixture.home + "/.var/app/org.gone.Game",
                                      fixture.home + "/.local/share/zeta-data"}));  // published by name
        QCOMPARE(run.result.skipped, 0);

        QVERIFY(QDir(QString::fromStdString(fixture.home + "/.var")).removeRecursively());
        QVERIFY(QDir(QString::fromStdString(fixture.home + "/.local")).removeRecursively());
        run = runDeep(fixture.configuration());
        QCOMPARE(run.result.skipped, 0);
        QCOMPARE(remnantPaths(run.result), std::vector<std::string>{fixture.home + "/.config/alpha-tool"});

        QVERIFY(QDir(QString::fromStdString(fixture.home + "/.config")).removeRecursively());
        run = runDeep(fixture.configuration());
        QCOMPARE(run.result.skipped, 1);
        QVERIFY(run.result.candidates.empty());
    }

    // The home Trash, a volume's Trash and a network, FUSE or image mount
    // are each examined as one entry and never entered; a folder merely
    // named like a volume's Trash, and a local mount, are walked.
    void leftAlone() {
        LinuxSystem fixture;
        const std::string& home = fixture.home;
        writeFile(home + "/.local/share/Trash/files/old.iso", 5'000'000);
        writeFile(home + "/Cloud/remote.zip", 5'000'000);
        writeFile(home + "/Shared/nfs.zip", 5'000'000);
        writeFile(home + "/Disc/image.iso", 5'000'000);
        writeFile(home + "/Disk/.Trash-1000/files/gone.zip", 5'000'000);
        writeFile(home + "/Disk/kept.zip", 5'000'000);
        writeFile(home + "/Notes/.Trash-1000/x.zip", 5'000'000);
        DeepConfiguration configuration = fixture.configuration();
        configuration.areas = {home};
        configuration.mounts = std::vector<mounts::MountEntry>{
            {"/", "ext4", "/dev/vda", false},
            {home + "/Cloud", "fuse.rclone", "gdrive:", false},
            {home + "/Shared", "nfs4", "server:/export", false},
            {home + "/Disc", "iso9660", "/dev/loop1", true},
            {home + "/Disk", "ext4", "/dev/sdb1", false},
        };
        const RunRecord run = runDeep(configuration);
        std::vector<std::string> leads;
        for (const DeepFinding& finding : run.result.candidates) leads.push_back(finding.url);
        std::sort(leads.begin(), leads.end());
        QCOMPARE(leads, (std::vector<std::string>{home + "/Disk/kept.zip", home + "/Notes/.Trash-1000/x.zip"}));
        // Library, Library/Application Support, .config, .local,
        // .local/share, .local/share/Trash, .var, .var/app, Cloud, Shared,
        // Disc, Disk, Disk/.Trash-1000, Disk/kept.zip, Notes,
        // Notes/.Trash-1000, Notes/.Trash-1000/x.zip
        QCOMPARE(run.result.examined, 17);
        QCOMPARE(run.result.skipped, 0);

        // On the Mac profile nothing is left alone: 7 entries more.
        configuration.places = macosPlaces();
        QCOMPARE(runDeep(configuration).result.examined, 17 + 7);
    }

    // A home reached through a link: the mount table names its real path.
    void leftAloneBelowALinkedHome() {
        LinuxSystem fixture;
        const std::string real = fixture.root + "/var/home/ann";
        writeFile(real + "/Cloud/remote.zip", 5'000'000);
        writeFile(real + "/.local/share/Trash/files/old.zip", 5'000'000);
        makeLink("var/home", fixture.root + "/linked");
        DeepConfiguration configuration = fixture.configuration();
        configuration.homeFolder = fixture.root + "/linked/ann";
        configuration.areas = {configuration.homeFolder};
        configuration.mounts = std::vector<mounts::MountEntry>{{real + "/Cloud", "fuse.sshfs", "me@host:", false}};
        const RunRecord run = runDeep(configuration);
        QVERIFY(run.result.candidates.empty());
        QCOMPARE(run.result.examined, 4);  // Cloud, .local, .local/share, .local/share/Trash
    }

    // Linux installers are leads (of 1 MB or more) and read as installers.
    void linuxInstallers() {
        LinuxSystem fixture;
        for (const char* name : {"tool_1.0_amd64.deb", "tool.rpm", "Tool.AppImage", "tool.snap", "tool.flatpak"})
            writeFile(fixture.area + "/" + name, 2'000'000);
        writeFile(fixture.area + "/tool.flatpakref", 2'000'000);
        const PlaceWords words = linuxPlaces({}).words;
        const RunRecord run = runDeep(fixture.configuration());
        QCOMPARE(run.result.candidates.size(), std::size_t{5});
        for (const DeepFinding& finding : run.result.candidates)
            QCOMPARE(finding.kind(words), DeepFindingKind::installer);
        DeepConfiguration mac = fixture.configuration();
        mac.places = macosPlaces();
        QVERIFY(runDeep(mac).result.candidates.empty());
    }

    // apt's downloads are one finding of the system group, not leads, and
    // the group's places are reported as the run reaches them; an installer
    // elsewhere in the same area is still a lead. The Mac has no such group.
    void systemGroupInTheRun() {
        LinuxSystem fixture;
        const std::string cache = fixture.system + "/var/cache";
        writeFile(cache + "/apt/archives/gimp_2.10_amd64.deb", 2'000'000, "deb");
        writeFile(cache + "/apt/archives/partial/vlc_3.0_amd64.deb", 2'000'000, "deb");
        writeFile(cache + "/downloads/tool_1.0_amd64.deb", 2'000'000, "other");
        DeepConfiguration configuration = fixture.configuration();
        configuration.areas = {cache};
        const RunRecord run = runDeep(configuration);
        std::vector<std::string> leads;
        for (const DeepFinding& finding : run.result.candidates) leads.push_back(finding.url);
        QCOMPARE(leads, std::vector<std::string>{cache + "/downloads/tool_1.0_amd64.deb"});
        QVERIFY(run.result.system.has_value());
        QCOMPARE(run.result.system->findings.size(), std::size_t(1));
        const SystemFinding& apt = run.result.system->findings.front();
        QCOMPARE(apt.kind, SystemFindingKind::aptCache);
        QCOMPARE(apt.count, 1);
        QCOMPARE(apt.commands, (std::vector<ShellCommand>{{true, {"apt-get", "clean"}}}));
        QVERIFY(std::any_of(run.progress.begin(), run.progress.end(),
                            [&](const DeepProgress& progress) { return progress.area == cache + "/apt/archives"; }));

        configuration.places = macosPlaces();
        QVERIFY(!runDeep(configuration).result.system.has_value());
    }

    // A stop before the group leaves it out.
    void systemGroupAfterAStop() {
        LinuxSystem fixture;
        writeFile(fixture.system + "/var/cache/apt/archives/gimp_2.10_amd64.deb", 4096, "deb");
        CancellationFlag flag;
        flag.requestStop();
        QVERIFY(!runDeep(fixture.configuration(), flag).result.system.has_value());
    }

    // Where the Linux profile walks.
    void linuxAreas() {
        const Places places = linuxPlaces({});
        const PlaceFolders folders = resolvePlaceFolders(places, "/home/ann", PosixFileServices());
        std::vector<std::string> areas;
        for (const PlacePath& area : places.deep.areas) areas.push_back(folders.path(area).value_or("?"));
        QCOMPARE(areas, (std::vector<std::string>{"/home/ann", "/opt", "/usr/local", "/srv", "/var/cache", "/var/log",
                                                  "/var/tmp"}));
        // The Mac's system folders are no part of Linux.
        QCOMPARE(places.deep.excludedPaths, (std::vector<std::string>{"/dev", "/proc", "/sys", "/run", "/snap"}));
    }
};

DEEP_ENGINE_TEST_MAIN(LinuxDeepTest)
#include "tst_linux_deep.moc"
