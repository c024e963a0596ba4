// What the system keeps, over a fixture system root that the Linux profile's
// system places are moved into: each source alone (Flatpak, Snap, the apt
// cache, the journal, kernels, core dumps and crash reports, rotated logs,
// container storage, the Trash folders), what is kept, what is counted once,
// and the one record of places that refuse to be read.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>

#include "FixtureSupport.h"
#include "FlatpakRuntimes.h"
#include "SystemGroup.h"
#include "SystemPlacesBelow.h"

using namespace dustwane;

namespace {

using fixture::makeFolder;

// Returns everything before the last slash; with no slash at all, rfind gives npos and the whole
// string comes back, but every fixture path here has one.
std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Makes the parent folder first so a fixture can name a file several folders deep in one call. A
// failed write records the path and returns from this helper.
void writeText(const std::string& path, const std::string& text) {
    makeFolder(parentOf(path));
    QVERIFY2(fixture::writeFile(path, text), path.c_str());
}

// A file of real blocks (not sparse), so that its allocation is its size.
void writeData(const std::string& path, std::int64_t bytes) {
    // The parent chain is created on demand, as in writeText; the fill byte only makes the blocks
    // real.
    makeFolder(parentOf(path));
    fixture::writeFile(path, bytes, 'd');
}

// The new name gets the same inode as the existing file, so blocks() and the scanner see one file
// under two paths rather than two files.
void hardLink(const std::string& existing, const std::string& path) {
    makeFolder(parentOf(path));
    QVERIFY2(::link(existing.c_str(), path.c_str()) == 0, path.c_str());
}

// The target is stored as given, so a relative target such as "c0ffee" in deploy resolves against
// the link's own folder.
void symlinkTo(const std::string& target, const std::string& path) {
    makeFolder(parentOf(path));
    fixture::makeLink(target, path);
}

// The allocated bytes of the paths, each inode once, links not followed.
std::int64_t blocks(std::initializer_list<std::string> paths) {
    // Keyed by device and inode, so a second hard link is skipped. For example, one.so and same.so
    // in flatpakClosure add 16384 once, not twice.
    std::set<std::pair<dev_t, ino_t>> seen;
    std::int64_t total = 0;
    for (const std::string& path : paths) {
        struct stat status {};
        // lstat measures a symlink itself, not its target. A missing path ends the whole test run,
        // not just the current row.
        if (::lstat(path.c_str(), &status) != 0) qFatal("no %s", path.c_str());
        // st_blocks counts 512-byte units, so a fully written 4096-byte file shows 8 blocks and
        // adds 4096.
        if (seen.emplace(status.st_dev, status.st_ino).second) total += std::int64_t(status.st_blocks) * 512;
    }
    return total;
}

// Gives the short label used both in finding lines and in unreadable lines; "?" covers a value
// outside the listed enumerators.
const char* kindName(SystemFindingKind kind) {
    switch (kind) {
        case SystemFindingKind::flatpakSystemRuntimes:
            return "flatpak-system";
        case SystemFindingKind::flatpakUserRuntimes:
            return "flatpak-user";
        case SystemFindingKind::snapRevisions:
            return "snap";
        case SystemFindingKind::aptCache:
            return "apt";
        case SystemFindingKind::dnfCache:
            return "dnf";
        case SystemFindingKind::journal:
            return "journal";
        case SystemFindingKind::rotatedLogs:
            return "logs";
        case SystemFindingKind::coreDumps:
            return "core-dumps";
        case SystemFindingKind::crashReports:
            return "crash-reports";
        case SystemFindingKind::oldKernels:
            return "kernels";
        case SystemFindingKind::dockerStorage:
            return "docker";
        case SystemFindingKind::podmanStorage:
            return "podman";
        case SystemFindingKind::podmanUserStorage:
            return "podman-user";
        case SystemFindingKind::trash:
            return "trash";
    }
    return "?";
}

// The findings as lines, items by name, so that a difference reads plainly.
QString describe(const SystemClutter& clutter, const std::string& root) {
    // Replaces every occurrence of the temporary root with "<root>", so the expected text does not
    // depend on where the temporary folder was made.
    const auto shown = [&root](std::string text) {
        for (std::size_t at; (at = text.find(root)) != std::string::npos;) text.replace(at, root.size(), "<root>");
        return QString::fromStdString(text);
    };
    QStringList lines;
    for (const SystemFinding& finding : clutter.findings) {
        // One header line per finding, for example "apt at <root>/system/var/cache/apt/archives:
        // 28672 bytes, count 2, limit 0, total 0"; ", partial" is appended only when the flag is
        // set.
        lines << QStringLiteral("%1 at %2: %3 bytes, count %4, limit %5, total %6%7")
                     .arg(kindName(finding.kind), shown(finding.place))
                     .arg(finding.bytes)
                     .arg(finding.count)
                     .arg(finding.limitBytes)
                     .arg(finding.totalBytes)
                     .arg(finding.partial ? ", partial" : "");
        // Sorts a copy by name, so the comparison does not depend on the order the scanner lists
        // items. Plain byte order puts "Xorg.0.log.old" before "apt/…", and
        // "org.old.Platform.Locale/…" before "org.old.Platform/…" because '.' sorts before '/'.
        std::vector<SystemFindingItem> items = finding.items;
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const SystemFindingItem& item : items)
            lines << QStringLiteral("  %1 (%2): %3").arg(shown(item.name), shown(item.path)).arg(item.bytes);
        // Each command is rendered through shellLine with its quoting and any sudo, behind a "$ "
        // marker.
        for (const ShellCommand& command : finding.commands) lines << "  $ " + shown(shellLine(command));
    }
    // Unreadable places come after all findings, in the order the scan reported them.
    for (const SystemUnreadable& entry : clutter.unreadable)
        lines << QStringLiteral("unreadable %1: %2").arg(kindName(entry.kind), shown(entry.path));
    return lines.join('\n');
}

