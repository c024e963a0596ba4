// The deep screen end to end in a window: a real store running the real
// inspection over a fixture tree, driven by mouse clicks.
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <atomic>

#include "DeepInspection.h"
#include "DeepInspectionStore.h"
#include "FixtureSupport.h"
#include "ItemSearch.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"
#include "DeepReport.h"
#include "DeepScreenState.h"
#include "PlatformWords.h"
#include "RecordingRevealer.h"
#include "WindowState.h"

// Links in the statically built Dustwane QML module, so that the `import Dustwane` line of the
// window written below resolves when the engine loads it.
Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;

namespace {

// Stands in for the window's content: the deep screen's view-models over
// the deep store in the words of the Mac, and the window's state over a
// reveal service that only records.
class TestView : public QObject {
    Q_OBJECT
    Q_PROPERTY(dustwane::DeepScreenState* deepScreen READ deepScreen CONSTANT)
    Q_PROPERTY(dustwane::DeepReport* deepReport READ deepReport CONSTANT)
    Q_PROPERTY(dustwane::WindowState* windowState READ windowState CONSTANT)

public:
    // Members are built in declaration order: the public revealer first, then words_, screen_,
    // report_ and window_. So the report receives a pointer to words that already exist, and the
    // window state receives a revealer that is already made. Both view-models read the same store
    // the test drives. The window starts on the deep screen, and entryCardShowsTheDeepScreen
    // switches it off again before clicking.
    explicit TestView(DeepInspectionStore* store)
        : words_(macosPlaces().words), screen_(store), report_(store, &words_), window_(revealer) {
        window_.setShowingDeepInspection(true);
    }
    // Each getter hands QML a pointer to a member, which lives as long as the view; that is why
    // the properties can be CONSTANT.
    DeepScreenState* deepScreen() { return &screen_; }
    DeepReport* deepReport() { return &report_; }
    WindowState* windowState() { return &window_; }

    // Records each path that a "Show in Finder" press asks it to reveal; revealAndBackToTop reads
    // the list. It must stay declared above window_, which is built from it.
    const std::shared_ptr<fixture::RecordingRevealer> revealer = std::make_shared<fixture::RecordingRevealer>();

private:
    // Must stay declared before report_, which keeps a pointer to it.
    PlatformWords words_;
    DeepScreenState screen_;
    DeepReport report_;
    WindowState window_;
};

// A bare window around the deep screen. A dark sidebar holds the entry card, whose selection is
// bound to the window state. To its right, a Flickable holds the DeepInspectionScreen, with a 24
// px margin on each side, and its content height adds both margins. The objectNames "entryCard"
// and "flickable" are what the tests look up. The text is written to a temporary file and loaded
// from there.
const char* windowQml = R"(
import QtQuick
import QtQuick.Controls
import Dustwane

ApplicationWindow {
    id: window
    required property var view
    width: 1100
    height: 800
    visible: true
    color: "#F7F8FA"

    Rectangle {
        id: sidebar
        width: 320
        height: parent.height
        color: "#101E37"
        DeepEntryCard {
            objectName: "entryCard"
            x: 20
            y: 20
            width: 280
            selected: window.view.windowState.showingDeepInspection
            onActivated: window.view.windowState.showingDeepInspection = true
        }
    }

    Flickable {
        id: flickable
        objectName: "flickable"
        x: 320
        width: parent.width - 320
        height: parent.height
        contentHeight: content.height + 48
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        Column {
            id: content
            x: 24
            y: 24
            width: flickable.width - 48
            ArrowKeyScrollSupport {}
            DeepInspectionScreen {
                objectName: "deepScreen"
                width: parent.width
                view: window.view
                scrollHandle: handle
            }
        }
    }
    ScrollHandle { id: handle; flickable: flickable }
}
)";

using fixture::writeFile;

