// The window on small and scaled screens: it opens inside the screen's
// available area, the sidebar scrolls, tile figures and headings never elide
// and nothing in the bars overlaps, down to the smallest size the window
// allows. Each
// ctest entry runs it on another offscreen screen (tests/ui/screens).
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include "DeveloperHome.h"
#include "UiFixture.h"
#include "WindowDriver.h"
#include "WindowFit.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

namespace {

// What an item draws, in window coordinates; a text only as wide as its
// characters, however wide its box.
QRectF drawnRect(QQuickItem* item) {
    qreal width = item->width();
    const QVariant content = item->property("contentWidth");
    if (content.isValid() && item->inherits("QQuickText")) width = std::min(width, content.toReal());
    return item->mapRectToScene(QRectF(0, 0, width, item->height()));
}

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::DeveloperHome> home;
    std::unique_ptr<Fakes> fakes;
    std::unique_ptr<ContentView> view;
    std::unique_ptr<WindowDriver> driver;

    QRect available() const { return driver->window->screen()->availableGeometry(); }

    void shoot(const QString& name) {
        const QString folder = qEnvironmentVariable("DUSTWANE_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        QVERIFY(uitest::savePictureWhenStill(driver->window, QDir(folder).filePath(name + ".png")));
    }

    // Parts of one bar side by side: each inside the window, none over
    // another.
    void checkApart(const QStringList& names) {
        QVERIFY(driver->waitForRest());
        const QRectF window(QPointF(0, 0), driver->window->size());
        QList<QQuickItem*> parts;
        for (const QString& name : names) {
            QQuickItem* part = driver->visibleItem(name);
            QVERIFY2(part, qPrintable(name));
            QVERIFY2(window.contains(drawnRect(part)), qPrintable(name));
            parts << part;
        }
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!drawnRect(parts[i]).intersects(drawnRect(parts[j])),
                         qPrintable(names[i] + " overlaps " + names[j]));
    }

    void checkApproveBar() { checkApart({"approveBarMessage", "selectedCountText", "approveButton"}); }

    // The results card's heading: title, count and button, then the sort row.
    void checkResultsHead() {
        QVERIFY(driver->scrollIntoView(driver->item(QStringLiteral("resultsSection"))));
        checkApart({"resultsTitle", "shownCount", "clearInspectionButton"});
        checkApart({"sortMenu", "clearInspectionButton"});
    }

    void checkTileFigures() {
        const auto figures = driver->items(QStringLiteral("tileValue"));
        QCOMPARE(figures.size(), 3);
        for (QQuickItem* figure : figures) {
            QVERIFY(!figure->property("truncated").toBool());
            QVERIFY(figure->property("contentWidth").toReal() <= figure->width() + 0.5);
        }
    }

    // Every heading shown (bold, 18 pixels or more) is whole: a long one
    // wraps instead of being cut.
    void checkHeadingsWhole() {
        QVERIFY(driver->waitForRest());
        int headings = 0;
        for (QQuickItem* text : driver->visualItems()) {
            if (!text->inherits("QQuickText") || !text->isVisible()) continue;
            const QFont font = text->property("font").value<QFont>();
            if (!font.bold() || font.pixelSize() < 18) continue;
            ++headings;
            const QString name = text->property("text").toString();
            QVERIFY2(!text->property("truncated").toBool(), qPrintable(name + " is cut"));
            QVERIFY2(text->property("contentWidth").toReal() <= text->width() + 0.5, qPrintable(name + " overflows"));
        }
        QVERIFY(headings > 0);
    }

    // The real window over the fixture home, its first inspection done.
    void open() {
        home = std::make_unique<fixture::DeveloperHome>(false, 40);
        fakes = std::make_unique<Fakes>();
        view = std::make_unique<ContentView>(fakes->services(linuxPlaces(PlaceEnvironment::current())));
        driver = std::make_unique<WindowDriver>(view.get());
        QVERIFY(driver->window);
        QVERIFY(QTest::qWaitForWindowExposed(driver->window));
        QVERIFY(waitIdle(*view));
    }

    // The same, resized to the smallest size it allows.
    void openSmallest() {
        open();
        QQuickWindow* window = driver->window;
        window->resize(window->minimumSize());
        QTRY_COMPARE(window->contentItem()->size(), QSizeF(window->minimumSize()));
        QVERIFY(driver->waitForRest());
    }

private slots:
    void cleanup() {
        driver.reset();
        view.reset();
        fakes.reset();
        home.reset();
    }