// A home and a system root in one temporary folder; the profile's system
// places are moved below the root, its home places below the home.
struct SystemRoot {
    // Owns the temporary folder. It is declared first because root, system and home are
    // initialised from it in declaration order.
    fixture::TempRoot temp;
    std::string root = temp.path();
    std::string system = root + "/system";
    std::string home = root + "/home";
    // The running kernel release handed to systemSources. The kernel cases overwrite it in build,
    // before run reads it.
    std::string kernel = "6.1.0-20-amd64";
    // Stays empty unless a case fills it; only the Trash case adds mounts.
    std::vector<mounts::MountEntry> mounts;

    // Creates only the two bases, so emptySystem scans a root with no sources in it.
    SystemRoot() {
        makeFolder(system);
        makeFolder(home + "/.local/share");
    }

    // Joins a relative system path such as "var/log" under the fixture's system folder.
    std::string at(const std::string& path) const { return system + "/" + path; }

    // Rebuilt on each call from the current members, so changes a case makes to kernel or mounts
    // after construction reach the scan. System places are moved below system, home places are
    // resolved against home, and the effective uid is passed along.
    SystemSources sources() const {
        const Places places = linuxPlaces({});
        const PosixFileServices files;
        return systemSources(fixture::systemPlacesBelow(system), resolvePlaceFolders(places, home, files), files,
                             kernel, mounts, ::geteuid());
    }

    // Uses a fresh cancellation flag that nothing here sets, so the scan is not cut short.
    SystemClutter run() const {
        PosixFileServices files;
        CancellationFlag flag;
        return findSystemClutter(sources(), files, flag);
    }

    // A deployed ref: <installation>/<ref>/<commit>/ with its metadata, the
    // active link, and its files hard-linked from the repository's objects.
    std::string deploy(const std::string& installation, const std::string& ref, const std::string& metadata) const {
        // The commit folder is always "c0ffee", so every deployment in a case has the same shape
        // and the same relative active link.
        const std::string folder = installation + "/" + ref;
        writeText(folder + "/c0ffee/metadata", metadata);
        makeFolder(folder + "/c0ffee/files");
        symlinkTo("c0ffee", folder + "/active");
        // Returns the files folder so a case can hard-link repository objects into it.
        return folder + "/c0ffee/files";
    }
    // Objects live under repo/objects in the same installation. Linking one into a deployment
    // makes the object and the deployed file a single inode.
    std::string object(const std::string& installation, const std::string& name, std::int64_t bytes) const {
        const std::string path = installation + "/repo/objects/" + name + ".file";
        writeData(path, bytes);
        return path;
    }
};

// The name labels the data row. An empty QString from build means the run must give neither
// findings nor unreadable places, since describe of nothing joins to "".
struct Case {
    const char* name;
    // Builds the fixture and answers the description the run must give.
    std::function<QString(SystemRoot&)> build;
};

