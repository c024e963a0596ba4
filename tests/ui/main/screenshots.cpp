// Writes screenshots of the window into a folder, over fixture homes
// (nothing of the user's is read or moved): the Linux profile over a
// developer's home, and the first launch on the macOS profile. Run it under
// a display; the README gives the commands:
//   dustwane_screenshots OUT                 the main states and the deep report
//   dustwane_screenshots --set locale OUT    the same screens in the user's locale
//   dustwane_screenshots --set products OUT  the Development Wing with build products
//                                            (also part of the main set)
//   dustwane_screenshots --set real-deep OUT the remnant group of a deep inspection
//                                            of this computer (reads the real system)
//   dustwane_screenshots --set system OUT    the deep report's group of what the
//                                            system keeps, over a fixture system
//   dustwane_screenshots --set map [--picture NAME] [--root FOLDER] OUT
//                                            the map of where the space went after a
//                                            dive into FOLDER of this computer (/usr)
//   dustwane_screenshots --set screen --picture NAME [--panel PIXELS] OUT
//                                            the whole screen with the window
//                                            opened on it, under a panel
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QQuickStyle>
#include <QScreen>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "DeveloperHome.h"
#include "HeldSearch.h"
#include "UiFixture.h"
#include "WindowDriver.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

namespace {

QString folder;

void settle(int ms = 400) { QTest::qWait(ms); }

void write(const QImage& image, const QString& name) {
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void save(const WindowDriver& driver, const QString& name) {
    settle();
    write(driver.window->grabWindow(), name);
}

// Scrolls the page so that the item's top is `above` pixels below the top edge.
void scrollTo(const WindowDriver& driver, QQuickItem* target, qreal above = 16) {
    settle(300);  // the list lays itself out on the next frame
    QQuickItem* page = driver.page();
    if (!page || !target) return;
    QQuickItem* content = qvariant_cast<QQuickItem*>(page->property("contentItem"));
    const qreal y = target->mapToItem(content, QPointF(0, 0)).y() - above;
    const qreal origin = page->property("originY").toReal();
    const qreal bottom = origin + page->property("contentHeight").toReal() - page->height();
    page->setProperty("contentY", qBound(origin, y, qMax(origin, bottom)));
    settle(200);
}

void scrollTo(const WindowDriver& driver, const char* objectName, qreal above = 16) {
    scrollTo(driver, driver.item(QString::fromLatin1(objectName)), above);
}

void approve(ContentView& view, const QString& name) {
    if (const RadazarItem* item = find(view, name)) view.screen()->toggleCandidate(QByteArray::fromStdString(item->id));
}

// Bytes that differ from file to file (same seed: same bytes), so that only
// true copies are duplicates.
void writePattern(const std::string& path, std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + i / 4096);
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeSparse(const std::string& path, off_t size) {
    std::ofstream(path, std::ios::binary).close();
    if (::truncate(path.c_str(), size) != 0) std::fprintf(stderr, "could not size %s\n", path.c_str());
}

// Folders of many sizes, copies of a photo and a report, a large video and
// more than a thousand small files for the Deep Inspection to find.
void furnishForTheDive(const std::string& h) {
    for (const char* sub : {"/Videos", "/Projects/webshop/assets", "/Music/Albums", "/Pictures/Backup",
                            "/Documents/Scans", "/Documents/Archive"})
        makeFolder(h + sub);
    writeSparse(h + "/Videos/Holiday 2025.mkv", 3'400'000'000);
    writeSparse(h + "/Videos/Concert.mp4", 1'150'000'000);
    writeSparse(h + "/Projects/webshop/assets/hero.psd", 240'000'000);
    for (int i = 0; i < 1400; ++i) {
        const std::string package = h + "/Projects/webshop/node_modules/pkg-" + std::to_string(i);
        makeFolder(package);
        writeFile(package + "/index.js", 180);
    }
    writeSparse(h + "/Music/Albums/Live at the Hall.flac", 620'000'000);
    writeSparse(h + "/Music/Albums/Quartets.flac", 410'000'000);
    for (const char* copy :
         {"/Pictures/IMG_0001.jpg", "/Pictures/Backup/IMG_0001.jpg", "/Documents/Scans/IMG_0001.jpg"})
        writePattern(h + copy, 2'600'000, 3);
    for (const char* copy : {"/Documents/Annual report.pdf", "/Documents/Archive/Annual report.pdf"})
        writePattern(h + copy, 1'800'000, 5);
}

// The Linux profile over the developer's home, whose real path the dive walks.
// Its cache folder is the home's own: the one XDG_CACHE_HOME names for the
// graphics stack lies outside the home.
ContentServices diveServices(const Fakes& fakes, const fixture::DeveloperHome& home) {
    PlaceEnvironment environment = PlaceEnvironment::current();
    environment.xdgCacheHome.clear();
    ContentServices services = fakes.services(linuxPlaces(environment));
    services.deep.homeFolder = home.real();
    services.deep.areas = {home.real()};
    // Nothing of this computer: no installed programs, no mounts.
    services.places.deep.installedNames = {};
    services.deep.mounts = std::vector<mounts::MountEntry>{};
    return services;
}

// A file whose blocks are reserved but never written, so that it counts
// its full size (the system group measures blocks) at no cost of time.
void allocate(const std::string& path, off_t size) {
    makeFolder(path.substr(0, path.rfind('/')));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::posix_fallocate(fd, 0, size) != 0) std::fprintf(stderr, "could not allocate %s\n", path.c_str());
    if (fd >= 0) ::close(fd);
}

void writeText(const std::string& path, const std::string& text) {
    makeFolder(path.substr(0, path.rfind('/')));
    std::ofstream(path, std::ios::binary) << text;
}

void symlinkAt(const std::string& target, const std::string& path) {
    makeFolder(path.substr(0, path.rfind('/')));
    if (::symlink(target.c_str(), path.c_str()) != 0) std::fprintf(stderr, "could not link %s\n", path.c_str());
}

// A Debian desktop's system root with something for every source of the
// system group: Flatpak runtimes no app uses, a disabled snap revision, a
// full apt cache, a journal beyond its limit, rotated logs, core dumps, a
// crash report, an old kernel, Docker's and a user's Podman storage and a
// full Trash.
void furnishTheSystem(const std::string& system, const std::string& home) {
    const std::string flatpak = system + "/var/lib/flatpak";
    const auto deploy = [&](const std::string& ref, const std::string& metadata, off_t size) {
        writeText(flatpak + "/" + ref + "/2f1a/metadata", metadata);
        symlinkAt("2f1a", flatpak + "/" + ref + "/active");
        if (size > 0) allocate(flatpak + "/" + ref + "/2f1a/files/lib/libruntime.so", size);
    };
    deploy("app/org.gnome.Calculator/x86_64/stable",
           "[Application]\nname=org.gnome.Calculator\nruntime=org.gnome.Platform/x86_64/46\n", 4'000'000);
    deploy("runtime/org.gnome.Platform/x86_64/46", "[Runtime]\nname=org.gnome.Platform\n", 900'000'000);
    deploy("runtime/org.gnome.Platform/x86_64/45",
           "[Runtime]\nname=org.gnome.Platform\n[Extension org.gnome.Platform.Locale]\n", 680'000'000);
    deploy("runtime/org.gnome.Platform.Locale/x86_64/45", "[Runtime]\nname=org.gnome.Platform.Locale\n", 24'000'000);
    deploy("runtime/org.freedesktop.Platform/x86_64/22.08", "[Runtime]\nname=org.freedesktop.Platform\n", 410'000'000);

    allocate(system + "/var/lib/snapd/snaps/firefox_4090.snap", 262'000'000);
    allocate(system + "/var/lib/snapd/snaps/firefox_4173.snap", 266'000'000);
    symlinkAt("4173", system + "/snap/firefox/current");
    allocate(home + "/snap/firefox/4090/.mozilla/firefox/cache2", 31'000'000);

    for (int i = 0; i < 103; ++i)
        allocate(system + "/var/cache/apt/archives/package" + std::to_string(i) + "_1.0-1_amd64.deb", 15'500'000);

    writeText(system + "/etc/systemd/journald.conf", "[Journal]\nSystemMaxUse=500M\n");
    for (int i = 0; i < 10; ++i)
        allocate(system + "/var/log/journal/5c1e9a/system@0006" + std::to_string(i) + ".journal", 64 << 20);

    for (const char* log : {"syslog.1", "syslog.2.gz", "syslog.3.gz", "kern.log.1", "auth.log.1", "dpkg.log.1",
                            "apt/history.log.1.gz", "apt/term.log.1.gz", "cups/access_log.1"})
        allocate(system + "/var/log/" + log, 2'400'000);
    allocate(system + "/var/lib/systemd/coredump/core.gnome-shell.1000.8c2a.2211.1717000000000000.zst", 182'000'000);
    allocate(system + "/var/lib/systemd/coredump/core.tracker-miner.1000.8c2a.3311.1717100000000000.zst", 41'000'000);
    allocate(system + "/var/crash/_usr_bin_totem.1000.crash", 3'100'000);

    std::string status;
    std::string automatic;
    for (const char* release : {"6.1.0-18-amd64", "6.1.0-20-amd64", "6.1.0-21-amd64"}) {
        const std::string abi(release + 6, 2);
        status += "Package: linux-image-" + std::string(release) + "\nStatus: install ok installed\nVersion: 6.1." +
                  abi + "-1\n\n";
        automatic += "Package: linux-image-" + std::string(release) + "\nAuto-Installed: 1\n\n";
        allocate(system + "/boot/vmlinuz-" + release, 8'000'000);
        allocate(system + "/boot/initrd.img-" + release, 62'000'000);
        allocate(system + "/usr/lib/modules/" + release + "/kernel/modules.img", 88'000'000);
    }
    writeText(system + "/var/lib/dpkg/status", status);
    writeText(system + "/var/lib/apt/extended_states", automatic);

    allocate(home + "/.local/share/containers/storage/overlay/3f9c/diff/usr/lib/libpython3.so", 350'000'000);
    // Docker's storage refuses every user but root, who is told nothing:
    // anyone else reads that it cannot be counted.
    allocate(system + "/var/lib/docker/overlay2/9e1d/diff/usr/lib/libjvm.so", 190'000'000);
    ::chmod((system + "/var/lib/docker").c_str(), 0);
    allocate(home + "/.local/share/Trash/files/Holiday draft.mov", 118'000'000);
    writeText(home + "/.local/share/Trash/info/Holiday draft.mov.trashinfo",
              "[Trash Info]\nPath=/home/ann/Videos/Holiday%20draft.mov\nDeletionDate=2025-05-02T10:00:00\n");
}

// Expands a collapsed section with a real click on its header.
void expand(const WindowDriver& driver, QQuickItem* section, qreal above) {
    if (!section || section->property("expanded").toBool()) return;
    scrollTo(driver, section, above);
    if (!driver.click(section->childItems().value(0, section)))
        std::fprintf(stderr, "could not open %s\n", qPrintable(section->objectName()));
    settle(300);
}

// Opens the deep screen and dives; false when the dive does not finish in time.
bool dive(ContentView& view, int timeoutMs = 60000) {
    view.windowState()->enterDeepInspection();
    settle(300);
    view.deepStore()->start();
    const bool finished = QTest::qWaitFor([&] { return view.deepStore()->finished(); }, timeoutMs);
    if (!finished) std::fprintf(stderr, "the dive did not finish in time\n");
    settle(300);
    return finished;
}

// Dives, then opens the report's folders, the duplicates and one folder
// entry: the one named `entryName`, or the last.
void diveAndReport(ContentView& view, const WindowDriver& driver, const QString& prefix,
                   const QString& entryName = QString()) {
    dive(view);
    scrollTo(driver, "progressSection");
    save(driver, prefix + QStringLiteral("deep-progress"));

    expand(driver, driver.item(QStringLiteral("foldersSection")), 16);
    expand(driver, driver.item(QStringLiteral("duplicatesSection")), 200);
    // The folder entry, opened by a click where it stands: it stays there,
    // its contents below it.
    auto entries = driver.items(QStringLiteral("folderEntry"));
    if (!entryName.isEmpty())
        entries.removeIf([&](QQuickItem* entry) { return entry->property("name").toString() != entryName; });
    if (!entries.isEmpty()) {
        QQuickItem* last = entries.last();
        scrollTo(driver, driver.item(QStringLiteral("foldersSection")), 16);
        const qreal visible = driver.page()->height();
        const qreal top = last->mapToItem(driver.page(), QPointF(0, 0)).y();
        if (top > visible - 260) scrollTo(driver, last, visible - 260);
        if (!driver.click(last->childItems().value(0, last))) std::fprintf(stderr, "could not open a folder entry\n");
    }
    save(driver, prefix + QStringLiteral("deep-report"));
}

// The main states on the Linux profile and the deep report; `prefix` names
// the set.
int mainStates(const QString& prefix) {
    fixture::DeveloperHome home(false, 40);
    // Caches of the graphics stack stay out of the home the dive walks.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(home.path("../xdg-cache")));
    Fakes fakes;
    fakes.trash = std::make_shared<RefusingTrash>(std::set<std::string>{"disc.iso"});
    furnishForTheDive(home.real());
    ContentView view(diveServices(fakes, home));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    driver.window->resize(1320, 860);
    waitIdle(view);
    settle(600);
    save(driver, prefix + QStringLiteral("first-launch"));

    if (!prefix.isEmpty()) {
        diveAndReport(view, driver, prefix, QStringLiteral("Projects"));  // 1,400 files and more
        return 0;
    }

    // The Development Wing's rows, with one candidate's notes open.
    view.screen()->chooseCategory(0);
    view.screen()->candidates()->setExpanded(0, true);
    approve(view, QStringLiteral("ccache"));
    scrollTo(driver, "resultsSection");
    save(driver, QStringLiteral("candidate-rows"));

    // The keyboard on the second row, as Tab brings it there: its ring.
    const auto boxes = driver.items(QStringLiteral("candidateCheckbox"));
    if (boxes.size() > 1) {
        boxes[1]->forceActiveFocus(Qt::TabFocusReason);
        settle(300);
        save(driver, QStringLiteral("keyboard-focus"));
        driver.window->contentItem()->forceActiveFocus(Qt::OtherFocusReason);
    }
    view.screen()->candidates()->setExpanded(0, false);
    view.screen()->clearSelections();
    view.screen()->chooseCategory(-1);

    // A category without candidates of this size.
    view.screen()->chooseCategory(3);
    scrollTo(driver, "resultsSection");
    save(driver, QStringLiteral("empty-category"));
    view.screen()->chooseCategory(-1);

    // The confirmation dialog.
    approve(view, QStringLiteral("disc.iso"));
    approve(view, QStringLiteral("source-3.0.tar.gz"));
    view.screen()->askForCleanup();
    save(driver, QStringLiteral("confirmation"));

    // The ledger after a cleanup in which the Trash refused one item.
    QObject* dialog = driver.window->findChild<QObject*>(QStringLiteral("confirmationDialog"));
    if (dialog) {
        dialog->setProperty("confirmed", true);
        QMetaObject::invokeMethod(dialog, "close");
    }
    if (!QTest::qWaitFor([&] { return view.ledger()->present(); }, 15000))
        std::fprintf(stderr, "the ledger did not appear in time\n");
    waitIdle(view);
    scrollTo(driver, "ledger");
    save(driver, QStringLiteral("ledger-refused"));

    // The same ledger once the moved item was put back, put back from the
    // keyboard: the keyboard stays in the ledger.
    if (QQuickItem* putBack = driver.visibleItem(QStringLiteral("ledgerPutBackButton")))
        putBack->forceActiveFocus(Qt::TabFocusReason);
    view.screen()->putBack(0);
    waitIdle(view);
    settle(300);
    save(driver, QStringLiteral("ledger-put-back"));

    // The file manager did not answer a reveal.
    fakes.revealer->fails = true;
    if (const RadazarItem* item = find(view, QStringLiteral("disc.iso")))
        view.windowState()->revealPath(QByteArray::fromStdString(item->url));
    save(driver, QStringLiteral("reveal-failed"));
    view.windowState()->dismissRevealFailure();
    fakes.revealer->fails = false;

    // Staff notices: the download folder is gone.
    QDir(QString::fromStdString(home.path("Fetched"))).removeRecursively();
    view.screen()->inspectMyMac();
    waitIdle(view);
    settle(300);
    scrollTo(driver, "noticesPanel", 200);
    save(driver, QStringLiteral("notices"));

    // The home folder chosen with Inspect Another Folder: refused, and the
    // top of the page says so.
    fakes.chooser->answer = home.real();
    view.screen()->inspectAnotherFolder();
    if (!QTest::qWaitFor([&] { return fakes.chooser->asked() > 0; }, 15000))
        std::fprintf(stderr, "the folder chooser was not asked\n");
    waitIdle(view);
    driver.page()->setProperty("contentY", driver.page()->property("originY"));
    settle(300);
    save(driver, QStringLiteral("refused-home"));

    // The deep screen before a dive, then its report.
    view.windowState()->enterDeepInspection();
    scrollTo(driver, "deep-inspection-top");
    save(driver, QStringLiteral("deep-inspection"));
    diveAndReport(view, driver, QString());

    view.windowState()->openAbout();
    save(driver, QStringLiteral("about"));
    return 0;
}

// The deep report's group of what the system keeps, opened, over a fixture
// system root that the profile's system places are moved into.
int systemGroup() {
    fixture::DeveloperHome home(false, 1);
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(home.path("../xdg-cache")));
    QTemporaryDir systemDir;
    const std::string system = systemDir.path().toStdString();
    furnishTheSystem(system, home.real());
    Fakes fakes;
    ContentServices services = diveServices(fakes, home);
    services.places.deep.system = fixture::systemPlacesBelow(system);
    services.deep.kernelRelease = "6.1.0-21-amd64";
    ContentView view(std::move(services));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    driver.window->resize(1320, 860);
    waitIdle(view);
    dive(view);
    QQuickItem* section = driver.item(QStringLiteral("systemSection"));
    expand(driver, section, 16);
    scrollTo(driver, section, 16);
    save(driver, QStringLiteral("deep-system"));
    const auto rows = driver.items(QStringLiteral("systemRow"));
    if (rows.size() > 3) {
        scrollTo(driver, rows[3], 16);
        save(driver, QStringLiteral("deep-system-more"));
    }
    ::chmod((system + "/var/lib/docker").c_str(), 0755);  // so that the fixture can be removed
    return 0;
}

// A developer's projects: their build products, some untouched for weeks
// (rebuildable), some just built (for review); beside them a "build" folder
// with no build marker and a "vendor" folder, which are never offered.
void furnishProjects(fixture::DeveloperHome& home) {
    for (int i = 0; i < 60; ++i) home.file("code/shop/node_modules/pkg-" + std::to_string(i) + "/index.js", 9'000);
    home.file("code/shop/package.json", 40);
    home.file("code/engine/CMakeLists.txt", 40);
    home.file("code/engine/build/CMakeCache.txt", 1'000);
    home.file("code/engine/build/CMakeFiles/engine.dir/main.o", 52'000);
    home.file("code/engine/build/package.sh", 10);
    home.file("code/tally/Cargo.toml", 20);
    home.file("code/tally/target/debug/tally", 310'000);
    home.file("code/tally/vendor/lib.rs", 6'000);
    home.file("Documents/thesis/pyproject.toml", 20);
    home.file("Documents/thesis/.venv/pyvenv.cfg", 1);
    home.file("Documents/thesis/.venv/lib/python3.11/site-packages/numpy/core.so", 180'000);
    home.file("Documents/thesis/analysis/__init__.py", 1);
    home.file("Documents/thesis/analysis/__pycache__/model.cpython-311.pyc", 2'000);
    home.file("work/ledger-app/settings.gradle.kts", 20);
    home.file("work/ledger-app/.gradle/8.5/fileHashes/fileHashes.bin", 24'000);
    // Untouched for a month: everything in these, however deep.
    for (const char* product : {"code/shop/node_modules", "code/tally/target", "work/ledger-app/.gradle"}) {
        QDirIterator each(QString::fromStdString(home.path(product)),
                          QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (each.hasNext()) fixture::setModified(each.next().toStdString(), fixture::DeveloperHome::oldSeconds, 0);
        fixture::setModified(home.path(product), fixture::DeveloperHome::oldSeconds, 0);
    }
}

// The Development Wing with the build products of a developer's projects:
// first while the search for them is still held (the places' candidates
// listed), then with its result.
int buildProducts() {
    fixture::DeveloperHome home(false, 40);
    furnishProjects(home);
    Fakes fakes;
    ContentServices services = fakes.services(linuxPlaces(PlaceEnvironment::current()));
    const auto files = std::make_shared<fixture::SearchHeldFiles>(home.real());
    services.radazar.files = files;
    ContentView view(std::move(services));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    driver.window->resize(1320, 860);
    if (!QTest::qWaitFor([&] { return view.store()->searchingProducts(); }, 15000))
        std::fprintf(stderr, "the places' candidates did not arrive in time\n");
    scrollTo(driver, "resultsSection");
    save(driver, QStringLiteral("build-products-searching"));
    files->gate.open();
    waitIdle(view);
    view.screen()->chooseCategory(0);
    scrollTo(driver, "resultsSection");
    save(driver, QStringLiteral("build-products"));
    return 0;
}

// The first launch on the macOS profile, over a Mac-style home.
int macosPicture() {
    Home home;
    Fakes fakes;
    ContentView view(fakes.services(macosPlaces()));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    driver.window->resize(1320, 860);
    waitIdle(view);
    settle(600);
    save(driver, QStringLiteral("first-launch-macos"));
    return 0;
}

// A desktop panel along the bottom edge: the window manager's part is to
// publish what the panel leaves free as the root window's _NET_WORKAREA,
// which the application reads as the screen's available area. Under Xvfb no
// window manager runs, so this does both.
std::unique_ptr<QLabel> reservePanel(int height) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect full = screen->geometry();
    const QRect free(full.x(), full.y(), full.width(), full.height() - height);
    const QString area = QStringLiteral("%1,%2,%3,%4").arg(free.x()).arg(free.y()).arg(free.width()).arg(free.height());
    if (QProcess::execute(QStringLiteral("xprop"),
                          {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"),
                           QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"), area}) != 0)
        std::fprintf(stderr, "xprop could not set the work area\n");
    if (!QTest::qWaitFor([&] { return screen->availableGeometry() == free; }, 3000))
        std::fprintf(stderr, "the screen did not take the work area in time\n");

    auto panel = std::make_unique<QLabel>(QStringLiteral("  Activities          Files    Terminal    Dustwane"));
    panel->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel->setStyleSheet(QStringLiteral("background: #2b2b2b; color: #dddddd; font-size: 13px;"));
    panel->setGeometry(full.x(), full.bottom() - height + 1, full.width(), height);
    panel->show();
    return panel;
}

// The whole screen with the window as it opens on it.
int screenWithWindow(const QString& name, int panelHeight) {
    std::unique_ptr<QLabel> panel;
    if (panelHeight > 0) panel = reservePanel(panelHeight);
    fixture::DeveloperHome home(false, 40);
    Fakes fakes;
    ContentView view(fakes.services(linuxPlaces(PlaceEnvironment::current())));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    waitIdle(view);
    settle(800);
    const QRect area = driver.window->screen()->availableGeometry();
    std::printf("available %dx%d+%d+%d, window %dx%d+%d+%d, minimum %dx%d\n", area.width(), area.height(), area.x(),
                area.y(), driver.window->width(), driver.window->height(), driver.window->x(), driver.window->y(),
                driver.window->minimumWidth(), driver.window->minimumHeight());
    write(driver.window->screen()->grabWindow(0).toImage(), name);
    return 0;
}

// A deep inspection of this computer as the application runs it on the
// Linux profile, for the picture of the leftovers of programs that were
// installed and removed: the remnant group, opened. This one reads the real
// system, as the signed-in user can.
int realDeepRemnants() {
    // The deep run looks where the application's would.
    ContentServices services = Fakes().services(linuxPlaces(PlaceEnvironment::current()));
    services.deep.areas.clear();
    services.places.deep.system = linuxPlaces(PlaceEnvironment::current()).deep.system;
    services.deep.mounts.reset();
    services.deep.kernelRelease.reset();
    ContentView view(std::move(services));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    driver.window->resize(1320, 860);
    waitIdle(view);
    if (!dive(view, 30 * 60 * 1000)) return 1;
    const DeepInspectionStore* store = view.deepStore();
    std::printf("%lld entries examined, %lld inaccessible or unreadable\n", static_cast<long long>(store->examined()),
                static_cast<long long>(store->skipped()));
    for (const DeepFinding& finding : store->candidates())
        if (finding.isPossibleRemnant) std::printf("possible remnant: %s\n", finding.url.c_str());
    settle(300);
    // The remnant group carries no size, so it comes last.
    const QList<QQuickItem*> groups = driver.items(QStringLiteral("leadGroupSection"));
    if (groups.isEmpty()) return 1;
    groups.last()->setProperty("expanded", true);
    settle(600);
    scrollTo(driver, groups.last());
    save(driver, QStringLiteral("deep-remnants"));
    return 0;
}

// The map of where the space went over a real folder of this computer, read
// only, in the window as it opens on the screen: the folder itself, then its
// largest folder opened; and the dive's choices with this computer's disks.
int mapOfARealTree(const QString& name, const QString& root) {
    ContentServices services = Fakes().services(linuxPlaces(PlaceEnvironment::current()));
    services.deep.mounts.reset();
    services.localDisks = [] {
        const auto table = mounts::readMounts();
        return table ? mounts::localDisks(*table, mounts::measureWithStatvfs) : std::vector<mounts::LocalDisk>{};
    };
    ContentView view(std::move(services));
    WindowDriver driver(&view);
    if (!driver.window) return 1;
    waitIdle(view);
    view.windowState()->enterDeepInspection();
    settle(600);
    scrollTo(driver, "diveChoices", 120);
    save(driver, name + QStringLiteral("-choices"));
    view.deepScreen()->diveInto(root.toUtf8());
    if (!QTest::qWaitFor([&] { return view.deepStore()->finished(); }, 30 * 60 * 1000)) return 1;
    const DeepInspectionStore* store = view.deepStore();
    std::printf("%lld entries examined, %lld inaccessible or unreadable\n", static_cast<long long>(store->examined()),
                static_cast<long long>(store->skipped()));
    settle(600);
    scrollTo(driver, "spaceMap", 8);
    save(driver, name);
    DeepMap* map = view.deepMap();
    map->open(0);
    settle(300);
    scrollTo(driver, "spaceMap", 8);
    save(driver, name + QStringLiteral("-open"));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Every desktop service is a fake here; no session bus is needed (nor
    // its files in the fixture home).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dustwane-screenshots-bus");
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("main (default), locale, screen, products, real-deep, system or map"),
                                 QStringLiteral("set"), QStringLiteral("main"));
    // Not "--name": Qt takes that one for itself.
    const QCommandLineOption name(QStringLiteral("picture"), QStringLiteral("file name of the screen shot"),
                                  QStringLiteral("name"), QStringLiteral("screen"));
    const QCommandLineOption panel(QStringLiteral("panel"), QStringLiteral("height of a panel along the bottom"),
                                   QStringLiteral("pixels"), QStringLiteral("0"));
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("the folder the map's dive walks"),
                                  QStringLiteral("folder"), QStringLiteral("/usr"));
    parser.addOptions({set, name, panel, root});
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("where the pictures go"));
    parser.process(app);
    folder = parser.positionalArguments().value(0, QStringLiteral("."));
    QDir().mkpath(folder);

    const QString chosen = parser.value(set);
    if (chosen == QLatin1String("screen")) return screenWithWindow(parser.value(name), parser.value(panel).toInt());
    if (chosen == QLatin1String("real-deep")) return realDeepRemnants();
    if (chosen == QLatin1String("map"))
        return mapOfARealTree(parser.isSet(name) ? parser.value(name) : QStringLiteral("deep-map"), parser.value(root));
    if (chosen == QLatin1String("system")) return systemGroup();
    if (chosen == QLatin1String("products")) return buildProducts();
    if (chosen == QLatin1String("locale"))
        return mainStates(QStringLiteral("locale-") + QLocale().name() + QLatin1Char('-'));
    if (const int failed = mainStates(QString())) return failed;
    if (const int failed = buildProducts()) return failed;
    return macosPicture();
}
