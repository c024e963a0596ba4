// The map of where the space went in the application's real window, after a
// real dive over a fixture tree: open, descend, go up, by mouse and by
// keyboard alone, rows read as sentences, the file manager and the
// hand-over to the Standard Inspection.
#include <QAccessible>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include "ContentView.h"
#include "FileServices.h"
#include "FixtureSupport.h"
#include "FreedesktopTrash.h"
#include "InfoDictionaryReader.h"
#include "ItemSearch.h"
#include "RecordingRevealer.h"
#include "ScopedAccess.h"

// Imports the statically linked QML plugin, so that loading Main.qml from qrc can resolve its
// types.
Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;

// Qt Test runs the private slots in the order they are declared, and they all share one window and
// one dive, so every later test relies on mapOpensAfterTheDive having finished the dive.
class DeepMapWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs before each test; before the dive the map is not available and nothing happens, and
    // after it go(0) brings the map back to its first level, so no test starts inside a folder
    // that an earlier one left open.
    void init() {
        if (view_->deepMap()->available()) view_->deepMap()->go(0);
    }
    void mapOpensAfterTheDive();
    void descendAndGoUpByMouse();
    void keyboardAlone();
    void rowsReadAsSentences();
    void showInFileManager();
    void inspectThisFolderHandsOver();

private:
    // The same objectName may exist on hidden screens as well, so a visible item wins.
    QQuickItem* item(const QString& name) const {
        return uitest::preferVisible(uitest::itemsNamed(window_->contentItem(), name));
    }
    QAbstractItemModel* entries() const { return view_->deepMap()->entries(); }
    QString rowName(int row) const { return entries()->index(row, 0).data(DeepMapEntries::name).toString(); }
    int rowNamed(const QString& name) const {
        for (int row = 0; row < entries()->rowCount(); ++row)
            if (rowName(row) == name) return row;
        return -1;
    }
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY(target);
        QVERIFY(uitest::bringIntoView(window_, target));
        QVERIFY(uitest::clickCentre(window_, target));
    }
    // The key goes to the window and so reaches whichever item has active focus.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window_, Qt::Key(key), modifiers);
    }
    // Sets the selection directly, without clicking, and waits until the list reports it back.
    void selectRow(int row) {
        auto* list = item("mapList");
        QVERIFY(list);
        list->setProperty("currentIndex", row);
        QTRY_COMPARE(list->property("currentIndex").toInt(), row);
    }

    QTemporaryDir dir_;
    QString home_;
    // Shared with the services, so the tests can read what the window asked to reveal.
    std::shared_ptr<fixture::RecordingRevealer> revealer_ = std::make_shared<fixture::RecordingRevealer>();
    ContentView* view_ = nullptr;
    QQmlApplicationEngine* engine_ = nullptr;
    QQuickWindow* window_ = nullptr;
};