QString flatpakClosure(SystemRoot& s) {
    // Every ref in this case is a system installation under var/lib/flatpak.
    const std::string flatpak = s.at("var/lib/flatpak");
    // The app, its runtime (with a GL extension reached through
    // subdirectories=true) and an sdk that is not installed.
    s.deploy(flatpak, "app/org.example.App/x86_64/stable",
             "[Application]\nname=org.example.App\nruntime=org.example.Platform/x86_64/23\n"
             "sdk=org.example.Sdk/x86_64/23\n");
    // The platform's GL extension, with subdirectories=true and directory lib/GL, must reach the
    // GL.default ref deployed next, so that ref is expected to be kept.
    const std::string platform = s.deploy(flatpak, "runtime/org.example.Platform/x86_64/23",
                                          "[Runtime]\nname=org.example.Platform\n\n"
                                          "[Extension org.example.Platform.GL]\nversion=1.4\nsubdirectories=true\n"
                                          "directory=lib/GL\n");
    // Not in the expected items: kept as the used runtime's extension.
    s.deploy(flatpak, "runtime/org.example.Platform.GL.default/x86_64/1.4", "[Runtime]\nname=GL\n");
    // A runtime nothing uses, with its locale extension; a file it shares
    // with the used runtime, one linked twice in itself, one its own.
    const std::string old = s.deploy(flatpak, "runtime/org.old.Platform/x86_64/20",
                                     "[Runtime]\nname=org.old.Platform\n[Extension org.old.Platform.Locale]\n"
                                     "directory=share/runtime/locale\n");
    // The old platform's Locale extension; with its platform unused, it is expected among the
    // findings too.
    const std::string locale =
        s.deploy(flatpak, "runtime/org.old.Platform.Locale/x86_64/20", "[Runtime]\nname=org.old.Platform.Locale\n");
    // Linked into both the kept platform and the old runtime. Because a kept ref still holds it,
    // its 40960 bytes are left out of oldBytes.
    const std::string shared = s.object(flatpak, "aa", 40960);
    hardLink(shared, platform + "/lib/shared.so");
    hardLink(shared, old + "/lib/shared.so");
    // Two names in the old runtime for one inode, counted once in oldBytes through one.so.
    const std::string twice = s.object(flatpak, "bb", 16384);
    hardLink(twice, old + "/lib/one.so");
    hardLink(twice, old + "/lib/same.so");
    const std::string own = s.object(flatpak, "cc", 8192);
    hardLink(own, old + "/lib/own.so");
    // The only data file of the Locale ref, counted in localeBytes.
    const std::string message = s.object(flatpak, "dd", 4096);
    hardLink(message, locale + "/de/messages.mo");
    // Pinned: kept though nothing uses it.
    s.deploy(flatpak, "runtime/org.pinned.Sdk/x86_64/23", "[Runtime]\nname=org.pinned.Sdk\n");
    // The xa.pinned pattern "org.pinned.Sdk//23" matches the pinned Sdk by id and branch, so it is
    // kept though nothing uses it.
    writeText(flatpak + "/repo/config", "[core]\nrepo_version=1\nmode=bare-user-only\nxa.pinned=org.pinned.Sdk//23;\n");

    const std::string oldRef = flatpak + "/runtime/org.old.Platform/x86_64/20";
    const std::string localeRef = flatpak + "/runtime/org.old.Platform.Locale/x86_64/20";
    // The old ref's own folders, metadata, active link and files. shared.so is absent because a
    // kept ref shares it; same.so is absent because it is the same inode as one.so.
    const std::int64_t oldBytes = blocks({oldRef, oldRef + "/c0ffee", oldRef + "/c0ffee/metadata", old, old + "/lib",
                                          old + "/lib/one.so", old + "/lib/own.so", oldRef + "/active"});
    const std::int64_t localeBytes = blocks({localeRef, localeRef + "/c0ffee", localeRef + "/c0ffee/metadata", locale,
                                             locale + "/de", locale + "/de/messages.mo", localeRef + "/active"});
    // The item names are the ref without its kind prefix, and the finding's bytes are the sum of
    // its two refs.
    return QStringLiteral(
               "flatpak-system at <root>/system/var/lib/flatpak: %1 bytes, count 2, limit 0, total 0\n"
               "  org.old.Platform.Locale/x86_64/20 (<root>/system/var/lib/flatpak/runtime/org.old.Platform.Locale/"
               "x86_64/20): %2\n"
               "  org.old.Platform/x86_64/20 (<root>/system/var/lib/flatpak/runtime/org.old.Platform/x86_64/20): %3\n"
               "  $ flatpak uninstall --unused --system")
        .arg(oldBytes + localeBytes)
        .arg(localeBytes)
        .arg(oldBytes);
}

// The expected result is empty. An app in the user's installation names the system runtime, so
// neither it nor its Locale extension is unused.
QString flatpakUsedByTheUser(SystemRoot& s) {
    const std::string flatpak = s.at("var/lib/flatpak");
    s.deploy(flatpak, "runtime/org.old.Platform/x86_64/20",
             "[Runtime]\nname=org.old.Platform\n[Extension org.old.Platform.Locale]\n");
    s.deploy(flatpak, "runtime/org.old.Platform.Locale/x86_64/20", "[Runtime]\nname=locale\n");
    // The user's own app runs on the system's runtime.
    s.deploy(s.home + "/.local/share/flatpak", "app/org.user.App/x86_64/stable",
             "[Application]\nname=org.user.App\nruntime=org.old.Platform/x86_64/20\n");
    return {};
}

