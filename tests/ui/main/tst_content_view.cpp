// The window's content over a fixture home: screen state, derived values as
// the user changes tabs and sizes, the list model, and the ledger; on both
// place profiles.
#include <QtTest>

#include "DeveloperHome.h"
#include "PlaceTexts.h"
#include "StandardTexts.h"
#include "UiFixture.h"

using namespace dustwane;
using namespace uitest;

// Every slot below runs once per place profile. The home and fakes are made fresh in init, while
// each test builds its own view, so a test can change the fakes (as the refusing trash) before the
// view is made from them.
class ContentViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Home> home;
    // Holds the chooser, revealer and trash the view's services come from; tests read what those
    // recorded (start folders, revealed paths) through it.
    std::unique_ptr<Fakes> fakes;
    // Created inside each test from fakes->services(home->places()); it stays null until then,
    // which cleanup checks.
    std::unique_ptr<ContentView> view;

    // The first windowShown starts an inspection at once; the fixture home then yields six items.
    // A failed check here returns only from this helper, and the calling test goes on.
    void scanned() {
        view->screen()->windowShown();
        QVERIFY(view->store()->scanning());
        QVERIFY(waitIdle(*view));
        QCOMPARE(view->store()->items().size(), 6);
    }

    // Looks the item up by its display name and toggles it through the screen by its id; QVERIFY2
    // names the missing item on failure.
    void approve(const QString& name) {
        const RadazarItem* item = find(*view, name);
        QVERIFY2(item, qPrintable(name));
        view->screen()->toggleCandidate(QByteArray::fromStdString(item->id));
    }

    // Reads the name role of each row of the screen's candidate model, top to bottom, so a test
    // can compare the list order.
    QStringList modelNames() const {
        QStringList out;
        for (int i = 0; i < view->screen()->candidates()->count(); ++i)
            out << view->screen()
                       ->candidates()
                       ->data(view->screen()->candidates()->index(i), int(CandidateRow::Role::name))
                       .toString();
        return out;
    }