void DeepMapWindowTest::initTestCase() {
    // Accessibility must be active for rowsReadAsSentences to get an accessible interface, and the
    // locale is fixed so that sizes and "1 file" read in English.
    QAccessible::setActive(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(dir_.isValid());
    // The canonical path makes home_ match the paths the walk reports even when the temporary
    // folder lies below a symbolic link.
    const QString root = QDir(dir_.path()).canonicalPath();
    QDir().mkpath(root + "/user/.local/share");
    fixture::pointHomeAt((root + "/user").toStdString(), (root + "/user/.local/share").toStdString());
    home_ = root + "/user";
    // Projects holds 600,000 + 1,200,000 + 3,000 = 1,803,000 bytes against Music's 200,000, so
    // Projects sorts first; inside it, shop (1,800,000) sorts before notes.txt.
    fixture::writeFile(home_ + "/Projects/shop/assets/video.mp4", QByteArray(600'000, 'v'));
    fixture::writeFile(home_ + "/Projects/shop/backup.zip", QByteArray(1'200'000, 'z'));
    fixture::writeFile(home_ + "/Projects/notes.txt", QByteArray(3'000, 'n'));
    fixture::writeFile(home_ + "/Music/song.ogg", QByteArray(200'000, 'm'));
    // An empty applications folder, so the dive finds no app bundles there.
    QDir().mkpath(root + "/Applications");

    ContentServices services;
    services.places = macosPlaces();
    services.radazar.files = std::make_shared<PosixFileServices>();
    services.radazar.trash = std::make_shared<FreedesktopTrash>(fixture::dataHomeTrash());
    services.radazar.access = std::make_shared<UnrestrictedAccess>();
    services.deep.files = std::make_shared<PosixFileServices>();
    services.deep.infoReader = std::make_shared<BoundedPlistReader>();
    services.revealer = revealer_;
    services.deep.homeFolder = home_.toStdString();
    services.deep.areas = {home_.toStdString()};
    services.deep.applicationFolders = {(root + "/Applications").toStdString()};
    view_ = new ContentView(std::move(services), this);

    engine_ = new QQmlApplicationEngine(this);
    engine_->addImportPath(QStringLiteral("qrc:/"));
    // Set before load, so Main.qml has the view from its creation.
    engine_->setInitialProperties({{"view", QVariant::fromValue(view_)}});
    engine_->load(QUrl(QStringLiteral("qrc:/Dustwane/main/Main.qml")));
    QCOMPARE(engine_->rootObjects().size(), 1);
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void DeepMapWindowTest::cleanupTestCase() {
    // A dive still running is cancelled and waited for before the engine, and with it the window,
    // is deleted.
    if (view_ && view_->deepStore()->running()) {
        view_->deepStore()->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!view_->deepStore()->running(), 20000);
    }
    delete engine_;
    engine_ = nullptr;
}

void DeepMapWindowTest::mapOpensAfterTheDive() {
    view_->windowState()->setShowingDeepInspection(true);
    QTRY_VERIFY(item("beginDive") && item("beginDive")->isVisible());
    click("beginDive");
    // The real dive over the fixture tree may take a while on a busy machine, hence the long
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(view_->deepStore()->finished(), 20000);
    QTRY_VERIFY(item("spaceMap") && item("spaceMap")->isVisible());
    DeepMap* map = view_->deepMap();
    QVERIFY(map->available());
    QCOMPARE(map->pathText(), home_);
    QCOMPARE(map->breadcrumb().size(), 1);
    // Largest first: Projects (1.8 MB) before Music.
    QTRY_VERIFY(entries()->rowCount() >= 2);
    QCOMPARE(rowName(0), QStringLiteral("Projects"));
    QVERIFY(rowNamed("Music") > 0);
    QVERIFY(item("mapTotals")->property("text").toString().contains("on disk"));
    // The chart is expected to draw at least one arc for each of the two rows checked above.
    QVERIFY(item("mapChart")->property("arcCount").toInt() >= 2);
}

void DeepMapWindowTest::descendAndGoUpByMouse() {
    DeepMap* map = view_->deepMap();
    selectRow(0);
    click("mapOpen");
    QTRY_COMPARE(map->title(), QStringLiteral("Projects"));
    QCOMPARE(map->breadcrumb().size(), 2);
    // shop (1,800,000 bytes) is above notes.txt (3,000 bytes).
    QCOMPARE(rowName(0), QStringLiteral("shop"));
    // The lead inside is marked where it lies.
    QVERIFY(entries()->index(0, 0).data(DeepMapEntries::findingsText).toString().contains("leads inside"));
    click("mapUp");
    QTRY_COMPARE(map->pathText(), home_);
}

void DeepMapWindowTest::keyboardAlone() {
    DeepMap* map = view_->deepMap();
    auto* list = item("mapList");
    // Keys reach the list only once it holds active focus.
    list->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(list->hasActiveFocus());
    selectRow(0);
    key(Qt::Key_Return);
    QTRY_COMPARE(map->title(), QStringLiteral("Projects"));
    key(Qt::Key_Return);  // shop, the largest
    QTRY_COMPARE(map->title(), QStringLiteral("shop"));
    // Down only moves the selection inside shop, and Backspace below goes up whatever row is
    // selected.
    key(Qt::Key_Down);
    QTRY_COMPARE(list->property("currentIndex").toInt(), 1);
    key(Qt::Key_Backspace);
    QTRY_COMPARE(map->title(), QStringLiteral("Projects"));
    key(Qt::Key_Up, Qt::AltModifier);
    QTRY_COMPARE(map->pathText(), home_);
    QVERIFY(!map->canGoUp());
    key(Qt::Key_Backspace);  // at the top: nothing above
    // Checked at once, without waiting: at the top Backspace must leave the path unchanged.
    QCOMPARE(map->pathText(), home_);
}

void DeepMapWindowTest::rowsReadAsSentences() {
    const int music = rowNamed("Music");
    QVERIFY(music >= 0);
    const QString sentence = entries()->index(music, 0).data(DeepMapEntries::accessibleText).toString();
    // Music holds only song.ogg, hence "1 file".
    QVERIFY2(sentence.startsWith("Folder Music, ") && sentence.contains(" on disk, ") && sentence.contains("1 file"),
             qPrintable(sentence));
    selectRow(music);
    auto* list = item("mapList");
    QQuickItem* current = list->property("currentItem").value<QQuickItem*>();
    QVERIFY(current);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(current);
    QVERIFY(accessible);
    // The delegate's accessible name must be the same sentence the model gives for that row.
    QCOMPARE(accessible->text(QAccessible::Name), sentence);
    QCOMPARE(accessible->role(), QAccessible::ListItem);
}

void DeepMapWindowTest::showInFileManager() {
    selectRow(rowNamed("Music"));
    click("mapReveal");
    // No earlier test reveals anything, so exactly one path is recorded.
    QTRY_COMPARE(revealer_->revealed.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(revealer_->revealed.back()), home_ + "/Music");
}

void DeepMapWindowTest::inspectThisFolderHandsOver() {
    selectRow(rowNamed("Projects"));
    click("mapInspect");
    QTRY_VERIFY(!view_->windowState()->showingDeepInspection());
    QCOMPARE(view_->store()->extraFolder(), std::optional<std::string>((home_ + "/Projects").toStdString()));
    // The scan started by the hand-over is waited for, so that it is over before the test ends.
    QTRY_VERIFY_WITH_TIMEOUT(!view_->store()->scanning(), 20000);
}

// The generated moc file is included because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DeepMapWindowTest)
#include "tst_deep_map_window.moc"