// With current pointing to 2, revision 1 is the disabled one. The .partial download and nolink_5,
// which has no current link, are not counted.
QString snapRevisions(SystemRoot& s) {
    const std::string snaps = s.at("var/lib/snapd/snaps");
    writeData(snaps + "/foo_1.snap", 12288);
    writeData(snaps + "/foo_2.snap", 16384);
    // The instance name here is foo_bar, not foo; its current link points to 3, so this file is in
    // use.
    writeData(snaps + "/foo_bar_3.snap", 8192);  // a parallel instance, in use
    writeData(snaps + "/nolink_5.snap", 8192);   // no current link: not judged
    writeData(snaps + "/foo_3.snap.partial", 4096);
    symlinkTo("2", s.at("snap/foo/current"));
    symlinkTo("3", s.at("snap/foo_bar/current"));
    writeData(s.home + "/snap/foo/1/data.txt", 4096);
    writeData(s.home + "/snap/foo/2/data.txt", 4096);
    // Revision 1's user data under home/snap/foo/1, folder and file, is added to the snap's own
    // blocks. The same total is the finding's bytes and the item's bytes.
    const std::int64_t bytes = blocks({snaps + "/foo_1.snap", s.home + "/snap/foo/1", s.home + "/snap/foo/1/data.txt"});
    return QStringLiteral(
               "snap at <root>/system/var/lib/snapd/snaps: %1 bytes, count 1, limit 0, total 0\n"
               "  foo_1.snap (<root>/system/var/lib/snapd/snaps/foo_1.snap): %1\n"
               "  $ sudo snap remove foo --revision=1")
        .arg(bytes);
}

// Only .deb files directly in archives are expected. The partial subfolder and the empty lock file
// are not items.
QString aptCache(SystemRoot& s) {
    const std::string archives = s.at("var/cache/apt/archives");
    writeData(archives + "/gimp_2.10_amd64.deb", 20480);
    writeData(archives + "/vlc_3.0_amd64.deb", 8192);
    writeData(archives + "/partial/inkscape_1.2_amd64.deb", 4096);
    writeData(archives + "/lock", 0);
    const std::int64_t gimp = blocks({archives + "/gimp_2.10_amd64.deb"});
    const std::int64_t vlc = blocks({archives + "/vlc_3.0_amd64.deb"});
    return QStringLiteral(
               "apt at <root>/system/var/cache/apt/archives: %1 bytes, count 2, limit 0, total 0\n"
               "  gimp_2.10_amd64.deb (<root>/system/var/cache/apt/archives/gimp_2.10_amd64.deb): %2\n"
               "  vlc_3.0_amd64.deb (<root>/system/var/cache/apt/archives/vlc_3.0_amd64.deb): %3\n"
               "  $ sudo apt-get clean")
        .arg(gimp + vlc)
        .arg(gimp)
        .arg(vlc);
}

void journalFiles(SystemRoot& s) {
    // A machine folder under var/log/journal; only files ending in .journal or .journal~ are
    // expected to count.
    const std::string machine = s.at("var/log/journal/0123456789abcdef");
    writeData(machine + "/system.journal", 20480);
    writeData(machine + "/user-1000@0005f-0001.journal~", 12288);
    writeData(machine + "/notes.txt", 8192);
    // The commented line is skipped and SystemMaxUse=16K gives the 16384 limit.
    writeText(s.at("etc/systemd/journald.conf"), "[Journal]\n#SystemMaxUse=\nSystemMaxUse=16K\n");
}

QString journalOverItsLimit(SystemRoot& s) {
    journalFiles(s);
    const std::string machine = s.at("var/log/journal/0123456789abcdef");
    // If each allocation equals its size, the total is 20480 + 12288 = 32768. notes.txt is not a
    // journal file and stays out.
    const std::int64_t total = blocks({machine + "/system.journal", machine + "/user-1000@0005f-0001.journal~"});
    // The finding's bytes are what lies over the limit: 32768 − 16384 = 16384 in that example. The
    // limit and total are shown beside it.
    return QStringLiteral(
               "journal at <root>/system/var/log/journal: %1 bytes, count 2, limit 16384, total %2\n"
               "  $ sudo journalctl --rotate --vacuum-size=16K")
        .arg(total - 16384)
        .arg(total);
}

QString journalUnderItsLimit(SystemRoot& s) {
    journalFiles(s);
    // A drop-in raises the limit; a lower-ranked one of the same name does not count.
    writeText(s.at("etc/systemd/journald.conf.d/50-size.conf"), "[Journal]\nSystemMaxUse=1G\n");
    writeText(s.at("usr/lib/systemd/journald.conf.d/50-size.conf"), "[Journal]\nSystemMaxUse=1K\n");
    return {};
}

