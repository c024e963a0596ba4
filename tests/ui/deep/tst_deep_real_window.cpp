// The Deep Inspection in the application's real window: the window's own
// content and deep store, the real inspection over a fixture tree.
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>

#include "ContentView.h"
#include "FixtureSupport.h"
#include "ItemSearch.h"
#include "RecordingRevealer.h"
#include "FileServices.h"
#include "FreedesktopTrash.h"
#include "InfoDictionaryReader.h"
#include "Revealer.h"
#include "ScopedAccess.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;

namespace {

using fixture::RecordingRevealer;
using fixture::writeFile;

QByteArray pattern(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char(seed + i * 7 + i / 4096);
    return bytes;
}

}  // namespace

class DeepRealWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void diveAndRecall();
    void openingAndClosingKeepsThePlace();

private:
    QList<QQuickItem*> all(const QString& name) const;
    QQuickItem* item(const QString& name) const;
    QString text(const QString& name) const { return item(name)->property("text").toString(); }
    bool shown(const QString& name) const {
        auto* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target);
    void expand(const QString& name);
    void shoot(const QString& name);

    QTemporaryDir dir_;
    QString home_;
    std::shared_ptr<RecordingRevealer> revealer_ = std::make_shared<RecordingRevealer>();
    ContentView* view_ = nullptr;
    QQmlApplicationEngine* engine_ = nullptr;
    QQuickWindow* window_ = nullptr;
};

void DeepRealWindowTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(dir_.isValid());
    const QString root = QDir(dir_.path()).canonicalPath();
    // The standard inspection of the window looks into the user's home:
    // point it at an empty temporary one.
    QDir().mkpath(root + "/user/.local/share");
    fixture::pointHomeAt((root + "/user").toStdString(), (root + "/user/.local/share").toStdString());
    home_ = root + "/home";
    writeFile(home_ + "/Downloads/Setup.dmg", pattern(2'500'000, 1));
    writeFile(home_ + "/Downloads/trace.log", pattern(1'500'000, 2));
    writeFile(home_ + "/Projects/a/copy.bin", pattern(1'100'000, 3));
    writeFile(home_ + "/Projects/b/copy.bin", pattern(1'100'000, 3));
    writeFile(home_ + "/Library/Application Support/OrphanedThing/settings.txt", "x");
    QDir().mkpath(root + "/Applications");

    // The real files, Trash and bundle reader; no folder chooser or browser.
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
    engine_->setInitialProperties({{"view", QVariant::fromValue(view_)}});
    engine_->load(QUrl(QStringLiteral("qrc:/Dustwane/main/Main.qml")));
    QCOMPARE(engine_->rootObjects().size(), 1);
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void DeepRealWindowTest::cleanupTestCase() {
    if (view_ && view_->deepStore()->running()) {
        view_->deepStore()->cancel();
        QTRY_VERIFY_WITH_TIMEOUT(!view_->deepStore()->running(), 20000);
    }
    // The window goes before the content it shows.
    delete engine_;
    engine_ = nullptr;
}

QList<QQuickItem*> DeepRealWindowTest::all(const QString& name) const {
    return uitest::itemsNamed(window_->contentItem(), name);
}

QQuickItem* DeepRealWindowTest::item(const QString& name) const { return uitest::preferVisible(all(name)); }

// Clicks once the window has laid out what came before and the target is in
// view and at rest: a press on a moving list only stops it.
void DeepRealWindowTest::click(QQuickItem* target) {
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QVERIFY(uitest::clickAt(window_, target, QPointF(target->width() / 2, std::min<qreal>(target->height() / 2, 10))));
}

void DeepRealWindowTest::expand(const QString& name) {
    for (auto* section : all(name)) {
        if (!section->property("expanded").toBool()) {
            click(section);
            QTRY_VERIFY(section->property("expanded").toBool());
            return;
        }
    }
    QFAIL(qPrintable("no closed section " + name));
}

