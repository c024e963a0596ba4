// The Butler's Notebook and the About panel in a real window, driven by
// mouse clicks.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include "AboutInfo.h"
#include "RecordingOpener.h"
#include "ItemSearch.h"
#include "NotebookRemarks.h"
#include "PlatformWords.h"
#include "UrlOpener.h"

// Imports the statically linked QML plugin, so that the window's `import Dustwane` resolves once
// qrc:/ is on the engine's import path.
Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;

namespace {

// The one window the whole run uses. Both of its required properties must reach the engine through
// setInitialProperties before load(), or the window is not created. The two views are later found
// by their objectName, and only the About view receives the words and the AboutInfo.
const char* windowQml = R"(
import QtQuick
import QtQuick.Controls
import Dustwane

ApplicationWindow {
    id: window
    required property PlatformWords words
    required property AboutInfo info
    width: 900
    height: 760
    visible: true
    color: "#101E37"
    ButlersNotebookView { objectName: "notebook" }
    DustwaneAboutView { objectName: "about"; words: window.words; info: window.info }
}
)";

using fixture::RecordingOpener;

// Items by name in the visual tree under a popup's content (delegates of a
// Repeater are not QObject children of the popup).
QList<QQuickItem*> all(QObject* popup, const QString& name) {
    // Searches from the popup's contentItem property, so the popup must have one. Returns an empty
    // list when no item carries the name.
    return uitest::itemsNamed(popup->property("contentItem").value<QQuickItem*>(), name);
}

// Returns the first match in the order itemsNamed gives, or nullptr when there is none. click()
// then fails the test on that nullptr.
QQuickItem* find(QObject* popup, const QString& name) {
    const auto found = all(popup, name);
    return found.isEmpty() ? nullptr : found.first();
}

// Keeps only the items shown right now, because all() also returns hidden items that are still in
// the tree. The divider count in allModeListsEveryRemark depends on this.
QList<QQuickItem*> visibleItems(QObject* popup, const QString& name) {
    QList<QQuickItem*> found;
    for (auto* item : all(popup, name)) {
        if (item->isVisible()) found.append(item);
    }
    return found;
}

}  // namespace

// Qt Test runs the private slots in declaration order, and every test works on the one window and
// the two sheets made in initTestCase. So each test starts in the state the previous one left: the
// cycle test reads the notebook the first test opened, the all-mode test begins at remark 1 after
// the wrap-around, and aboutButtons begins with the About sheet that the version test left open.
class PanelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void notebookOpensAtTheFirstRemark();
    void anotherRemarkCyclesThroughAll54();
    void allModeListsEveryRemark();
    void reopeningStartsAgain();
    void remarksAreExact();
    void aboutShowsTheBuiltVersion();
    void aboutButtons();
    void websiteFailureOffersTheAddress();

private:
    void click(QQuickItem* item);
    void open(QObject* popup);
    void shoot(const QString& name);

    // Holds Window.qml for the run: initTestCase writes the file here and loads it by its path.
    QTemporaryDir dir_;
    QQmlApplicationEngine* engine_ = nullptr;
    QQuickWindow* window_ = nullptr;
    QObject* notebook_ = nullptr;
    QObject* about_ = nullptr;
    // The About sheet's browser for the whole run.
    std::shared_ptr<RecordingOpener> opener_ = std::make_shared<RecordingOpener>();
    // Owned by the test object. It carries opener_, so website clicks reach the recording opener
    // that the tests inspect.
    AboutInfo* info_ = nullptr;
};

void PanelsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Parented to the test object, so the engine and its window live until the test object is
    // destroyed after the last slot.
    engine_ = new QQmlApplicationEngine(this);
    engine_->addImportPath(QStringLiteral("qrc:/"));
    // Built with opener_, so the website button goes to the recording opener that aboutButtons and
    // websiteFailureOffersTheAddress read and switch to failing.
    info_ = new AboutInfo(opener_, this);
    // Must come before load(), since the window declares both properties as required. The words
    // are the Mac profile's.
    engine_->setInitialProperties({{"words", QVariant::fromValue(new PlatformWords(macosPlaces().words, this))},
                                   {"info", QVariant::fromValue(info_)}});
    QFile file(dir_.filePath("Window.qml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(windowQml);
    file.close();
    engine_->load(QUrl::fromLocalFile(file.fileName()));
    // A load error leaves no root object, so this check stops the run before any cast or lookup.
    QCOMPARE(engine_->rootObjects().size(), 1);
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    QVERIFY(window_);
    // Waits until the window is on screen, since clicking at an item's centre needs the window
    // shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    notebook_ = window_->findChild<QObject*>("notebook");
    about_ = window_->findChild<QObject*>("about");
    QVERIFY(notebook_ && about_);
    // The sheets have fixed sizes: 710×520 for the notebook and 780×660 for About.
    QCOMPARE(notebook_->property("width").toInt(), 710);
    QCOMPARE(notebook_->property("height").toInt(), 520);
    QCOMPARE(about_->property("width").toInt(), 780);
    QCOMPARE(about_->property("height").toInt(), 660);
}

// Clicks once the sheet has laid out what the last click changed.
void PanelsTest::click(QQuickItem* item) {
    // A hidden item still sits in the tree. Requiring visibility makes a click on it fail the test
    // instead of landing on whatever lies beneath.
    QVERIFY(item);
    QVERIFY(item->isVisible());
    QVERIFY(uitest::clickCentre(window_, item));
}

void PanelsTest::open(QObject* popup) {
    // Calls the popup's open method by name. `opened` turns true only once opening has finished,
    // so the check polls for it.
    QMetaObject::invokeMethod(popup, "open");
    QTRY_VERIFY(popup->property("opened").toBool());
}

// Screenshots for review, when a folder is named for them.
void PanelsTest::shoot(const QString& name) {
    const QString folder = qEnvironmentVariable("DUSTWANE_SCREENSHOT_DIR");
    // Without the variable no picture is taken, and the test runs exactly as before.
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Saves only once the window has stopped changing, and a failed save fails the test.
    QVERIFY(uitest::savePictureWhenStill(window_, QDir(folder).filePath(name + ".png")));
}

// Leaves the notebook open in single mode at remark 1 for the next tests.
void PanelsTest::notebookOpensAtTheFirstRemark() {
    open(notebook_);
    QCOMPARE(find(notebook_, "remarkCounter")->property("text").toString(), "REMARK 1 OF 54");
    QCOMPARE(find(notebook_, "remarkText")->property("text").toString(), "“I tidy. I do not meddle.”");
    QCOMPARE(find(notebook_, "modeButton")->property("text").toString(), "View All Remarks");
    shoot("notebook-single");
}

void PanelsTest::anotherRemarkCyclesThroughAll54() {
    // Both items are fetched once and reused across the 54 clicks; they stay the same objects
    // while the notebook stays in single mode.
    auto* another = find(notebook_, "anotherRemark");
    auto* counter = find(notebook_, "remarkCounter");
    // Traced: one click gives remark 2, five more give 7, and 47 more give 54. The 54th click in
    // all therefore wraps to remark 1, where the next test begins.
    click(another);
    QCOMPARE(counter->property("text").toString(), "REMARK 2 OF 54");
    for (int i = 0; i < 5; ++i) click(another);
    QCOMPARE(counter->property("text").toString(), "REMARK 7 OF 54");
    for (int i = 0; i < 47; ++i) click(another);
    QCOMPARE(counter->property("text").toString(), "REMARK 54 OF 54");
    QCOMPARE(find(notebook_, "remarkText")->property("text").toString(),
             "“The estate is not a rubbish heap merely because it contains things one has not seen for years.”");
    click(another);
    QCOMPARE(counter->property("text").toString(), "REMARK 1 OF 54");
}

void PanelsTest::allModeListsEveryRemark() {
    // Starts at remark 1, left by the wrap-around, so two clicks reach remark 3.
    click(find(notebook_, "anotherRemark"));
    click(find(notebook_, "anotherRemark"));  // remark 3
    click(find(notebook_, "modeButton"));
    QCOMPARE(find(notebook_, "modeButton")->property("text").toString(), "One at a Time");
    QVERIFY(!find(notebook_, "anotherRemark")->isVisible());
    QVERIFY(!find(notebook_, "singleRemark")->isVisible());
    // All 54 rows are built, and counting every one, hidden or not, needs all().
    QCOMPARE(all(notebook_, "remarkRow").size(), 54);
    // The visible dividers number one fewer than the rows: 53 for 54.
    QCOMPARE(visibleItems(notebook_, "remarkDivider").size(), 53);
    shoot("notebook-all");
    // Back to one at a time: the remark shown before.
    click(find(notebook_, "modeButton"));
    // Switching modes keeps the current remark.
    QCOMPARE(find(notebook_, "remarkCounter")->property("text").toString(), "REMARK 3 OF 54");
}

void PanelsTest::reopeningStartsAgain() {
    // Begins in single mode at remark 3. This click turns the list on, so the test can show that
    // reopening turns it off.
    click(find(notebook_, "modeButton"));
    QVERIFY(notebook_->property("showAll").toBool());
    click(find(notebook_, "notebookCloseIcon"));
    QTRY_VERIFY(!notebook_->property("visible").toBool());
    open(notebook_);
    // Reopening resets both the mode and the current remark.
    QVERIFY(!notebook_->property("showAll").toBool());
    QCOMPARE(find(notebook_, "remarkCounter")->property("text").toString(), "REMARK 1 OF 54");
    // Closed so that the notebook is not open during the About tests.
    QMetaObject::invokeMethod(notebook_, "close");
    QTRY_VERIFY(!notebook_->property("visible").toBool());
}

void PanelsTest::remarksAreExact() {
    // Checks the remark list itself, without the window.
    NotebookRemarks remarks;
    QCOMPARE(remarks.count(), 54);
    // Numbers are one-based and two digits wide: index 0 gives "01" and index 53 gives "54".
    QCOMPARE(remarks.number(0), "01");
    QCOMPARE(remarks.number(53), "54");
    QCOMPARE(remarks.remark(30), "A proper expedition ends with a full report—and a clear route back to the surface.");
    QCOMPARE(remarks.remark(4), "One cupboard at a time. A gentleman should always know which room he's tidying.");
    // The index after the last wraps to 0.
    QCOMPARE(remarks.next(53), 0);
    for (int i = 0; i < 54; ++i)
        QVERIFY2(!remarks.remark(i).isEmpty() && !remarks.remark(i).contains(u'’'), qPrintable(remarks.number(i)));
}

void PanelsTest::aboutShowsTheBuiltVersion() {
    // The build hands both macros to the test, and the static values must match them before the
    // sheet is checked.
    QCOMPARE(AboutInfo::version(), QStringLiteral(DUSTWANE_TEST_VERSION));
    QCOMPARE(AboutInfo::build(), QStringLiteral(DUSTWANE_TEST_BUILD));
    open(about_);
    // The literal pieces and the two macros concatenate at compile time into one expected string.
    QCOMPARE(find(about_, "versionLine")->property("text").toString(),
             QStringLiteral("Version " DUSTWANE_TEST_VERSION " · Build " DUSTWANE_TEST_BUILD));
    shoot("about");
}

void PanelsTest::aboutButtons() {
    // The opener is shared for the whole run, so its record is cleared and its failure switch
    // reset before use.
    RecordingOpener& opener = *opener_;
    opener.opened.clear();
    opener.fails = false;
    click(find(about_, "visitWebsite"));
    QCOMPARE(opener.opened.size(), 1);
    // The website is a local file, and its path must end in the site's index page.
    QVERIFY(opener.opened.first().isLocalFile());
    QVERIFY(opener.opened.first().path().endsWith("/dustwane/website/index.html"));
    QVERIFY(about_->property("visible").toBool());  // the website leaves the sheet open
    // Both ways of closing are exercised: the Close button and, after reopening, the close icon.
    click(find(about_, "aboutClose"));
    QTRY_VERIFY(!about_->property("visible").toBool());
    open(about_);
    click(find(about_, "aboutCloseIcon"));
    QTRY_VERIFY(!about_->property("visible").toBool());
}

// No browser answers: the sheet says so and copies the address on request;
// the next presentation starts without the message.
void PanelsTest::websiteFailureOffersTheAddress() {
    open(about_);
    QVERIFY(!find(about_, "websiteFailureNotice")->isVisible());
    RecordingOpener& opener = *opener_;
    opener.opened.clear();
    // From here every open fails, and the sheet must answer with its notice.
    opener.fails = true;
    click(find(about_, "visitWebsite"));
    // Polled, since the notice may appear after the click returns.
    QTRY_VERIFY(find(about_, "websiteFailureNotice")->isVisible());
    QCOMPARE(find(about_, "failureMessage")->property("text").toString(),
             QStringLiteral("My apologies: the web browser did not answer, so the website did not open. "
                            "I can copy its address instead."));
    // Cleared first, so the next comparison proves that the copy button wrote the address.
    QGuiApplication::clipboard()->clear();
    click(find(about_, "failureCopyButton"));
    // The opener records the address even when it fails, so its first entry is the address the
    // sheet should copy.
    QCOMPARE(QGuiApplication::clipboard()->text(), opener.opened.first().toString());
    QCOMPARE(find(about_, "failureCopyButton")->property("text").toString(), QStringLiteral("Address Copied"));
    shoot("about-website-failed");
    click(find(about_, "failureDismissButton"));
    QTRY_VERIFY(!find(about_, "websiteFailureNotice")->isVisible());

    // A second failure, then a close while the notice is up. The reopened sheet must show no
    // notice.
    click(find(about_, "visitWebsite"));
    QTRY_VERIFY(find(about_, "websiteFailureNotice")->isVisible());
    QMetaObject::invokeMethod(about_, "close");
    QTRY_VERIFY(!about_->property("visible").toBool());
    open(about_);
    QVERIFY(!find(about_, "websiteFailureNotice")->isVisible());
    QMetaObject::invokeMethod(about_, "close");
    QTRY_VERIFY(!about_->property("visible").toBool());
}

// Creates the application object the windows need and runs the slots in declaration order.
QTEST_MAIN(PanelsTest)
#include "tst_panels.moc"