// Kernels in dpkg's status, apt's record of automatic installs, and their files.
void installKernels(SystemRoot& s, const std::vector<std::string>& releases) {
    // The metapackage comes first in dpkg's status; it has no files and is not expected as a
    // kernel.
    std::string status = "Package: linux-image-amd64\nStatus: install ok installed\nVersion: 6.1.90-1\n\n";
    std::string automatic;
    for (const std::string& release : releases) {
        // Takes the two characters at offset 6, for example "18" from "6.1.0-18-amd64", giving the
        // package Version 6.1.18-1.
        const std::string abi = release.substr(6, 2);  // "6.1.0-18-amd64" is 6.1.0-18
        const std::string package = "linux-image-" + release;
        status += "Package: " + package + "\nStatus: install ok installed\nVersion: 6.1." + abi + "-1\n\n";
        // Marking each release Auto-Installed in extended_states is what lets apt's autoremove
        // rule cover it.
        automatic += "Package: " + package + "\nArchitecture: amd64\nAuto-Installed: 1\n\n";
        // Four boot files per release, plus one module file below usr/lib/modules/<release>.
        for (const char* file : {"vmlinuz-", "initrd.img-", "System.map-", "config-"})
            writeData(s.at("boot/") + file + release, 4096);
        writeData(s.at("usr/lib/modules/") + release + "/kernel/fs.ko", 8192);
    }
    // An older kernel the user installed by hand: apt never removes it.
    status += "Package: linux-image-6.1.0-10-amd64\nStatus: install ok installed\nVersion: 6.1.10-1\n\n";
    writeData(s.at("boot/vmlinuz-6.1.0-10-amd64"), 4096);
    writeText(s.at("var/lib/dpkg/status"), status);
    writeText(s.at("var/lib/apt/extended_states"), automatic);
    // A merged /usr: /lib/modules is the same folder.
    symlinkTo("usr/lib", s.at("lib"));
}

// Builds the expected single-item finding. The bytes are the four boot files plus the module
// folder, kernel folder and fs.ko. The item is named by release and placed at the usr/lib/modules
// path, not the lib alias.
QString kernelDescription(SystemRoot& s, const std::string& release) {
    const std::string boot = s.at("boot/");
    const std::string modules = s.at("usr/lib/modules/") + release;
    const std::int64_t bytes =
        blocks({boot + "vmlinuz-" + release, boot + "initrd.img-" + release, boot + "System.map-" + release,
                boot + "config-" + release, modules, modules + "/kernel", modules + "/kernel/fs.ko"});
    return QStringLiteral(
               "kernels at <root>/system/boot: %1 bytes, count 1, limit 0, total 0\n"
               "  %2 (<root>/system/usr/lib/modules/%2): %1\n"
               "  $ sudo apt autoremove --purge")
        .arg(bytes)
        .arg(QString::fromStdString(release));
}

QString kernelsRunningTheNewest(SystemRoot& s) {
    // Releases 18, 19 and 20 are all auto-installed.
    installKernels(s, {"6.1.0-18-amd64", "6.1.0-19-amd64", "6.1.0-20-amd64"});
    s.kernel = "6.1.0-20-amd64";  // apt keeps it and the newest other: 19
    // With 20 running, 20 and 19 are kept, so only 18 is expected.
    return kernelDescription(s, "6.1.0-18-amd64");
}

QString kernelsRunningAnOldOne(SystemRoot& s) {
    installKernels(s, {"6.1.0-18-amd64", "6.1.0-19-amd64", "6.1.0-20-amd64"});
    s.kernel = "6.1.0-18-amd64";  // kept, with the newest: 20
    // With 18 running, 18 and the newest (20) are kept, leaving 19.
    return kernelDescription(s, "6.1.0-19-amd64");
}

// One run yields two findings, core dumps first. The notes file and the .upload marker are not
// counted.
QString crashes(SystemRoot& s) {
    const std::string dumps = s.at("var/lib/systemd/coredump");
    writeData(dumps + "/core.gedit.1000.b1e.4242.1700000000000000.zst", 8192);
    writeData(dumps + "/notes", 4096);
    const std::string crash = s.at("var/crash");
    writeData(crash + "/_usr_bin_gedit.0.crash", 4096);
    writeData(crash + "/_usr_bin_gedit.0.upload", 0);
    const std::int64_t dump = blocks({dumps + "/core.gedit.1000.b1e.4242.1700000000000000.zst"});
    const std::int64_t report = blocks({crash + "/_usr_bin_gedit.0.crash"});
    // The core dump's commands list the dumps before the removal and run with sudo; the crash
    // report's rm has no sudo.
    return QStringLiteral(
               "core-dumps at <root>/system/var/lib/systemd/coredump: %1 bytes, count 1, limit 0, total 0\n"
               "  core.gedit.1000.b1e.4242.1700000000000000.zst (<root>/system/var/lib/systemd/coredump/"
               "core.gedit.1000.b1e.4242.1700000000000000.zst): %1\n"
               "  $ coredumpctl list\n"
               "  $ sudo rm -- <root>/system/var/lib/systemd/coredump/core.gedit.1000.b1e.4242.1700000000000000.zst\n"
               "crash-reports at <root>/system/var/crash: %2 bytes, count 1, limit 0, total 0\n"
               "  _usr_bin_gedit.0.crash (<root>/system/var/crash/_usr_bin_gedit.0.crash): %2\n"
               "  $ rm -- <root>/system/var/crash/_usr_bin_gedit.0.crash")
        .arg(dump)
        .arg(report);
}