    void fitWindow_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QSize>("minimum");
        // Room inside the frame allowance: 16 narrower, 40 lower, starting
        // 8 from the left and 32 from the top.
        QTest::addRow("large screen: as wanted, centred")
            << QRect(0, 0, 1920, 1050) << QRect(300, 107, 1320, 860) << QSize(1130, 720);
        QTest::addRow("1366 × 768 under a 32-pixel panel")
            << QRect(0, 0, 1366, 736) << QRect(23, 32, 1320, 696) << QSize(1130, 696);
        QTest::addRow("panel at the top") << QRect(0, 32, 1366, 736) << QRect(23, 64, 1320, 696) << QSize(1130, 696);
        QTest::addRow("1920 × 1080 at scale 2") << QRect(0, 0, 960, 540) << QRect(8, 32, 944, 500) << QSize(944, 500);
        QTest::addRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(1928, 94, 1264, 860) << QSize(1130, 720);
    }
    void fitWindow() {
        QFETCH(QRect, available);
        QFETCH(QRect, geometry);
        QFETCH(QSize, minimum);
        const FittedWindow fitted = dustwane::fitWindow(QSize(1320, 860), QSize(1130, 720), available);
        QCOMPARE(fitted.geometry, geometry);
        QCOMPARE(fitted.minimum, minimum);
        QVERIFY(available.marginsRemoved(frameAllowance).contains(fitted.geometry));
    }

    // A panel that reserves its room after the window opened: the window
    // that no longer fits is fitted again, one that still fits stays put.
    void refitWindow_data() {
        QTest::addColumn<QRect>("current");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("geometry");  // empty: left as it is
        QTest::addRow("30 px too tall for the panel")
            << QRect(23, 32, 1320, 728) << QRect(0, 0, 1366, 738) << QRect(23, 32, 1320, 698);
        QTest::addRow("still fits") << QRect(100, 60, 1200, 600) << QRect(0, 0, 1366, 738) << QRect();
        QTest::addRow("smaller by hand, off the area")
            << QRect(300, 500, 1150, 730) << QRect(0, 0, 1366, 738) << QRect(108, 32, 1150, 698);
    }
    void refitWindow() {
        QFETCH(QRect, current);
        QFETCH(QRect, available);
        QFETCH(QRect, geometry);
        const auto refitted = dustwane::refitWindow(current, QSize(1320, 860), QSize(1130, 720), available);
        QCOMPARE(refitted.has_value(), !geometry.isNull());
        if (refitted) QCOMPARE(refitted->geometry, geometry);
    }

    void opensInsideTheAvailableArea() {
        open();
        const QRect area = available();
        QVERIFY(area.contains(driver->window->geometry()));
        QVERIFY(driver->window->minimumWidth() <= area.width());
        QVERIFY(driver->window->minimumHeight() <= area.height());
        // As much of the wanted size as fits.
        QCOMPARE(driver->window->width(), std::min(1320, area.width() - 16));
        QCOMPARE(driver->window->height(), std::min(860, area.height() - 40));
        checkApproveBar();
        checkTileFigures();
        shoot(QStringLiteral("opened"));
        checkResultsHead();
    }

    // At the smallest size the window allows, the sidebar scrolls to its
    // last line, and the bars and tiles still hold their contents.
    void smallestSizeHoldsEverything() {
        openSmallest();
        QQuickWindow* window = driver->window;
        checkApproveBar();
        checkTileFigures();
        checkResultsHead();
        checkHeadingsWhole();
        shoot(QStringLiteral("smallest-results"));
        view->windowState()->enterDeepInspection();
        QTRY_VERIFY(driver->visibleItem(QStringLiteral("diveChoices")));
        checkHeadingsWhole();
        view->windowState()->setShowingDeepInspection(false);

        auto* sidebar = driver->item(QStringLiteral("sidebarScroller"));
        QVERIFY(sidebar);
        QQuickItem* rule = driver->item(QStringLiteral("ruleLastLine"));
        QVERIFY(rule);
        const qreal contentHeight = sidebar->property("contentHeight").toReal();
        if (contentHeight > sidebar->height()) {
            QVERIFY(sidebar->property("interactive").toBool());
            sidebar->setProperty("contentY", contentHeight - sidebar->height());
        }
        QVERIFY(driver->waitForRest());
        const QRectF ruleRect = rule->mapRectToScene(QRectF(0, 0, rule->width(), rule->height()));
        QVERIFY2(ruleRect.bottom() <= window->height(), "the rule panel is cut off");
        shoot(QStringLiteral("smallest"));
    }

    // A figure wider than its tile is drawn smaller, never cut.
    void tileFigureShrinksInsteadOfEliding() {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(
            "import Dustwane\nSummaryTile { width: 150; title: \"On the tray\"; "
            "symbol: \"checkmark.circle\"; value: \"999.99 GB\"; caption: \"Awaiting your approval\" }",
            QUrl());
        std::unique_ptr<QObject> tile(component.create());
        QVERIFY2(tile, qPrintable(component.errorString()));
        auto* figure = tile->findChild<QQuickItem*>(QStringLiteral("tileValue"));
        QVERIFY(figure);
        QCOMPARE(figure->property("text").toString(), QStringLiteral("999.99 GB"));
        QVERIFY(!figure->property("truncated").toBool());
        QVERIFY(figure->property("contentWidth").toReal() <= figure->width());
    }

    // The notebook and About sheets are drawn whole inside the smallest
    // window, smaller where they must be.
    void sheetsFitTheSmallestWindow() {
        openSmallest();
        QQuickWindow* window = driver->window;
        for (const char* name : {"butlersNotebook", "aboutDustwane"}) {
            QObject* sheet = window->findChild<QObject*>(QString::fromLatin1(name));
            QVERIFY(sheet);
            QMetaObject::invokeMethod(sheet, "open");
            QTRY_VERIFY(sheet->property("opened").toBool());
            const qreal scale = sheet->property("scale").toReal();
            const QSizeF drawn(sheet->property("width").toReal() * scale, sheet->property("height").toReal() * scale);
            QVERIFY2(drawn.width() <= window->width() && drawn.height() <= window->height(), name);
            shoot(QStringLiteral("smallest-") + QString::fromLatin1(name));
            QMetaObject::invokeMethod(sheet, "close");
            QTRY_VERIFY(!sheet->property("visible").toBool());
        }
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