// Fills whole 32-bit words from a generator seeded with the given value, so the same seed gives
// the same bytes on every run. Every size used here is a multiple of 4. The distinct seeds keep
// the installer, the log and the copies from matching one another.
QByteArray noise(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Forty segments of "/a-rather-deep-folder-N", far more than fits in the area label's two lines.
// recalledDive expects the label to truncate it.
QString longArea() {
    QString path;
    for (int i = 0; i < 40; ++i) path += QStringLiteral("/a-rather-deep-folder-%1").arg(i);
    return path;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. Later slots rely on earlier ones:
// the report read in diveToTheEndAndReadTheReport is used by revealAndBackToTop, cleared by
// clearReport, and a new dive starts from there.
class DeepScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void entryCardShowsTheDeepScreen();
    void idle();
    void diveToTheEndAndReadTheReport();
    void revealAndBackToTop();
    void clearReport();
    void recalledDive();
    void returnToStandardInspection();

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
    void shoot(const QString& name, bool wholeContent);

    QTemporaryDir dir_;
    QString root_;
    // Counts calls of the dive function, which the store makes on its own thread; hence it is
    // atomic.
    std::atomic<int> runs_{0};
    // Set by recalledDive to let a held dive move on from walking to verification.
    std::atomic<bool> verify_{false};
    DeepInspectionStore* store_ = nullptr;
    TestView* view_ = nullptr;
    QQmlApplicationEngine* engine_ = nullptr;
    QQuickWindow* window_ = nullptr;
    QQuickItem* flickable_ = nullptr;
};

void DeepScreenTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(dir_.isValid());
    root_ = QDir(dir_.path()).canonicalPath();
    const QString home = root_ + "/home";
    writeFile(home + "/Downloads/Setup.dmg", noise(2'500'000, 1));
    writeFile(home + "/Downloads/trace.log", noise(1'500'000, 2));
    // One buffer written to both copies, so content verification finds exactly one duplicate
    // group.
    const QByteArray shared = noise(1'100'000, 3);
    writeFile(home + "/Projects/a/copy.bin", shared);
    writeFile(home + "/Projects/b/copy.bin", shared);
    writeFile(home + "/Projects/notes.txt", "a few words");
    writeFile(home + "/Library/Application Support/OrphanedThing/settings.txt", "x");
    QDir().mkpath(root_ + "/Applications");

    DeepConfiguration configuration;
    configuration.places = macosPlaces();
    configuration.homeFolder = home.toStdString();
    configuration.areas = {home.toStdString()};
    configuration.applicationFolders = {(root_ + "/Applications").toStdString()};
    configuration.files = std::make_shared<PosixFileServices>();
    configuration.infoReader = std::make_shared<BoundedPlistReader>();
    // The first dive runs through; later ones wait below decks until recalled,
    // then finish what the real inspection gathers.
    store_ = new DeepInspectionStore(
        configuration,
        [this](const DeepConfiguration& configuration, const CancellationFlag& flag, const DeepSink& sink) {
            // The post-increment means the first call sees 0 and goes straight to the real
            // inspection; every later call takes the held path.
            if (runs_++ > 0) {
                // Reports 4321 entries examined, 2 of them unreadable, in the long area;
                // recalledDive expects exactly these figures.
                sink.walkProgress({4321, 2, longArea().toStdString()});
                while (!verify_ && !flag.isStopped()) QThread::msleep(2);
                // A verification total of 2, with nothing checked yet, gives the line "0 of up to
                // 2".
                sink.verificationStarted(2);
                while (!flag.isStopped()) QThread::msleep(2);
            }
            runDeepInspection(configuration, flag, sink);
        },
        this);
    // Built after the store, because its view-models are constructed over it.
    view_ = new TestView(store_);

    const QString qmlPath = dir_.filePath("Window.qml");
    writeFile(qmlPath, windowQml);
    engine_ = new QQmlApplicationEngine(this);
    engine_->addImportPath(QStringLiteral("qrc:/"));
    // Passed as a QObject* so that the required `view` property can read deepScreen, deepReport
    // and windowState from it.
    engine_->setInitialProperties({{"view", QVariant::fromValue<QObject*>(view_)}});
    engine_->load(QUrl::fromLocalFile(qmlPath));
    QCOMPARE(engine_->rootObjects().size(), 1);
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // The scroll view, which shoot and revealAndBackToTop scroll and measure through its
    // properties.
    flickable_ = item("flickable");
    QVERIFY(flickable_);
}

void DeepScreenTest::cleanupTestCase() {
    // A dive still under way is recalled, and the test waits for it to stop, so it does not run on
    // after the last test.
    if (store_->running()) {
        store_->cancel();
        QTRY_VERIFY(!store_->running());
    }
}

QList<QQuickItem*> DeepScreenTest::all(const QString& name) const {
    return uitest::itemsNamed(window_->contentItem(), name);
}

// Takes the first match in the tree, or null when there is none; idle and clearReport use the null
// to tell that the report card does not exist at all.
QQuickItem* DeepScreenTest::item(const QString& name) const {
    const auto found = all(name);
    return found.isEmpty() ? nullptr : found.first();
}

// Positions and the content height change only when the window next lays
// out (what the last click opened, the scroll), so the click waits for that.
void DeepScreenTest::click(QQuickItem* target) {
    QVERIFY(target);
    QVERIFY(target->isVisible());
    // Presses halfway across and at most 10 px down. A section 300 px tall with its body open is
    // hit at y = 10, inside its header row, not in the middle of its body.
    QVERIFY(uitest::clickAt(window_, target, QPointF(target->width() / 2, std::min<qreal>(target->height() / 2, 10))));
}