QString rotatedLogs(SystemRoot& s) {
    const std::string logs = s.at("var/log");
    // Live logs with these names are never items.
    for (const char* live : {"syslog", "apt/term.log", "wtmp", "Xorg.0.log"}) writeData(logs + "/" + live, 4096);
    for (const char* rotated :
         {"syslog.1", "syslog.2.gz", "Xorg.0.log.old", "apt/history.log.1.gz", "boot.log-20240101"})
        writeData(logs + "/" + rotated, 4096);
    // Files below journal are left to the journal source.
    writeData(logs + "/journal/x/system.journal.1", 4096);  // the journal's folder is not walked
    writeData(logs + "/deep/er/kern.log.1", 4096);          // two levels below: not looked at
    // All rotated files share one size, so one file's blocks times five gives the total.
    const std::int64_t each = blocks({logs + "/syslog.1"});
    QString text = QStringLiteral("logs at <root>/system/var/log: %1 bytes, count 5, limit 0, total 0\n").arg(5 * each);
    for (const char* name : {"Xorg.0.log.old", "apt/history.log.1.gz", "boot.log-20240101", "syslog.1", "syslog.2.gz"})
        text += QStringLiteral("  %1 (<root>/system/var/log/%1): %2\n").arg(name).arg(each);
    // The rm line's word order follows the scanner's item order, not the sorted order, so
    // eachSourceAlone checks that line separately.
    return text + "  $ sudo rm -- <ITEMS>";
}

// A rootful podman store under var/lib/containers/storage.
QString containerStorage(SystemRoot& s) {
    const std::string storage = s.at("var/lib/containers/storage");
    writeData(storage + "/overlay/abc/diff/usr/bin/tool", 12288);
    // The bytes span the whole tree, folders included. The expected finding lists no items, only
    // the prune command.
    const std::int64_t bytes =
        blocks({storage, storage + "/overlay", storage + "/overlay/abc", storage + "/overlay/abc/diff",
                storage + "/overlay/abc/diff/usr", storage + "/overlay/abc/diff/usr/bin",
                storage + "/overlay/abc/diff/usr/bin/tool"});
    return QStringLiteral(
               "podman at <root>/system/var/lib/containers/storage: %1 bytes, count 1, limit 0, total 0\n"
               "  $ sudo podman system prune")
        .arg(bytes);
}

QString trashes(SystemRoot& s) {
    // The home Trash needs no mount. Both its files and its info folders count toward its bytes.
    const std::string home = s.home + "/.local/share/Trash";
    writeData(home + "/files/notes.txt", 8192);
    writeText(home + "/info/notes.txt.trashinfo", "[Trash Info]\nPath=/x/notes.txt\n");
    // Volume Trash folders are named with the effective uid, the same uid that sources() passes to
    // the scan.
    const std::string uid = std::to_string(::geteuid());
    const std::string volume = s.root + "/volume/.Trash-" + uid;
    writeData(volume + "/files/movie.mkv", 40960);
    writeText(volume + "/info/movie.mkv.trashinfo", "[Trash Info]\nPath=movie.mkv\n");
    // The empty volume has a Trash folder but no item. The nfs4 mount has no Trash folder created
    // at all.
    makeFolder(s.root + "/empty/.Trash-" + uid + "/files");  // an empty Trash is no item
    s.mounts = {{s.root + "/volume", "ext4", "/dev/sdb1", false},
                {s.root + "/empty", "ext4", "/dev/sdc1", false},
                {s.root + "/share", "nfs4", "server:/share", false}};
    const std::int64_t homeBytes =
        blocks({home, home + "/files", home + "/files/notes.txt", home + "/info", home + "/info/notes.txt.trashinfo"});
    const std::int64_t volumeBytes = blocks({volume, volume + "/files", volume + "/files/movie.mkv", volume + "/info",
                                             volume + "/info/movie.mkv.trashinfo"});
    // Each item's name is its Trash folder's own path. The finding sits at the home Trash and
    // counts both Trash folders.
    return QStringLiteral(
               "trash at <root>/home/.local/share/Trash: %1 bytes, count 2, limit 0, total 0\n"
               "  <root>/home/.local/share/Trash (<root>/home/.local/share/Trash): %2\n"
               "  <root>/volume/.Trash-%4 (<root>/volume/.Trash-%4): %3\n"
               "  $ gio trash --empty")
        .arg(homeBytes + volumeBytes)
        .arg(homeBytes)
        .arg(volumeBytes)
        .arg(QString::fromStdString(uid));
}

