// The real window, offscreen, over a fixture home: the automatic inspection,
// one approval, the dialog, the Trash, the ledger and "Put Back".
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "DeveloperHome.h"
#include "Formats.h"
#include "HeldSearch.h"
#include "UiFixture.h"
#include "WindowDriver.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

using namespace dustwane;
using namespace uitest;

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Drives one macOS-profile session end to end: the automatic first inspection, selecting one
    // Downloads file, confirming, the move to the Trash, the ledger entry and Put Back. Each later
    // step waits on the state the step before it produced.
    void launchApproveConfirmAndReadTheLedger() {
        Home home;
        // Bytes that would show any change, in the fixture's size.
        const std::string archive = home.home + "/Downloads/archive.zip";
        // The fixture gets a 1,500,000-byte file. The dialog text below expects about 1.5 MB, so a
        // change in this size would change that text.
        std::string bytes(1'500'000, '\0');
        // Multiplying the index and shifting right gives bytes that vary along the file. A restore
        // that truncated, zero-filled or reordered the content would then fail the byte-for-byte
        // comparison after Put Back.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
        // The real files and Trash; a chooser and file manager that only record.
        ContentView view(Fakes().services(macosPlaces()));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        // The window must be built with a minimum size of exactly 1130 by 720 pixels.
        QVERIFY(driver.window->minimumWidth() == 1130 && driver.window->minimumHeight() == 720);

        // No click needed for the first inspection.
        QVERIFY(view.store()->scanning());
        QVERIFY(driver.visibleItem("scanProgressLine"));
        // The hero lines are read only after the store reports idle, so they show the
        // finished-inspection wording rather than a progress state.
        QVERIFY(waitIdle(view));
        QCOMPARE(driver.item("heroStatusLine")->property("text").toString(),
                 QStringLiteral("Inspecting standard Mac locations"));
        QCOMPARE(driver.item("heroResultLine")->property("text").toString(),
                 QStringLiteral("The inspection is complete. Nothing has been removed."));
        // Uses QTRY because the shown count may update after the store goes idle.
        QTRY_COMPARE(driver.item("shownCount")->property("text").toString(), QStringLiteral("5 shown"));

        QQuickItem* approve = driver.item("approveButton");
        // With nothing selected, approval must be impossible.
        QVERIFY(!approve->isEnabled());

        QQuickItem* box = driver.checkboxFor(QStringLiteral("archive.zip"));
        QVERIFY(box);
        QVERIFY(driver.click(box));
        QTRY_VERIFY(box->property("checked").toBool());
        // Checks both the store's count and the on-screen text, so the click must reach the model
        // and the model must reach the view.
        QCOMPARE(view.store()->selectedCount(), 1);
        QCOMPARE(driver.item("selectedCountText")->property("text").toString(), QStringLiteral("1 selected"));

        // Approval becomes enabled only once a selection exists, and that may take one more event
        // turn.
        QTRY_VERIFY(approve->isEnabled());
        QVERIFY(driver.click(approve));
        // The dialog is looked up as a plain QObject with findChild rather than through the item
        // helper, and its "opened" property is polled until it turns true.
        QObject* dialog = driver.window->findChild<QObject*>(QStringLiteral("confirmationDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem* message = driver.item("confirmationMessage");
        // Only the message's start is compared. The count and the size come from the selection
        // made above.
        QVERIFY(message->property("text").toString().startsWith(
            "Mr. Quimbles will move 1 specifically selected items (approximately 1.5 MB) to the macOS Trash."));
        QVERIFY(driver.click(driver.item("confirmMoveButton")));

        // The move runs asynchronously, so this waits up to 15 seconds. It also requires that
        // exactly one name, archive.zip, ends up in the fixture's Trash.
        QTRY_VERIFY_WITH_TIMEOUT(home.trashed() == std::vector<std::string>{"archive.zip"}, 15000);
        const QString done = QStringLiteral("1 approved item(s) moved to Trash. A job well done, if I may say so.");
        QTRY_COMPARE_WITH_TIMEOUT(driver.item("heroResultLine")->property("text").toString(), done, 15000);
        // After the move the screen no longer reports the confirmation as shown.
        QVERIFY(!view.screen()->showConfirmation());
        QTRY_VERIFY(driver.visibleItem("ledger"));
        // The ledger summary repeats the hero result line word for word. Later, after Put Back, it
        // must still match.
        QCOMPARE(driver.item("ledgerSummary")->property("text").toString(), done);
        const auto moved = driver.items("ledgerMovedName");
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first()->property("text").toString(), QStringLiteral("archive.zip"));
        QVERIFY(waitIdle(view));
        // The store holds 5 items after the move and 6 after Put Back, so the difference is the
        // restored archive.
        QCOMPARE(view.store()->items().size(), 5);  // rescanned without it

        // "Put Back" in its row returns it, byte for byte, with no question.
        QQuickItem* putBack = driver.visibleItem("ledgerPutBackButton");
        QVERIFY(putBack);
        QVERIFY(putBack->isEnabled());
        // The Put Back click must act directly, with no dialog in between.
        QVERIFY(driver.click(putBack));
        QTRY_VERIFY_WITH_TIMEOUT(home.trashed().empty(), 15000);
        QVERIFY(waitIdle(view));
        std::ifstream in(archive, std::ios::binary);
        const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Compares the whole restored file with the bytes written at the start.
        QVERIFY(back == bytes);
        QTRY_VERIFY(driver.visibleItem("ledgerPutBackLine"));
        QCOMPARE(driver.visibleItem("ledgerPutBackLine")->property("text").toString(),
                 QStringLiteral("Put back where it was."));
        // Once the item is back, its row shows a status line instead of the button, so it cannot
        // be put back twice.
        QVERIFY(!driver.visibleItem("ledgerPutBackButton"));
        QCOMPARE(driver.item("ledgerSummary")->property("text").toString(), done);
        QCOMPARE(view.store()->items().size(), 6);  // listed again
    }

    // The Linux profile on a developer's home, from launch to the Trash, with
    // no word of the Mac on any screen on the way.
    void linuxProfileFromLaunchToTrash() {
        // Uses the developer-home fixture and the Linux places from the current environment, so
        // the wording is checked under a non-Mac profile.
        fixture::DeveloperHome home;
        ContentView view(Fakes().services(linuxPlaces(PlaceEnvironment::current())));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        QVERIFY(waitIdle(view));
        // The word boundaries match Mac, macOS, Finder and Xcode only as whole words, so a word
        // such as "Machine" passes. "Library/" catches macOS-style paths.
        const QRegularExpression macWords(QStringLiteral("\\b(Mac|macOS|Finder|Xcode)\\b|Library/"));
        // Returns the first visible text that contains a forbidden word, or an empty string.
        // Comparing the result with an empty QString makes a failure print the offending text.
        const auto noMacWords = [&] {
            for (const QString& text : driver.visibleTexts())
                if (text.contains(macWords)) return text;
            return QString();
        };
        QCOMPARE(driver.item("heroStatusLine")->property("text").toString(),
                 QStringLiteral("Inspecting standard Linux locations"));
        QCOMPARE(driver.item("inspectMyMacButton")->property("text").toString(), QStringLiteral("Inspect My Computer"));
        // Index 0 removes the size filter. Without it the small fixture files would not reach 13
        // shown.
        view.screen()->setMinimumSizeIndex(0);  // All sizes: the fixture's files are small
        QTRY_COMPARE(driver.item("shownCount")->property("text").toString(), QStringLiteral("13 shown"));
        // Expanding row 0 brings its notes into view, so their text is included in the word check.
        view.screen()->candidates()->setExpanded(0, true);
        QTRY_VERIFY(driver.visibleItem("notesBody"));
        // Waits for animations and layout to settle before the visible texts are collected.
        QVERIFY(driver.waitForRest());
        QCOMPARE(noMacWords(), QString());
        QVERIFY(driver.visibleTexts().contains(QStringLiteral("Show in File Manager")));

        QQuickItem* box = driver.checkboxFor(QStringLiteral("tool_1.0_amd64.deb"));
        QVERIFY(box);
        QVERIFY(driver.click(box));
        QTRY_VERIFY(box->property("checked").toBool());
        QQuickItem* approve = driver.item("approveButton");
        QTRY_VERIFY(approve->isEnabled());
        QVERIFY(driver.click(approve));
        QObject* dialog = driver.window->findChild<QObject*>(QStringLiteral("confirmationDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        // On Linux the size is the blocks the file occupies, as du counts them.
        const QString size = formats::bytes(fixture::allocatedBytes(home.path("Fetched/tool_1.0_amd64.deb")));
        QVERIFY(driver.item("confirmationMessage")
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Mr. Quimbles will move 1 specifically selected items (approximately "
                                               "%1) to the Trash. ")
                                    .arg(size)));
        QCOMPARE(noMacWords(), QString());
        QVERIFY(driver.click(driver.item("confirmMoveButton")));

        QTRY_VERIFY_WITH_TIMEOUT(home.trashed() == std::vector<std::string>{"tool_1.0_amd64.deb"}, 15000);
        const QString done = QStringLiteral("1 approved item(s) moved to Trash. A job well done, if I may say so.");
        QTRY_COMPARE_WITH_TIMEOUT(driver.item("heroResultLine")->property("text").toString(), done, 15000);
        QTRY_VERIFY(driver.visibleItem("ledger"));
        QVERIFY(waitIdle(view));
        // One item fewer than the 13 shown before the move.
        QCOMPARE(view.store()->items().size(), 12);
        QCOMPARE(noMacWords(), QString());

        // The deep screen and the About panel speak the same way.
        view.windowState()->enterDeepInspection();
        QTRY_VERIFY(driver.visibleItem("beginDive"));
        QVERIFY(driver.waitForRest());
        QCOMPARE(noMacWords(), QString());
        view.windowState()->openAbout();
        // The About panel is found by object name and must report itself as opened before its
        // texts are read.
        QTRY_VERIFY(driver.window->findChild<QObject*>(QStringLiteral("aboutDustwane"))->property("opened").toBool());
        QCOMPARE(noMacWords(), QString());
        QVERIFY(driver.visibleTexts().contains(
            QStringLiteral("Deep Inspection · Investigate storage, remnants, and duplicates in the file manager.")));
    }

    // While the build products are still searched, the places' rows are
    // listed and can be approved, a line says the search goes on, and
    // nothing can be moved yet; the product then joins the list.
    void placesRowsWhileBuildProductsAreSearched() {
        // Sets up a package.json beside a node_modules folder, so the held search has a build
        // product to find.
        fixture::DeveloperHome home;
        home.file("code/shop/package.json", 100);
        home.file("code/shop/node_modules/a/index.js", 5000);
        // These files hold the build-product search until the gate is opened, which lets the test
        // inspect the window mid-search.
        const auto files = std::make_shared<fixture::SearchHeldFiles>(home.real());
        ContentServices services = Fakes().services(linuxPlaces(PlaceEnvironment::current()));
        // Only the file access is replaced; every other service stays the Linux fake.
        services.radazar.files = files;
        ContentView view(std::move(services));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        view.screen()->setMinimumSizeIndex(0);  // All sizes: the fixture's files are small
        // Polls until the product search is under way.
        QTRY_VERIFY(view.store()->searchingProducts());
        QTRY_COMPARE(driver.item("shownCount")->property("text").toString(), QStringLiteral("13 shown"));
        QQuickItem* line = driver.visibleItem("scanProgressLine");
        QVERIFY(line);
        QCOMPARE(line->property("text").toString(),
                 QStringLiteral("Mr. Quimbles is still looking for build products in your projects…"));
        QQuickItem* box = driver.checkboxFor(QStringLiteral("tool_1.0_amd64.deb"));
        QVERIFY(box);
        QVERIFY(driver.click(box));
        QTRY_VERIFY(box->property("checked").toBool());
        // Even with a selection, both approval and a new inspection stay disabled while the search
        // is pending.
        QVERIFY(!driver.item("approveButton")->isEnabled());
        QVERIFY(!driver.item("inspectMyMacButton")->isEnabled());

        // Releases the held search, so the inspection can finish.
        files->gate.open();
        QVERIFY(waitIdle(view));
        // The found node_modules folder adds one row to the 13.
        QTRY_COMPARE(driver.item("shownCount")->property("text").toString(), QStringLiteral("14 shown"));
        QVERIFY(!driver.visibleItem("scanProgressLine"));
        QVERIFY(driver.checkboxFor(QStringLiteral("node_modules of ~/code/shop")));
        // The approval stands in the whole list.
        QQuickItem* again = driver.checkboxFor(QStringLiteral("tool_1.0_amd64.deb"));
        QVERIFY(again);
        // The checkbox is looked up again because the list was rebuilt, and the earlier selection
        // must survive that rebuild.
        QTRY_VERIFY(again->property("checked").toBool());
        QTRY_VERIFY(driver.item("approveButton")->isEnabled());
    }

    // From a category with nothing listed, the tile's own category change
    // lengthens the page; the results still end at the top edge.
    void spaceTileShowsEveryCategoryAndBringsTheResultsToTheTop() {
        Home home;
        ContentView view(Fakes().services(macosPlaces()));
        WindowDriver driver(&view);
        QVERIFY(driver.window);
        QVERIFY(waitIdle(view));
        // Category 3 is expected to list nothing in this fixture, which makes the page short
        // before the tile is clicked.
        view.screen()->chooseCategory(3);  // Former Residents: nothing in the fixture
        QTRY_COMPARE(driver.item("shownCount")->property("text").toString(), QStringLiteral("0 shown"));

        QQuickItem* tile = driver.item("tileSpaceToReview");
        QVERIFY(tile->isEnabled());
        QVERIFY(driver.click(tile));
        // The tile click sets the filter index to -1 synchronously, so it is checked without QTRY.
        QCOMPARE(view.screen()->filterIndex(), -1);
        QQuickItem* page = driver.page();
        QQuickItem* results = driver.item("resultsSection");
        // Once the scroll has come to its end and the page is laid out.
        QVERIFY(driver.waitForRest());
        // The results section's top must lie within one pixel of the page's top edge, which allows
        // for fractional scroll positions.
        QVERIFY(qAbs(results->mapToItem(page, QPointF(0, 0)).y()) < 1);
    }

    // The file manager does not answer: the window says so in the butler's
    // words, copies the path on request and lets the message go.
    void failedRevealSaysSoAndOffersThePath() {
        Home home;
        Fakes fakes;
        // The fake revealer reports failure but still records each path it is asked to reveal.
        fakes.revealer->fails = true;
        ContentView view(fakes.services(macosPlaces()));
        WindowDriver driver(&view);
        QVERIFY(waitIdle(view));
        QQuickItem* notice = driver.item("revealFailureNotice");
        QVERIFY(notice && !notice->isVisible());

        QQuickItem* box = driver.checkboxFor(QStringLiteral("archive.zip"));
        QVERIFY(box);
        // The first item of that name under `root`.
        const auto inside = [](QQuickItem* root, const char* name) -> QQuickItem* {
            QList<QQuickItem*> pending{root};
            while (!pending.isEmpty()) {
                QQuickItem* item = pending.takeFirst();
                if (item->objectName() == QLatin1String(name)) return item;
                pending << item->childItems();
            }
            return nullptr;
        };
        // The reveal button is searched from the checkbox's grandparent, so the button found
        // belongs to the archive.zip row.
        QQuickItem* reveal = inside(box->parentItem()->parentItem(), "showInFinderButton");
        QVERIFY(reveal);
        QVERIFY(driver.click(reveal));
        // The failed reveal must still have been attempted, exactly once and with the full path.
        QCOMPARE(fakes.revealer->revealed, std::vector<std::string>{home.home + "/Downloads/archive.zip"});
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(inside(notice, "failureMessage")->property("text").toString(),
                 QStringLiteral("My apologies: the file manager did not answer, so I could not show you "
                                "“archive.zip”. I can copy its path instead."));

        // Clearing first means the comparison proves that the copy button wrote the path.
        QGuiApplication::clipboard()->clear();
        QVERIFY(driver.click(inside(notice, "failureCopyButton")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(home.home + "/Downloads/archive.zip"));
        // The clipboard must carry the path both as text and as a file URL.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->urls(),
                 QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(home.home + "/Downloads/archive.zip"))});
        QCOMPARE(inside(notice, "failureCopyButton")->property("text").toString(), QStringLiteral("Path Copied"));

        QVERIFY(driver.click(inside(notice, "failureDismissButton")));
        QTRY_VERIFY(!notice->isVisible());
        // Dismissing the notice also clears the failure held in the window state, not just the
        // visible notice.
        QVERIFY(view.windowState()->revealFailure().isEmpty());

        // A reveal that works leaves no message.
        fakes.revealer->fails = false;
        QVERIFY(driver.click(reveal));
        // Checked at once without QTRY, so the notice must not appear even briefly after a
        // successful reveal.
        QVERIFY(!notice->isVisible());
    }

    // Loads two portraits outside the window, one naming a picture that cannot be found, and
    // checks that only that one shows its fallback.
    void missingPortraitFallsBackAndIsStillNamed() {
        QQmlEngine engine;
        // Adds the qrc root as an import path, so the inline QML can import Dustwane.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(
            "import Dustwane\nimport QtQuick\nItem { width: 120; height: 60\n"
            "MrQuimblesPortrait { objectName: \"missing\"; anchors.fill: parent; fileName: \"no-such-picture\" }\n"
            "MrQuimblesPortrait { objectName: \"hero\"; anchors.fill: parent; fileName: \"mr-quimbles-hero\" } }",
            QUrl());
        // The unique_ptr owns the created root and deletes it at the end of the test. On a
        // creation failure the component's errors are printed.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // Both portraits must be created as QQuickItems.
        for (const char* name : {"missing", "hero"}) {
            QObject* portrait = root->findChild<QObject*>(name);
            QVERIFY(portrait);
            auto* attached = qobject_cast<QQuickItem*>(portrait);
            QVERIFY(attached);
        }
        auto* missing = root->findChild<QQuickItem*>("missing");
        auto* fallback = missing->findChild<QQuickItem*>("portraitFallback");
        QTRY_VERIFY(fallback->isVisible());
        // The fallback is visible and uses this symbol name.
        QCOMPARE(fallback->property("symbol").toString(), QStringLiteral("person.crop.circle.badge.checkmark"));
        auto* hero = root->findChild<QQuickItem*>("hero");
        // The portrait named "mr-quimbles-hero" must load its picture, so its fallback stays
        // hidden.
        QTRY_VERIFY(!hero->findChild<QQuickItem*>("portraitFallback")->isVisible());
    }
};

// QTEST_MAIN supplies main(), which runs each private slot above as a test.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
