// The window's content over a fixture home: screen state, derived values as
// the user changes tabs and sizes, the list model, and the ledger.
#include <QtTest>

#include "DeveloperHome.h"
#include "UiFixture.h"

using namespace dustwane;
using namespace uitest;

class ContentViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Home> home;
    std::unique_ptr<Fakes> fakes;
    std::unique_ptr<ContentView> view;

    void scanned() {
        view->windowShown();
        QVERIFY(view->store()->scanning());
        QVERIFY(waitIdle(*view));
        QCOMPARE(view->store()->items().size(), 6);
    }

    void approve(const QString& name) {
        const RadazarItem* item = find(*view, name);
        QVERIFY2(item, qPrintable(name));
        view->toggleCandidate(QByteArray::fromStdString(item->id));
    }

    QStringList modelNames() const {
        QStringList out;
        for (int i = 0; i < view->candidates()->count(); ++i)
            out << view->candidates()->data(view->candidates()->index(i), CandidateListModel::NameRole).toString();
        return out;
    }

private slots:
    void init() {
        home = std::make_unique<Home>();
        fakes = std::make_unique<Fakes>();
    }
    void cleanup() {
        if (view) waitIdle(*view);
        view.reset();
        fakes.reset();
        home.reset();
    }

    void firstShowInspectsOnceAndTilesFollowTheMinimum() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        QCOMPARE(view->statusLine(), QStringLiteral("Inspecting standard Mac locations"));
        scanned();
        view->windowShown();  // candidates present: nothing starts
        QVERIFY(!view->store()->scanning());

        QCOMPARE(view->minimumSize(), MinimumSize::oneMB);
        QCOMPARE(view->candidatesFoundCount(), 5);
        qint64 total = 0;  // sizes are assessed on disk, so a little above the byte counts
        for (const RadazarItem& item : view->store()->items())
            if (item.bytes >= 1'000'000) total += item.bytes;
        QVERIFY(total >= 10'600'000);
        QCOMPARE(view->spaceToReviewBytes(), total);
        QCOMPARE(view->shownCount(), 5);
        view->setMinimumSizeIndex(0);
        QCOMPARE(view->candidatesFoundCount(), 6);
        QCOMPARE(view->candidates()->count(), 6);
    }

    void hiddenSelectionAfterATabChange() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        approve("MyApp-abc");
        QVERIFY(!view->hasHiddenSelections());
        view->setShowingDeepInspection(true);
        view->chooseCategory(2);  // The Forgotten Cupboard
        QVERIFY(!view->showingDeepInspection());
        QCOMPARE(view->resultsTitle(), QStringLiteral("The Forgotten Cupboard"));
        QVERIFY(view->hasHiddenSelections());
        QCOMPARE(view->selectedBytes(), find(*view, "MyApp-abc")->bytes);  // still on the tray

        view->clearSelections();
        QVERIFY(!view->hasHiddenSelections());
        QCOMPARE(view->selectedBytes(), qint64(0));
        view->chooseCategory(-1);
        QCOMPARE(view->resultsTitle(), QStringLiteral("Today's Inspection"));
    }

    void hiddenSelectionAfterRaisingTheMinimum() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        approve("archive.zip");
        view->setMinimumSizeIndex(2);  // 10 MB and larger
        QVERIFY(view->hasHiddenSelections());
        QCOMPARE(view->shownCount(), 0);
        QCOMPARE(view->emptyStateTitle(), QStringLiteral("Nothing above this size."));
        QVERIFY(view->emptyStateMessage().startsWith("No candidates meet the chosen minimum size"));
        // The dialog still counts the hidden approval.
        QVERIFY(view->confirmationMessage().contains("move 1 specifically selected items (approximately 1.5 MB)"));
        view->askForCleanup();
        QVERIFY(view->showConfirmation());
        view->declineCleanup();
        QVERIFY(!view->showConfirmation());
        QCOMPARE(view->store()->selectedCount(), 1);
    }

    void barCountsEveryApprovalWhileTheDialogCountsListedOnes() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        approve("archive.zip");
        view->toggleCandidate(QByteArrayLiteral("no-such-candidate"));
        QCOMPARE(view->approvalCount(), 2);
        QVERIFY(!view->hasHiddenSelections());
        QVERIFY(view->confirmationMessage().contains("move 1 specifically selected items"));
    }

    void nothingApprovedCannotAsk() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        QVERIFY(!view->canApprove());
        view->askForCleanup();
        QVERIFY(!view->showConfirmation());
    }

    void clearedWordingEndsWithTheNextInspectionEvenWhenCancelled() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        view->clearInspection();
        QVERIFY(view->inspectionCleared());
        QCOMPARE(view->emptyStateTitle(), QStringLiteral("Inspection cleared."));
        QCOMPARE(view->emptyStateSymbol(), QStringLiteral("tray"));
        QVERIFY(!view->canClearInspection());

        view->inspectAnotherFolder();  // the chooser answers "cancel"
        QVERIFY(!view->inspectionCleared());
        QTRY_COMPARE(fakes->chooser->asked, 1);
        QCOMPARE(view->emptyStateTitle(), QStringLiteral("A tidy cupboard, indeed."));
        QVERIFY(view->emptyStateMessage().startsWith("No candidates are listed, but parts") ||
                view->emptyStateMessage().startsWith("No candidates appeared in the standard"));
    }

    // "Inspect Another Folder" opens the chooser at home; the ledger's
    // "Grant Folder Access…" in Downloads, where it sends the user.
    void chooserOpensAtHomeOrInDownloads() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        view->inspectAnotherFolder();
        QTRY_COMPARE(fakes->chooser->asked, 1);
        QCOMPARE(fakes->chooser->startFolder, home->home);
        view->grantFolderAccess();
        QTRY_COMPARE(fakes->chooser->asked, 2);
        QCOMPARE(fakes->chooser->startFolder, home->home + "/Downloads");
        view.reset();

        // On Linux the download folder is the one user-dirs.dirs names.
        fixture::DeveloperHome developer;
        view = std::make_unique<ContentView>(fakes->services(linuxPlaces(PlaceEnvironment::current())));
        view->grantFolderAccess();
        QTRY_COMPARE(fakes->chooser->asked, 3);
        QCOMPARE(fakes->chooser->startFolder, developer.path("Fetched"));
    }

    void rowsFollowOrderAndKeepTheirNotesOnlyWhileListed() {
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        QCOMPARE(modelNames(), (QStringList{"MyApp-abc", "Installer 2.dmg", "Installer 10.dmg", "archive.zip",
                                            "com.example.browser"}));
        view->setResultOrderText(QStringLiteral("Name"));
        QCOMPARE(modelNames(), (QStringList{"archive.zip", "com.example.browser", "Installer 2.dmg", "Installer 10.dmg",
                                            "MyApp-abc"}));
        CandidateListModel* model = view->candidates();
        const int row = model->rowOf(QByteArray::fromStdString(find(*view, "MyApp-abc")->id));
        model->setExpanded(row, true);
        view->setResultOrderText(QStringLiteral("Largest first"));
        QCOMPARE(model->data(model->index(0), CandidateListModel::ExpandedRole).toBool(), true);
        QCOMPARE(model->data(model->index(1), CandidateListModel::ExpandedRole).toBool(), false);

        view->chooseCategory(2);   // the row leaves the list…
        view->chooseCategory(-1);  // …and comes back collapsed
        QCOMPARE(model->data(model->index(0), CandidateListModel::ExpandedRole).toBool(), false);

        approve("archive.zip");
        const int zip = model->rowOf(QByteArray::fromStdString(find(*view, "archive.zip")->id));
        QVERIFY(model->data(model->index(zip), CandidateListModel::CheckedRole).toBool());
        QCOMPARE(model->data(model->index(zip), CandidateListModel::WhatIFoundRole).toString(),
                 QStringLiteral("A downloaded installer or archive."));

        view->revealPath(model->data(model->index(zip), CandidateListModel::UrlBytesRole).toByteArray());
        QCOMPARE(fakes->revealer->revealed.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(fakes->revealer->revealed[0]),
                 QString::fromStdString(home->home + "/Downloads/archive.zip"));
    }

    void ledgerAfterACleanupWithOneRefusal() {
        fakes->trash = std::make_shared<RefusingTrash>(std::set<std::string>{"archive.zip"});
        view = std::make_unique<ContentView>(fakes->services(macosPlaces()));
        scanned();
        approve("archive.zip");
        approve("Installer 2.dmg");
        view->askForCleanup();
        view->confirmCleanup();
        QVERIFY(!view->showConfirmation());
        QTRY_VERIFY_WITH_TIMEOUT(view->ledger()->present(), 15000);
        QVERIFY(waitIdle(*view));
        LedgerView* ledger = view->ledger();
        QCOMPARE(ledger->summary(), QStringLiteral("1 of 2 items confirmed moved. Please review the remainder."));
        QCOMPARE(ledger->movedNames(), QStringList{"Installer 2.dmg"});
        QCOMPARE(ledger->notConfirmedNames(), QStringList{"archive.zip"});
        QVERIFY(ledger->hasError());
        QVERIFY(ledger->errorLine().startsWith("macOS reported: "));
        QVERIFY(ledger->errorLine().contains("archive.zip"));
        QCOMPARE(ledger->estimateLine(),
                 QStringLiteral("Estimated size of items confirmed moved: 2.2 MB. Storage is not reclaimed until "
                                "the Trash is emptied."));
        QVERIFY(!ledger->dateText().isEmpty());
        QCOMPARE(view->lastResult(), ledger->summary());
        QCOMPARE(home->trashed(), std::vector<std::string>{"Installer 2.dmg"});
    }
};

QTEST_MAIN(ContentViewTest)
#include "tst_content_view.moc"