// Opens the first closed section of that name.
void DeepScreenTest::expand(const QString& name) {
    // Searches in tree order and stops at the first closed one. Repeated calls therefore open the
    // sections one after another, for example three calls for the three lead groups.
    for (auto* section : all(name)) {
        if (!section->property("expanded").toBool()) {
            click(section);
            QTRY_VERIFY(section->property("expanded").toBool());
            // Also waits until the body exists, so that rows searched for right after this are
            // already there.
            QTRY_VERIFY(section->property("bodyItem").value<QQuickItem*>());
            return;
        }
    }
    // On failure, lists the open state of every section of each kind, to show what was left open.
    QStringList states;
    for (const auto& other : {"foldersSection", "duplicatesSection", "leadGroupSection", "folderEntry"})
        for (auto* section : all(other))
            states << QString("%1=%2").arg(other).arg(section->property("expanded").toBool());
    QFAIL(qPrintable("no closed section " + name + ": " + states.join(", ")));
}

void DeepScreenTest::shoot(const QString& name, bool wholeContent) {
    const QString folder = qEnvironmentVariable("DUSTWANE_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const int height = window_->height();
    // For a whole-report picture, the view is scrolled to the top and the window is made as tall
    // as the content. The height is restored afterwards, and the test waits for rest, so later
    // slots see the usual layout.
    if (wholeContent) {
        flickable_->setProperty("contentY", 0);
        window_->resize(window_->width(), int(flickable_->property("contentHeight").toReal()));
    }
    QVERIFY(uitest::savePictureWhenStill(window_, QDir(folder).filePath(name + ".png")));
    window_->resize(window_->width(), height);
    QVERIFY(uitest::waitForRest(window_));
}

void DeepScreenTest::entryCardShowsTheDeepScreen() {
    auto* card = item("entryCard");
    // TestView starts on the deep screen, so the card is first deselected.
    view_->windowState()->setShowingDeepInspection(false);
    auto border = [card] {
        return card->property("background").value<QQuickItem*>()->property("border").value<QObject*>();
    };
    auto opacity = [&border] { return border()->property("color").value<QColor>().alphaF(); };
    // The card's border alpha is 0.16 while not selected and 0.65 once selected, each within
    // 0.005.
    QVERIFY(qAbs(opacity() - 0.16) < 0.005);
    click(card);
    QVERIFY(view_->windowState()->showingDeepInspection());
    QVERIFY(qAbs(opacity() - 0.65) < 0.005);
    QVERIFY(!store_->running());  // entering starts nothing
}

void DeepScreenTest::idle() {
    // Before any dive, the report card has not been created at all (item returns null), and the
    // top clear button shows but is disabled.
    QVERIFY(item("deep-inspection-top"));
    QVERIFY(item("beginDive")->isEnabled());
    QVERIFY(!shown("callBack"));
    QVERIFY(shown("returnToStandard"));
    QVERIFY(shown("clearReportTop"));
    QVERIFY(!item("clearReportTop")->isEnabled());
    QVERIFY(!shown("progressSection"));
    QVERIFY(!item("reportCard"));
}

void DeepScreenTest::diveToTheEndAndReadTheReport() {
    // This is the first dive (runs_ is 0), so it runs the real inspection through to the end.
    click(item("beginDive"));
    // The store's flags change at once; the screen follows them.
    QVERIFY(store_->running());
    QVERIFY(!item("beginDive")->isEnabled());
    QVERIFY(!item("clearReportTop")->isEnabled());
    QVERIFY(shown("callBack"));
    QVERIFY(shown("progressSection"));
    QCOMPARE(text("statusTitle"), "Mr. Quimbles is exploring below decks…");
    QVERIFY(shown("footstepsLine"));

    QTRY_VERIFY_WITH_TIMEOUT(store_->finished(), 20000);
    QCOMPARE(text("statusTitle"), "The dive is complete");
    QCOMPARE(item("statusIcon")->property("symbol").toString(), "checkmark.seal");
    QCOMPARE(text("currentArea"), "Returned to the surface");
    QVERIFY(!shown("footstepsLine"));
    QVERIFY(!shown("verificationLine"));
    QVERIFY(!shown("callBack"));
    QVERIFY(item("beginDive")->isEnabled());
    QVERIFY(item("clearReportTop")->isEnabled());
    // Only the tail is fixed: the number of entries examined depends on what the temporary tree
    // holds.
    QVERIFY(text("countsLine").endsWith(" entries examined · 0 inaccessible or unreadable"));
    QVERIFY(shown("reportCard"));
    QVERIFY(!shown("emptyReportText"));

    // Collapsed: headers only, with their figures.
    QCOMPARE(all("leadRow").size(), 0);
    QCOMPARE(all("duplicateBlock").size(), 0);
    // The installer, the log and the remnant each fall into a group of their own.
    QCOMPARE(all("leadGroupSection").size(), 3);
    auto* duplicates = item("duplicatesSection");
    QVERIFY(!duplicates->property("expanded").toBool());

    expand("foldersSection");
    const int folders = all("folderEntry").size();
    QVERIFY2(folders >= 3, qPrintable(QString::number(folders)));  // Downloads, Library, Projects
    // Each call opens the next closed folder entry until all are open.
    for (int i = 0; i < folders; ++i) expand("folderEntry");
    expand("duplicatesSection");
    QCOMPARE(all("duplicateBlock").size(), 1);
    for (int i = 0; i < 3; ++i) expand("leadGroupSection");
    QCOMPARE(all("leadRow").size(), 3);  // the installer, the log, the remnant
    QStringList cautions;
    for (auto* label : all("cautionLabel")) cautions << label->property("text").toString();
    // Cautions in row order: installer, log, remnant.
    QCOMPARE(cautions, (QStringList{"Review carefully", "Possibly disposable", "Review carefully"}));
    shoot("deep-report-expanded", true);
}

void DeepScreenTest::revealAndBackToTop() {
    // "Show in Finder" of the first lead (the installer, the largest group).
    QVERIFY(!all("leadRow").isEmpty());
    auto* firstLead = all("leadRow").first();
    QList<QQuickItem*> buttons;
    // Gathers the descendants of the row and keeps the last one whose text is "Show in Finder".
    uitest::collectNamed(firstLead, QString(), buttons);
    QQuickItem* show = nullptr;
    for (auto* candidate : buttons) {
        if (candidate->property("text").toString() == "Show in Finder") show = candidate;
    }
    click(show);
    QCOMPARE(view_->revealer->revealed.size(), std::size_t(1));
    // Exactly one reveal, holding the installer's full path inside the temporary home.
    QCOMPARE(view_->revealer->revealed.front(), (root_ + "/home/Downloads/Setup.dmg").toStdString());

    // Scrolls to the very bottom, so that "back to top" has a distance to travel.
    flickable_->setProperty("contentY", flickable_->property("contentHeight").toReal() - flickable_->height());
    click(item("backToTop"));
    const qreal headerTop =
        item("deep-inspection-top")->mapToItem(flickable_->property("contentItem").value<QQuickItem*>(), QPointF()).y();
    QTRY_COMPARE(flickable_->property("contentY").toReal(), headerTop);
}

void DeepScreenTest::clearReport() {
    // Uses the bottom clear button. Clearing drops the finished state, and the report card is
    // destroyed, not merely hidden.
    click(item("clearReportBottom"));
    QVERIFY(!store_->finished());
    QTRY_VERIFY(!item("reportCard"));
    QVERIFY(!shown("progressSection"));
    QVERIFY(!item("clearReportTop")->isEnabled());
    QVERIFY(item("beginDive")->isEnabled());
}

void DeepScreenTest::recalledDive() {
    // This is the second dive, so the function takes the held path and stays in its walk until
    // verify_ is set.
    click(item("beginDive"));
    // 4321 appears grouped as "4,321" under the US English locale.
    QTRY_COMPARE(text("countsLine"), "4,321 entries examined · 2 inaccessible or unreadable");
    // No verification total yet: no verification line. A long area is cut
    // after two lines.
    QVERIFY(!shown("verificationLine"));
    QTRY_COMPARE(text("currentArea"), longArea());
    QTRY_VERIFY(item("currentArea")->property("truncated").toBool());
    QCOMPARE(item("currentArea")->property("lineCount").toInt(), 2);
    // Releases the held dive into its verification step, where it waits until it is recalled.
    verify_ = true;
    QTRY_VERIFY(shown("verificationLine"));
    QCOMPARE(text("verificationLine"), "Content verification: 0 of up to 2 matching-size files checked");
    QCOMPARE(item("statusIcon")->property("symbol").toString(), "figure.walk.motion");
    shoot("deep-running", false);
    // The recall stops the flag, so the held function falls through to the real inspection with an
    // already stopped flag, and the store ends as cancelled.
    click(item("callBack"));
    QTRY_VERIFY_WITH_TIMEOUT(store_->finished(), 20000);
    QVERIFY(store_->cancelled());
    QCOMPARE(text("statusTitle"), "Dive recalled");
    QCOMPARE(text("currentArea"), "Dive interrupted at your request");
    QVERIFY(!shown("verificationLine"));
    QVERIFY(!shown("callBack"));
    // A recalled dive still shows its report card and allows clearing.
    QVERIFY(shown("reportCard"));
    QVERIFY(item("clearReportTop")->isEnabled());
}

void DeepScreenTest::returnToStandardInspection() {
    click(item("returnToStandard"));
    // Leaving the deep screen is a flag in the window state that flips at once.
    QVERIFY(!view_->windowState()->showingDeepInspection());
}

QTEST_MAIN(DeepScreenTest)
#include "tst_deep_screen.moc"