private slots:
    // Global data: fixture::addProfiles adds one row per profile, and fixture::currentProfile in
    // init picks up the row now running.
    void initTestCase_data() { fixture::addProfiles(); }

    // A new home per test and profile, so files trashed by one test are never seen by another.
    void init() {
        home = std::make_unique<Home>(fixture::currentProfile());
        fakes = std::make_unique<Fakes>();
    }
    // Lets the view's work finish first, then tears down the view, the fakes and the home in that
    // order.
    void cleanup() {
        if (view) waitIdle(*view);
        view.reset();
        fakes.reset();
        home.reset();
    }

    void firstShowInspectsOnceAndTilesFollowTheMinimum() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        // With no inspection yet, the status line is the one for no result (std::nullopt).
        QCOMPARE(view->screen()->statusLine(), texts::statusLine(std::nullopt, home->places().words));
        scanned();
        view->screen()->windowShown();  // candidates present: nothing starts
        QVERIFY(!view->store()->scanning());

        // Of the six items, one is under 1 MB, so the default one-megabyte minimum leaves five
        // found and five shown.
        QCOMPARE(view->screen()->minimumSize(), MinimumSize::oneMB);
        QCOMPARE(view->screen()->candidatesFoundCount(), 5);
        // Sums only the items of at least 1,000,000 bytes, the same five the tile counts.
        qint64 total = 0;  // sizes are assessed on disk, so a little above the byte counts
        for (const RadazarItem& item : view->store()->items())
            if (item.bytes >= 1'000'000) total += item.bytes;
        QVERIFY(total >= 10'600'000);
        QCOMPARE(view->screen()->spaceToReviewBytes(), total);
        QCOMPARE(view->screen()->shownCount(), 5);
        // Index 0 lifts the minimum, letting the sub-megabyte sixth item into both the count and
        // the model.
        view->screen()->setMinimumSizeIndex(0);
        QCOMPARE(view->screen()->candidatesFoundCount(), 6);
        QCOMPARE(view->screen()->candidates()->count(), 6);
    }

    void hiddenSelectionAfterATabChange() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        approve(home->developerItem);
        QVERIFY(!view->screen()->hasHiddenSelections());
        view->windowState()->setShowingDeepInspection(true);
        // Leaving the whole list for a category also closes the deep inspection.
        view->screen()->chooseCategory(2);  // The Forgotten Cupboard
        QVERIFY(!view->windowState()->showingDeepInspection());
        QCOMPARE(view->screen()->resultsTitle(), QStringLiteral("The Forgotten Cupboard"));
        QVERIFY(view->screen()->hasHiddenSelections());
        // The approval stays in the store and is still counted in selectedBytes, though its row is
        // no longer listed.
        QCOMPARE(view->screen()->selectedBytes(), find(*view, home->developerItem)->bytes);  // still on the tray

        // Clearing drops the hidden approval too, so nothing hidden remains and the selected size
        // falls to zero.
        view->screen()->clearSelections();
        QVERIFY(!view->screen()->hasHiddenSelections());
        QCOMPARE(view->screen()->selectedBytes(), qint64(0));
        // Index -1 returns to the whole list and its own title.
        view->screen()->chooseCategory(-1);
        QCOMPARE(view->screen()->resultsTitle(), QStringLiteral("Today's Inspection"));
    }

    void hiddenSelectionAfterRaisingTheMinimum() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        approve("archive.zip");
        // At 10 MB none of the five items is listed, so archive.zip (about 1.5 MB) is approved but
        // hidden.
        view->screen()->setMinimumSizeIndex(2);  // 10 MB and larger
        QVERIFY(view->screen()->hasHiddenSelections());
        QCOMPARE(view->screen()->shownCount(), 0);
        QCOMPARE(view->screen()->emptyStateTitle(), QStringLiteral("Nothing above this size."));
        QVERIFY(view->screen()->emptyStateMessage().startsWith("No candidates meet the chosen minimum size"));
        // The dialog still counts the hidden approval.
        QVERIFY(view->screen()->confirmationMessage().contains(
            "move 1 specifically selected items (approximately 1.5 MB)"));
        // Any approval, hidden or not, is enough to open the dialog; declining closes it and
        // leaves the store's approval in place.
        view->screen()->askForCleanup();
        QVERIFY(view->screen()->showConfirmation());
        view->screen()->declineCleanup();
        QVERIFY(!view->screen()->showConfirmation());
        QCOMPARE(view->store()->selectedCount(), 1);
    }

    void barCountsEveryApprovalWhileTheDialogCountsListedOnes() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        approve("archive.zip");
        // The screen approves only listed candidates; an approval the list
        // no longer shows is the store's.
        view->screen()->toggleCandidate(QByteArrayLiteral("no-such-candidate"));
        QCOMPARE(view->screen()->approvalCount(), 1);
        // Only id and url are set; the store still accepts the toggle and the bar's count becomes
        // 2.
        RadazarItem gone;
        gone.id = gone.url = "no-such-candidate";
        view->store()->toggleSelection(gone);
        QCOMPARE(view->screen()->approvalCount(), 2);
        // The unknown approval is neither a hidden selection nor part of the dialog's count, which
        // still says 1.
        QVERIFY(!view->screen()->hasHiddenSelections());
        QVERIFY(view->screen()->confirmationMessage().contains("move 1 specifically selected items"));
    }

    void nothingApprovedCannotAsk() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        // With no approval, canApprove is false and askForCleanup opens no dialog.
        QVERIFY(!view->screen()->canApprove());
        view->screen()->askForCleanup();
        QVERIFY(!view->screen()->showConfirmation());
    }

    void clearedWordingEndsWithTheNextInspectionEvenWhenCancelled() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        // After clearing, the empty state shows its cleared title and tray symbol, and clearing
        // cannot be offered again.
        view->screen()->clearInspection();
        QVERIFY(view->screen()->inspectionCleared());
        QCOMPARE(view->screen()->emptyStateTitle(), QStringLiteral("Inspection cleared."));
        QCOMPARE(view->screen()->emptyStateSymbol(), QStringLiteral("tray"));
        QVERIFY(!view->screen()->canClearInspection());

        // The cleared wording ends as soon as the new inspection is asked for; the chooser is
        // reached later, so asked() is polled with QTRY.
        view->screen()->inspectAnotherFolder();  // the chooser answers "cancel"
        QVERIFY(!view->screen()->inspectionCleared());
        QTRY_COMPARE(fakes->chooser->asked(), 1);
        QCOMPARE(view->screen()->emptyStateTitle(), QStringLiteral("A tidy cupboard, indeed."));
        // Either message is accepted, as the two profiles differ here.
        QVERIFY(view->screen()->emptyStateMessage().startsWith("No candidates are listed, but parts") ||
                view->screen()->emptyStateMessage().startsWith("No candidates appeared in the standard"));
    }

    // "Inspect Another Folder" opens the chooser at home; the ledger's
    // "Grant Folder Access…" in Downloads, where it sends the user.
    void chooserOpensAtHomeOrInDownloads() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        view->screen()->inspectAnotherFolder();
        QTRY_COMPARE(fakes->chooser->asked(), 1);
        // startFolders keeps the start folder of each ask, newest last.
        QCOMPARE(fakes->chooser->startFolders.back(), home->home);
        view->screen()->grantFolderAccess();
        QTRY_COMPARE(fakes->chooser->asked(), 2);
        QCOMPARE(fakes->chooser->startFolders.back(), home->home + "/Downloads");
        // Only Linux reads user-dirs.dirs: there the download folder is the one it names.
        if (home->profile != fixture::Profile::linuxDesktop) return;
        // The view goes before the developer home is made; the new view is then built with that
        // home in place.
        view.reset();
        fixture::DeveloperHome developer;
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        view->screen()->grantFolderAccess();
        QTRY_COMPARE(fakes->chooser->asked(), 3);
        // The third ask starts in the folder the developer home names for downloads, not in
        // Downloads.
        QCOMPARE(fakes->chooser->startFolders.back(), developer.path("Fetched"));
    }

    void rowsFollowOrderAndKeepTheirNotesOnlyWhileListed() {
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        const QString developer = home->developerItem;  // after "Installer" by name on both profiles
        QCOMPARE(modelNames(),
                 (QStringList{developer, "Installer 2.dmg", "Installer 10.dmg", "archive.zip", "com.example.browser"}));
        view->screen()->setResultOrder(ResultOrder::name);
        // Name order ignores case and compares digits by value: "Installer 2" comes before
        // "Installer 10", and "archive.zip" is first.
        QCOMPARE(modelNames(),
                 (QStringList{"archive.zip", "com.example.browser", "Installer 2.dmg", "Installer 10.dmg", developer}));
        CandidateListModel* model = view->screen()->candidates();
        const int row = int(modelNames().indexOf(developer));
        // The expanded flag follows its row: after reordering, the developer item is row 0 and
        // still open, while row 1 is not.
        model->setExpanded(row, true);
        view->screen()->setResultOrder(ResultOrder::largestFirst);
        QCOMPARE(model->data(model->index(0), int(CandidateRow::Role::expanded)).toBool(), true);
        QCOMPARE(model->data(model->index(1), int(CandidateRow::Role::expanded)).toBool(), false);

        // Leaving the list drops the expanded flag, so the row returns closed.
        view->screen()->chooseCategory(2);   // the row leaves the list…
        view->screen()->chooseCategory(-1);  // …and comes back collapsed
        QCOMPARE(model->data(model->index(0), int(CandidateRow::Role::expanded)).toBool(), false);

        approve("archive.zip");
        const int zip = int(modelNames().indexOf("archive.zip"));
        QVERIFY(model->data(model->index(zip), int(CandidateRow::Role::checked)).toBool());
        // An approved row reports checked, and its note explains what kind of item it is.
        QCOMPARE(model->data(model->index(zip), int(CandidateRow::Role::whatIFound)).toString(),
                 QStringLiteral("A downloaded installer or archive."));

        // Reveals the row's urlBytes path; the fake revealer records each path it was given.
        view->windowState()->revealPath(
            model->data(model->index(zip), int(CandidateRow::Role::urlBytes)).toByteArray());
        QCOMPARE(fakes->revealer->revealed.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(fakes->revealer->revealed[0]),
                 QString::fromStdString(home->home + "/Downloads/archive.zip"));
    }

    void ledgerAfterACleanupWithOneRefusal() {
        // Refuses archive.zip by name; it is set before the view is made so the view's services
        // use it.
        fakes->trash = std::make_shared<RefusingTrash>(std::set<std::string>{"archive.zip"});
        view = std::make_unique<ContentView>(fakes->services(home->places()));
        scanned();
        approve("archive.zip");
        approve("Installer 2.dmg");
        view->screen()->askForCleanup();
        view->screen()->confirmCleanup();
        QVERIFY(!view->screen()->showConfirmation());
        // Moving runs asynchronously and may take longer than QTRY's default five seconds, so 15
        // seconds are allowed.
        QTRY_VERIFY_WITH_TIMEOUT(view->ledger()->present(), 15000);
        // The remaining work finishes before the ledger's lines are read.
        QVERIFY(waitIdle(*view));
        LedgerView* ledger = view->ledger();
        QCOMPARE(ledger->summary(), QStringLiteral("1 of 2 items confirmed moved. Please review the remainder."));
        QCOMPARE(ledger->movedNames(), QStringList{"Installer 2.dmg"});
        QCOMPARE(ledger->notConfirmedNames(), QStringList{"archive.zip"});
        QVERIFY(ledger->hasError());
        QVERIFY(ledger->errorLine().startsWith(
            QStringLiteral("%1 reported: ").arg(texts::placeText(home->places().words.systemTitle))));
        QVERIFY(ledger->errorLine().contains("archive.zip"));
        // The estimate counts only the confirmed move, Installer 2.dmg; the refused archive.zip
        // adds nothing.
        QCOMPARE(ledger->estimateLine(),
                 QStringLiteral("Estimated size of items confirmed moved: 2.2 MB. Storage is not reclaimed until "
                                "the Trash is emptied."));
        QVERIFY(!ledger->dateText().isEmpty());
        QCOMPARE(view->screen()->lastResult(), ledger->summary());
        // Only the moved item reached the home's trash.
        QCOMPARE(home->trashed(), std::vector<std::string>{"Installer 2.dmg"});
    }
};

QTEST_MAIN(ContentViewTest)
#include "tst_content_view.moc"
