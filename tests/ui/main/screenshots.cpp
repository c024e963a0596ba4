// Writes screenshots of the main states of the window, on the Linux profile
// and one on the macOS profile, into the folder given as the first argument.
// Run it under a display, e.g.:
//   xvfb-run -a -s "-screen 0 1400x900x24" dustwane_screenshots docs/screenshots
// With --real-deep first, it runs a deep inspection of this computer instead
// and writes its remnant group (deep-remnants.png).
#include <QApplication>
#include <QDir>
#include <QQuickStyle>
#include <cstdio>

#include "DeveloperHome.h"
#include "UiFixture.h"
#include "WindowDriver.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

namespace {

QString folder;

void settle(int ms = 400)
{
    QTest::qWait(ms);
}

void save(const WindowDriver& driver, const QString& name)
{
    settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!driver.window->grabWindow().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void scrollTo(const WindowDriver& driver, QQuickItem* target, qreal above = 16)
{
    settle(300);  // the list lays itself out on the next frame
    QQuickItem* page = driver.page();
    if (!page || !target)
        return;
    QQuickItem* content = qvariant_cast<QQuickItem*>(page->property("contentItem"));
    const qreal y = target->mapToItem(content, QPointF(0, 0)).y() - above;
    const qreal origin = page->property("originY").toReal();
    const qreal bottom = origin + page->property("contentHeight").toReal() - page->height();
    page->setProperty("contentY", qBound(origin, y, qMax(origin, bottom)));
    settle(200);
}

void scrollTo(const WindowDriver& driver, const char* objectName, qreal above = 16)
{
    settle(300);
    scrollTo(driver, driver.item(QString::fromLatin1(objectName)), above);
}

void approve(ContentView& view, const QString& name)
{
    if (const RadazarItem* item = find(view, name))
        view.toggleCandidate(QByteArray::fromStdString(item->id));
}

// The window at its size once the automatic first inspection is done.
bool firstLaunch(WindowDriver& driver, ContentView& view, const QString& name)
{
    if (!driver.window)
        return false;
    driver.window->resize(1320, 860);
    waitIdle(view);
    settle(600);
    save(driver, name);
    return true;
}

// The screens on the Linux profile over a developer's home: the first
// launch, rows with notes, an empty category, the dialog, a ledger with a
// refused item, the notice of a missing download folder, the deep screen
// and the About panel.
int linuxPictures()
{
    fixture::DeveloperHome home(false, 40);
    Fakes fakes;
    fakes.trash = std::make_shared<RefusingTrash>(std::set<std::string>{"disc.iso"});
    ContentServices services = fakes.services(linuxPlaces(PlaceEnvironment::current()));
    services.deep.homeFolder = home.real();
    services.deep.areas = {home.real()};
    // Nothing of this computer: no installed programs, no mounts.
    services.places.deep.installedNames = {};
    services.deep.mounts = std::vector<mounts::MountEntry>{};
    ContentView view(std::move(services));
    WindowDriver driver(&view);
    if (!firstLaunch(driver, view, QStringLiteral("first-launch")))
        return 1;

    // The Development Wing's rows, with one candidate's notes open.
    view.chooseCategory(0);
    view.candidates()->setExpanded(0, true);
    approve(view, QStringLiteral("ccache"));
    scrollTo(driver, "resultsSection");
    save(driver, QStringLiteral("candidate-rows"));
    view.candidates()->setExpanded(0, false);
    view.clearSelections();
    view.chooseCategory(-1);

    // A category without candidates of this size.
    view.chooseCategory(3);
    scrollTo(driver, "resultsSection");
    save(driver, QStringLiteral("empty-category"));
    view.chooseCategory(-1);

    // The confirmation dialog.
    approve(view, QStringLiteral("disc.iso"));
    approve(view, QStringLiteral("source-3.0.tar.gz"));
    view.askForCleanup();
    save(driver, QStringLiteral("confirmation"));

    // The ledger after a cleanup in which the Trash refused one item.
    QObject* dialog = driver.window->findChild<QObject*>(QStringLiteral("confirmationDialog"));
    QObject* confirm = driver.item(QStringLiteral("confirmMoveButton"));
    if (dialog && confirm) {
        dialog->setProperty("confirmed", true);
        QMetaObject::invokeMethod(dialog, "close");
    }
    (void)QTest::qWaitFor([&] { return view.ledger()->present(); }, 15000);
    waitIdle(view);
    scrollTo(driver, "ledger");
    save(driver, QStringLiteral("ledger-refused"));

    // The same ledger once the moved item was put back.
    view.putBack(0);
    waitIdle(view);
    scrollTo(driver, "ledger");
    save(driver, QStringLiteral("ledger-put-back"));

    // Staff notices: the download folder is gone.
    QDir(QString::fromStdString(home.path("Fetched"))).removeRecursively();
    view.inspectMyMac();
    waitIdle(view);
    settle(300);
    scrollTo(driver, "noticesPanel", 200);
    save(driver, QStringLiteral("notices"));

    // The deep screen before a dive, its report on the home, and the About
    // panel.
    view.enterDeepInspection();
    scrollTo(driver, "deep-inspection-top");
    save(driver, QStringLiteral("deep-inspection"));
    view.deepStore()->start();
    (void)QTest::qWaitFor([&] { return view.deepStore()->finished(); }, 30000);
    settle(300);
    for (const char* section : {"foldersSection", "leadGroupSection"})
        if (QQuickItem* item = driver.item(QString::fromLatin1(section)))
            item->setProperty("expanded", true);
    if (QQuickItem* entry = driver.item(QStringLiteral("folderEntry")))
        entry->setProperty("expanded", true);
    scrollTo(driver, "reportCard");
    save(driver, QStringLiteral("deep-report"));
    view.openAbout();
    save(driver, QStringLiteral("about"));
    return 0;
}

// The first launch on the macOS profile, over a Mac-style home.
int macosPicture()
{
    Home home;
    Fakes fakes;
    ContentView view(fakes.services(macosPlaces()));
    WindowDriver driver(&view);
    return firstLaunch(driver, view, QStringLiteral("first-launch-macos")) ? 0 : 1;
}

// A deep inspection of this computer as the application runs it on the
// Linux profile, for the picture of the leftovers of programs that were
// installed and removed: the remnant group, opened. This one reads the real
// system, as the signed-in user can.
int realDeepRemnants()
{
    ContentView view(linuxPlaces(PlaceEnvironment::current()));
    WindowDriver driver(&view);
    if (!driver.window)
        return 1;
    driver.window->resize(1320, 860);
    waitIdle(view);
    view.enterDeepInspection();
    DeepInspectionStore* store = view.deepStore();
    store->start();
    if (!QTest::qWaitFor([&] { return store->finished(); }, 30 * 60 * 1000))
        return 1;
    std::printf("%lld entries examined, %lld inaccessible or unreadable\n", static_cast<long long>(store->examined()),
                static_cast<long long>(store->skipped()));
    for (const DeepFinding& finding : store->candidates())
        if (finding.isPossibleRemnant)
            std::printf("possible remnant: %s\n", finding.url.c_str());
    settle(300);
    // The remnant group carries no size, so it comes last.
    const QList<QQuickItem*> groups = driver.items(QStringLiteral("leadGroupSection"));
    if (groups.isEmpty())
        return 1;
    groups.last()->setProperty("expanded", true);
    settle(600);
    scrollTo(driver, groups.last());
    save(driver, QStringLiteral("deep-remnants"));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const bool realDeep = argc > 1 && QByteArray(argv[1]) == "--real-deep";
    const int folderArgument = realDeep ? 2 : 1;
    folder = argc > folderArgument ? QString::fromLocal8Bit(argv[folderArgument]) : QStringLiteral(".");
    QDir().mkpath(folder);
    if (realDeep)
        return realDeepRemnants();
    if (const int failed = linuxPictures())
        return failed;
    return macosPicture();
}
