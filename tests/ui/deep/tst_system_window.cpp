// The group of what the system keeps in the application's real window, on
// the Linux profile over a fixture system root: the group opens, its rows
// are there, each command has its copy button, which puts the command on
// the clipboard, and a screen reader hears a name for each.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "UiFixture.h"
#include "WindowDriver.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

namespace {

// Creates every folder up to the last '/' before writing a file of the given size.
void writeData(const std::string& path, std::int64_t bytes) {
    makeFolder(path.substr(0, path.rfind('/')));
    writeFile(path, bytes);
}

// Every item below `item` named `name`.
QList<QQuickItem*> below(QQuickItem* item, const QString& name) { return itemsNamed(item, name); }

// An item without an accessibility interface gives an empty string, so the comparison fails
// instead of dereferencing null.
QString accessible(QQuickItem* item, QAccessible::Text text) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(text) : QString();
}

}  // namespace

class SystemWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Accessibility is switched on so the queries below find interfaces for the window's
        // items. The US English locale fixes the number formats in the expected texts.
        QAccessible::setActive(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void openTheGroupAndCopyACommand() {
        Home home;
        fixture::TempRoot systemRoot;
        const std::string system = systemRoot.path();
        // Two cached packages, two rotated logs and one core dump under the fixture root, giving
        // three findings.
        writeData(system + "/var/cache/apt/archives/gimp_2.10_amd64.deb", 40960);
        writeData(system + "/var/cache/apt/archives/vlc_3.0_amd64.deb", 20480);
        writeData(system + "/var/log/syslog.1", 8192);
        writeData(system + "/var/log/apt/history.log.1.gz", 4096);
        writeData(system + "/var/lib/systemd/coredump/core.gedit.1000.1.zst", 16384);

        Fakes fakes;
        ContentServices services = fakes.services(linuxPlaces(PlaceEnvironment::current()));
        // Replaces the "/nonexistent-system" places the fakes set, so the inspection reads only
        // the files written above.
        services.places.deep.system = fixture::systemPlacesBelow(system);
        ContentView view(std::move(services));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        QVERIFY(QTest::qWaitForWindowExposed(driver.window));
        QVERIFY(waitIdle(view));

        view.windowState()->enterDeepInspection();
        view.deepStore()->start();
        // Walking the fixture system can be slow, so the wait is longer than the default.
        QTRY_VERIFY_WITH_TIMEOUT(view.deepStore()->finished(), 30000);
        QQuickItem* section = nullptr;
        // The assignment sits inside QTRY_VERIFY, so it is retried until the section becomes
        // visible.
        QTRY_VERIFY((section = driver.visibleItem(QStringLiteral("systemSection"))));
        auto* toggle = section->findChild<QQuickItem*>(QStringLiteral("disclosureToggle"));
        QVERIFY(toggle);
        QCOMPARE(accessible(toggle, QAccessible::Name), QStringLiteral("What the system keeps"));
        // The toggle's description carries the group summary, which begins with the number of
        // findings.
        QVERIFY(accessible(toggle, QAccessible::Description).startsWith(QStringLiteral("3 findings · ")));

        QVERIFY(driver.scrollIntoView(section));
        QVERIFY(driver.click(toggle));
        // Expansion may follow the click asynchronously, hence the retry.
        QTRY_VERIFY(section->property("expanded").toBool());
        QTRY_COMPARE(below(section, QStringLiteral("systemRow")).size(), 3);
        QStringList titles;
        for (QQuickItem* row : below(section, QStringLiteral("systemRow"))) titles << row->property("title").toString();
        // The rows appear in the order the inspection reports the findings.
        QCOMPARE(titles, (QStringList{"APT cache", "Core dumps", "Rotated logs"}));

        // One copy button per command: apt's, the core dumps' two, the logs' one.
        const QList<QQuickItem*> copies = below(section, QStringLiteral("copyCommand"));
        QCOMPARE(copies.size(), 4);
        const QString corePath = QString::fromStdString(system + "/var/lib/systemd/coredump/core.gedit.1000.1.zst");
        QStringList commands;
        for (QQuickItem* copy : copies) {
            QCOMPARE(accessible(copy, QAccessible::Name), QStringLiteral("Copy the command"));
            commands << accessible(copy, QAccessible::Description);
        }
        // The core dump's removal names the full fixture path. The logs' command is checked only
        // by its prefix.
        QCOMPARE(commands.mid(0, 3), (QStringList{"sudo apt-get clean", "coredumpctl list", "sudo rm -- " + corePath}));
        QVERIFY(commands[3].startsWith("sudo rm -- "));

        QQuickItem* aptCopy = copies.first();
        QVERIFY(driver.scrollIntoView(aptCopy));
        // Emptied first, so the comparison below can only pass if the click put the text there.
        QGuiApplication::clipboard()->clear();
        QVERIFY(driver.click(aptCopy));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sudo apt-get clean"));
        // Nothing was run: the cache is still there.
        QVERIFY(QFile::exists(QString::fromStdString(system + "/var/cache/apt/archives/gimp_2.10_amd64.deb")));
    }
};

QTEST_MAIN(SystemWindowTest)
#include "tst_system_window.moc"