// Each row of eachSourceAlone picks one entry by its index here.
const Case cases[] = {
    {"flatpak: unused runtime and its extension; used, pinned and reached through subdirectories kept", flatpakClosure},
    {"flatpak: a user's app keeps a system runtime", flatpakUsedByTheUser},
    {"snap: a disabled revision and its data", snapRevisions},
    {"apt cache", aptCache},
    {"journal over its limit", journalOverItsLimit},
    {"journal under its limit", journalUnderItsLimit},
    {"kernels: running the newest", kernelsRunningTheNewest},
    {"kernels: running an old one", kernelsRunningAnOldOne},
    {"core dumps and crash reports", crashes},
    {"rotated logs", rotatedLogs},
    {"container storage", containerStorage},
    {"Trash folders", trashes},
};

}  // namespace

class SystemClutterTest : public QObject {
    Q_OBJECT

private slots:
    // The row carries only an int index into cases, so no custom type needs registering for
    // QFETCH.
    void eachSourceAlone_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(cases)); ++i) QTest::addRow("%s", cases[i].name) << i;
    }
    void eachSourceAlone() {
        QFETCH(int, index);
        // A fresh temporary root per row keeps the sources apart.
        SystemRoot fixture;
        // build runs before run because it may set kernel or mounts that sources() reads.
        QString expected = cases[index].build(fixture);
        const SystemClutter clutter = fixture.run();
        QString actual = describe(clutter, fixture.root);
        // The removal of many files is one line; its words are the items' paths.
        if (expected.contains("<ITEMS>")) {
            // The placeholder form assumes exactly one finding, whose command is a sudo rm --
            // followed by every item path in the scanner's order.
            QCOMPARE(clutter.findings.size(), std::size_t(1));
            std::vector<std::string> paths;
            for (const SystemFindingItem& item : clutter.findings[0].items) paths.push_back(item.path);
            ShellCommand removal{true, {"rm", "--"}};
            removal.words.insert(removal.words.end(), paths.begin(), paths.end());
            QCOMPARE(clutter.findings[0].commands, std::vector<ShellCommand>{removal});
            // Once the command has been checked exactly, the last line is cut from both texts so
            // the rest can be compared as text.
            actual = actual.left(actual.lastIndexOf('\n'));
            expected = expected.left(expected.lastIndexOf('\n'));
        }
        QCOMPARE(actual, expected);
    }

    // Places that exist but refuse a user without privileges are named once
    // each; nothing below them is guessed at.
    void unreadablePlaces() {
        SystemRoot fixture;
        // Mode 0710 on docker lets no other user list it, so an unprivileged run cannot see its
        // contents.
        writeData(fixture.at("var/lib/docker/overlay2/l/file"), 8192);
        ::chmod(fixture.at("var/lib/docker").c_str(), 0710);
        writeData(fixture.at("var/log/syslog.1"), 4096);
        // Two refusing subfolders of var/log. The expected text names var/log once as unreadable
        // rather than each subfolder.
        writeData(fixture.at("var/log/private/secret.log.1"), 4096);
        writeData(fixture.at("var/log/audit/audit.log.1"), 4096);
        ::chmod(fixture.at("var/log/private").c_str(), 0700);
        ::chmod(fixture.at("var/log/audit").c_str(), 0700);
        // Only the scan and description run without privileges; the fixture was built beforehand
        // with the test's own rights.
        const std::string seen = fixture::runUnprivileged([&] {
            const SystemClutter clutter = fixture.run();
            return describe(clutter, fixture.root).toStdString();
        });
        const std::int64_t each = blocks({fixture.at("var/log/syslog.1")});
        // The logs finding is partial and holds only the readable syslog.1. docker has no finding,
        // only its unreadable entry.
        QCOMPARE(QString::fromStdString(seen),
                 QStringLiteral("logs at <root>/system/var/log: %1 bytes, count 1, limit 0, total 0, partial\n"
                                "  syslog.1 (<root>/system/var/log/syslog.1): %1\n"
                                "  $ sudo rm -- <root>/system/var/log/syslog.1\n"
                                "unreadable logs: <root>/system/var/log\n"
                                "unreadable docker: <root>/system/var/lib/docker")
                     .arg(each));
    }

    // Nothing there: no finding and nothing unreadable.
    void emptySystem() {
        // Only the system and home/.local/share folders exist, so every source is absent.
        SystemRoot fixture;
        const SystemClutter clutter = fixture.run();
        QVERIFY(clutter.findings.empty());
        QVERIFY(clutter.unreadable.empty());
    }

    void pins_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("pinned");
        // Every pattern is tested against runtime org.some.Runtime, arch x86_64, branch 23.
        QTest::addRow("full ref") << "runtime/org.some.Runtime/x86_64/23" << true;
        QTest::addRow("id alone") << "org.some.Runtime" << true;
        QTest::addRow("id and branch") << "org.some.Runtime//23" << true;
        QTest::addRow("other branch") << "org.some.Runtime//24" << false;
        QTest::addRow("id and arch") << "org.some.Runtime/x86_64" << true;
        // A '*' matches within one slash-separated part, so "org.some.*" covers the id.
        QTest::addRow("glob within a part") << "runtime/org.some.*" << true;
        // Here the '*' would have to span the "/x86_64/" separators, so it does not match.
        QTest::addRow("glob does not cross parts") << "org.some.Runtime*23" << false;
        QTest::addRow("another id") << "org.some.Runtime.Locale" << false;
        // The "app/" kind never matches a runtime ref.
        QTest::addRow("apps are never pinned") << "app/org.some.Runtime" << false;
    }
    void pins() {
        QFETCH(QString, pattern);
        QFETCH(bool, pinned);
        QCOMPARE(pinMatches(pattern.toStdString(), FlatpakRef{"runtime", "org.some.Runtime", "x86_64", "23"}), pinned);
    }

    void rotatedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rotated");
        // Rotated forms: a numeric suffix, optionally compressed; a .old suffix; or a dash and a
        // date.
        for (const char* name : {"syslog.1", "syslog.2.gz", "kern.log.10.xz", "Xorg.0.log.old", "dpkg.log.1.zst",
                                 "boot.log-20240101", "messages-20240107.gz"})
            QTest::addRow("%s", name) << QString(name) << true;
        // Each of these names lacks a rotated suffix: no base before ".1", a compression suffix
        // with no number, or digits and dots inside the name itself.
        for (const char* name : {"syslog", "wtmp", "lastlog", "Xorg.0.log", "kern.log", ".1", "php8.2-fpm.log",
                                 "installer.gz", "old", "cloud-init-output.log"})
            QTest::addRow("%s", name) << QString(name) << false;
    }
    void rotatedNames() {
        QFETCH(QString, name);
        QFETCH(bool, rotated);
        QCOMPARE(isRotatedLogName(name.toStdString()), rotated);
    }

    void journalSizes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("bytes");  // -1: not a size
        QTest::addRow("bytes") << "1073741824" << qint64(1073741824);
        // Units are binary: 16K is 16 × 1024 = 16384.
        QTest::addRow("K") << "16K" << qint64(16384);
        QTest::addRow("M") << "500M" << qint64(500) * 1024 * 1024;
        QTest::addRow("G") << "4G" << (qint64(4) << 30);
        // 9000000 exabytes overflows a 64-bit byte count, so no size is given.
        QTest::addRow("too large") << "9000000E" << qint64(-1);
        QTest::addRow("no number") << "M" << qint64(-1);
        QTest::addRow("unknown unit") << "5X" << qint64(-1);
        QTest::addRow("percentage") << "10%" << qint64(-1);
    }
    void journalSizes() {
        QFETCH(QString, value);
        QFETCH(qint64, bytes);
        const std::optional<std::int64_t> parsed = parseJournalSize(value.toStdString());
        // value_or maps an absent result to -1, to match the column's marker.
        QCOMPARE(parsed.value_or(-1), bytes);
    }

    // Words a shell would split, expand or mangle, and bytes that are not
    // UTF-8, come out quoted so that the line copies exactly.
    void shellLines_data() {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<QString>("line");
        // A word with nothing a shell would treat specially is left bare.
        QTest::addRow("plain") << QByteArray("/var/log/syslog.1") << "rm /var/log/syslog.1";
        QTest::addRow("space") << QByteArray("/var/crash/my app.crash") << "rm '/var/crash/my app.crash'";
        // A single quote cannot appear inside single quotes, so the word is closed, the quote
        // escaped, and the word reopened.
        QTest::addRow("quote") << QByteArray("it's") << "rm 'it'\\''s'";
        QTest::addRow("glob and variable") << QByteArray("*$HOME") << "rm '*$HOME'";
        QTest::addRow("UTF-8") << QByteArray("caf\xc3\xa9") << QString::fromUtf8("rm 'caf\xc3\xa9'");
        // Byte 0xe9 alone is not valid UTF-8, so the word falls back to $'…' with a hex escape.
        QTest::addRow("not UTF-8") << QByteArray("caf\xe9") << "rm $'caf\\xe9'";
        // A newline is valid UTF-8 but is still written as a hex escape, so the line stays one
        // line.
        QTest::addRow("newline") << QByteArray("a\nb") << "rm $'a\\x0ab'";
        QTest::addRow("empty") << QByteArray("") << "rm ''";
    }
    void shellLines() {
        QFETCH(QByteArray, word);
        QFETCH(QString, line);
        QCOMPARE(QString::fromStdString(shellLine(ShellCommand{false, {"rm", word.toStdString()}})), line);
        // The same word with the privileged flag set gives the same line with "sudo " in front.
        QCOMPARE(QString::fromStdString(shellLine(ShellCommand{true, {"rm", word.toStdString()}})), "sudo " + line);
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(SystemClutterTest)
#include "tst_system_clutter.moc"