// Screenshots for review, when a folder is named for them.
void DeepRealWindowTest::shoot(const QString& name) {
    const QString folder = qEnvironmentVariable("DUSTWANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QVERIFY(uitest::savePictureWhenStill(window_, QDir(folder).filePath(name + ".png")));
}

void DeepRealWindowTest::diveAndRecall() {
    QVERIFY(!view_->windowState()->showingDeepInspection());
    click(item("deepEntryCard"));
    QVERIFY(view_->windowState()->showingDeepInspection());
    QTRY_VERIFY(shown("beginDive"));
    QVERIFY(!view_->deepStore()->running());

    click(item("beginDive"));
    QVERIFY(view_->deepStore()->running());
    QTRY_VERIFY(shown("callBack"));
    QTRY_VERIFY_WITH_TIMEOUT(view_->deepStore()->finished(), 20000);
    QTRY_COMPARE(text("statusTitle"), "The dive is complete");
    QVERIFY(shown("reportCard"));
    QCOMPARE(all("leadGroupSection").size(), 3);
    expand("foldersSection");
    QTRY_VERIFY(all("folderEntry").size() >= 3);
    expand("duplicatesSection");
    QTRY_COMPARE(all("duplicateBlock").size(), 1);
    for (int i = 0; i < 3; ++i) expand("leadGroupSection");
    QTRY_COMPARE(all("leadRow").size(), 3);
    shoot("window-deep-report");

    // "Show in Finder" of the installer goes to the window's reveal service.
    QQuickItem* show = nullptr;
    QList<QQuickItem*> pending{all("leadRow").first()};
    while (!pending.isEmpty() && !show) {
        QQuickItem* candidate = pending.takeFirst();
        if (candidate->property("text").toString() == "Show in Finder") show = candidate;
        pending << candidate->childItems();
    }
    click(show);
    QCOMPARE(revealer_->revealed.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(revealer_->revealed.front()), home_ + "/Downloads/Setup.dmg");

    // A second dive with two large identical files: content verification takes
    // long enough for the recall to land while it runs.
    for (const char* name : {"/Media/one.raw", "/Media/two.raw"}) {
        QDir().mkpath(home_ + "/Media");
        QFile file(home_ + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(1'900'000'000));  // sparse: no disk space used
    }
    click(item("beginDive"));
    QVERIFY(view_->deepStore()->running());
    QVERIFY(!item("reportCard") || !item("reportCard")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(shown("verificationLine"), 20000);
    QVERIFY(text("verificationLine").startsWith("Content verification: "));
    shoot("window-deep-running");
    click(item("callBack"));
    QTRY_VERIFY_WITH_TIMEOUT(view_->deepStore()->finished(), 20000);
    QVERIFY(view_->deepStore()->cancelled());
    QTRY_COMPARE(text("statusTitle"), "Dive recalled");
    QCOMPARE(text("currentArea"), "Dive interrupted at your request");
    QVERIFY(!shown("callBack"));
    QVERIFY(shown("reportCard"));
}

// Opening or closing a section or a folder entry leaves the header that was
// clicked where it was on the screen; what it opens appears below it.
void DeepRealWindowTest::openingAndClosingKeepsThePlace() {
    QDir(home_ + "/Media").removeRecursively();
    for (const char* name : {"Music", "Videos", "Pictures", "Documents"})
        writeFile(home_ + "/" + name + "/file.bin", pattern(300'000, 4));
    click(item("beginDive"));
    QTRY_VERIFY_WITH_TIMEOUT(view_->deepStore()->finished(), 20000);
    QTRY_VERIFY(shown("reportCard"));
    expand("foldersSection");
    QTRY_VERIFY(all("folderEntry").size() >= 6);

    QQuickItem* page = item("page");
    const auto sceneTop = [](QQuickItem* target) { return target->mapToScene(QPointF(0, 0)).y(); };
    // Puts the header low in the window, with much of the report above it,
    // and clicks it; once the window is at rest again (laid out, and the
    // page done keeping its header's place) it must not have moved.
    const auto toggleInPlace = [&](QQuickItem* section) {
        QVERIFY(uitest::scrollToTop(window_, section, page->height() * 0.6));
        const bool expanded = section->property("expanded").toBool();
        const qreal before = sceneTop(section);
        QVERIFY(before > 0 && before < window_->height() - 20);
        QVERIFY(uitest::clickAt(window_, section, QPointF(40, 8)));
        QTRY_COMPARE(section->property("expanded").toBool(), !expanded);
        QVERIFY(uitest::waitForRest(window_));
        QCOMPARE(qRound(sceneTop(section)), qRound(before));
    };

    QQuickItem* last = all("folderEntry").last();
    QQuickItem* duplicates = item("duplicatesSection");
    for (QQuickItem* section : {last, last, duplicates, duplicates, item("foldersSection")}) {
        toggleInPlace(section);
        if (QTest::currentTestFailed()) return;
        if (section == last && last->property("expanded").toBool()) shoot("window-deep-last-folder-open");
    }
}

QTEST_MAIN(DeepRealWindowTest)
#include "tst_deep_real_window.moc"
