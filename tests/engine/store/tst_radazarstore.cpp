// RadazarStore: what it publishes, in which order, and what it ignores while
// a scan runs. Scans run for real over a fixture home folder.
#include "StoreFixture.h"

#include "RadazarEngine.h"

using namespace dustwane;
using namespace storetest;

namespace {
// The exact text lastResult holds on a new store, and still holds after a scan started with
// startScan(true).
const QString kNothingTouched = "I haven't touched a thing.";
// The exact text a scan started with startScan(false) publishes as lastResult once its result
// arrives.
const QString kComplete = "The inspection is complete. Nothing has been removed.";
}  // namespace

// Each slot builds its own fixture Home and Services, so no store or fixture carries state from
// one test to the next. Scans finish later, and the tests wait for them with
// QTRY_VERIFY(idle(store)) before checking any result.
class RadazarStoreTest : public QObject {
    Q_OBJECT

private slots:
    // A new store has empty items, approvals and notices, no filter and no receipt. It reports
    // zero selected bytes and the standard-locations status line, and it is neither scanning nor
    // moving.
    void newStoreTouchesNothing() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        QVERIFY(store.items().isEmpty());
        QVERIFY(store.selected().empty());
        QVERIFY(store.notices().isEmpty());
        QVERIFY(!store.scanning());
        QVERIFY(!store.moving());
        QCOMPARE(store.lastResult(), kNothingTouched);
        QVERIFY(!store.filter());
        QVERIFY(!store.lastReceipt());
        QCOMPARE(store.statusLine(), QString("Inspecting standard Mac locations"));
        QVERIFY(!store.isFolderInspection());
        QCOMPARE(store.selectedBytes(), 0);
        // The screens bind to these by name.
        QCOMPARE(store.property("lastResult").toString(), kNothingTouched);
        QCOMPARE(store.property("statusLine").toString(), QString("Inspecting standard Mac locations"));
        QCOMPARE(store.property("scanning").toBool(), false);
    }

    // Recorder keeps property-change names in the order they are emitted. Inside startScan only
    // scanning and selected change; items, notices, scanning again and lastResult follow only when
    // the result is delivered.
    void scanPublishesItsResultInOrder() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        Recorder recorder(store);
        store.startScan(false);
        // Set at once, before any result.
        QVERIFY(store.scanning());
        // At this point the result has not arrived, so items and notices still hold their old,
        // empty values.
        QCOMPARE(recorder.changes(), QStringList({"scanning", "selected"}));
        QTRY_VERIFY(idle(store));
        // The second "scanning" is the flag dropping back. lastResult changes only after it, so a
        // screen watching scanning sees the scan end before the message changes.
        QCOMPARE(recorder.changes(),
                 QStringList({"scanning", "selected", "items", "notices", "scanning", "lastResult"}));
        QCOMPARE(store.lastResult(), kComplete);

        // Largest first, as the scan found them.
        QCOMPARE(store.items().size(), 3);
        QVERIFY(store.items()[0].url == home.caches + "/app.cache");
        QVERIFY(store.items()[1].url == home.downloads + "/big.zip");
        QVERIFY(store.items()[2].url == home.downloads + "/small.dmg");
        QVERIFY(!store.notices().isEmpty());
        // The fixture's derived-data folder cannot be inspected, and its notice is first in the
        // list.
        QCOMPARE(store.notices().first(), QString::fromStdString(notices::couldNotInspect(home.derivedData())));
    }

    // startScan(true) still fills items, but it leaves lastResult at kNothingTouched instead of
    // replacing it with kComplete.
    void preservingScanKeepsTheResultMessage() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        store.startScan(true);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);
        QCOMPARE(store.lastResult(), kNothingTouched);
    }

    // A second request while a scan runs changes nothing; the running scan's
    // result still arrives. Starting a scan empties the approvals at once but
    // keeps the old candidates and notices until the new ones arrive.
    void scanInProgressIgnoresRequestsAndKeepsOldResults() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        const RadazarItemList before = store.items();
        const QStringList noticesBefore = store.notices();
        store.toggleSelection(before[0]);
        QCOMPARE(store.selectedCount(), 1);

        // This file is larger than the three fixture candidates. After the second scan it comes
        // first of four items, which tells the new result apart from the old one.
        writeFile(home.downloads + "/new.iso", 5000);
        // Closing the fixture's file services holds the second scan unfinished until
        // services.files->open() below. This lets the test send requests while scanning stays
        // true.
        services.files->close();
        Recorder recorder(store);
        store.startScan(false);
        QVERIFY(store.scanning());
        // Starting the scan dropped the approval on before[0], so selectedBytes falls from that
        // item's size to 0. Items and notices are left as they were.
        QVERIFY(store.selected().empty());
        QCOMPARE(store.selectedBytes(), 0);
        QCOMPARE(store.items(), before);
        QCOMPARE(store.notices(), noticesBefore);
        QCOMPARE(recorder.changes(), QStringList({"scanning", "selected"}));

        // Clearing the recorded events means the next check sees only what these extra requests
        // emit.
        recorder.events.clear();
        store.startScan(false);
        store.startScan(true);
        store.inspectMyMac();
        store.toggleSelection(before[1]);  // approvals still work
        store.moveSelectedToTrash();        // but cleaning up does not
        // Of the five calls, only the toggle of before[1] emitted anything. The repeated scans,
        // inspectMyMac and the trash move emitted no change at all.
        QCOMPARE(recorder.changes(), QStringList({"selected"}));
        QCOMPARE(store.items(), before);

        services.files->open();
        QTRY_VERIFY(idle(store));
        // The leftover "selected" from the toggle is followed by the held scan's result, in the
        // usual order.
        QCOMPARE(recorder.changes(), QStringList({"selected", "items", "notices", "scanning", "lastResult"}));
        QCOMPARE(store.items().size(), 4);
        QVERIFY(store.items()[0].url == home.downloads + "/new.iso");
        // The trash move requested during the scan was dropped, not queued: the home's Trash stays
        // empty after the scan ends.
        QVERIFY(home.trashed().empty());
    }

    // The folder test runs twice, once with the access service granting access and once refusing
    // it.
    void chosenFolderNamesItselfUntilInspectMyMac_data() {
        QTest::addColumn<bool>("granted");
        QTest::addRow("access granted") << true;
        QTest::addRow("access refused") << false;
    }
    // With access granted or refused, choosing a folder clears the filter, names the folder in
    // statusLine and scans only that folder. accessingAuthorizedFolder follows the grant.
    void chosenFolderNamesItselfUntilInspectMyMac() {
        QFETCH(bool, granted);
        Home home;
        const std::string archive = home.root + "/work/Archive";
        makeFolder(home.root + "/work");
        makeFolder(archive);
        writeFile(archive + "/old.tar", 700);
        Services services;
        services.chooser->answer = archive;
        services.access->grant = granted;
        RadazarStore store(services.forStore());
        // A filter is set first so the test can show that chooseFolderAndInspect removes it.
        store.setFilter(RadazarCategory::downloads);

        store.chooseFolderAndInspect();
        QCOMPARE(services.chooser->labels, std::vector<std::string>{"Inspect Folder"});
        QCOMPARE(services.access->calls, std::vector<std::string>{"start " + archive});
        QCOMPARE(store.accessingAuthorizedFolder(), granted);
        QCOMPARE(store.statusLine(), QString("Inspecting folder: Archive"));
        QVERIFY(store.isFolderInspection());
        QVERIFY(!store.filter());
        QVERIFY(store.scanning());
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 1);
        QVERIFY(store.items()[0].url == archive + "/old.tar");
        // The single file in the chosen folder is classed as remnants, not downloads.
        QCOMPARE(store.items()[0].category, RadazarCategory::remnants);
        QVERIFY(store.isFolderInspection());

        // inspectMyMac returns to the standard locations and releases the folder. stop is recorded
        // only in the granted case, so a refused grant leaves a single start call.
        store.inspectMyMac();
        QVERIFY(!store.isFolderInspection());
        QCOMPARE(store.statusLine(), QString("Inspecting standard Mac locations"));
        std::vector<std::string> expected{"start " + archive};
        if (granted) expected.push_back("stop " + archive);
        QCOMPARE(services.access->calls, expected);
        QVERIFY(!store.authorizedFolder());
        QVERIFY(!store.accessingAuthorizedFolder());
        QTRY_VERIFY(idle(store));
        // The standard scan finds the fixture home's three candidates again.
        QCOMPARE(store.items().size(), 3);

        // Back in the standard locations, a second inspectMyMac stops nothing.
        store.inspectMyMac();
        QCOMPARE(services.access->calls, expected);
        QTRY_VERIFY(idle(store));
    }

    // Choosing a second folder stops access to the first before starting the second, giving
    // exactly three access calls in that order.
    void choosingAnotherFolderGivesTheFirstBack() {
        Home home;
        makeFolder(home.root + "/one");
        makeFolder(home.root + "/two");
        Services services;
        RadazarStore store(services.forStore());
        services.chooser->answer = home.root + "/one";
        store.chooseFolderAndInspect();
        QTRY_VERIFY(idle(store));
        services.chooser->answer = home.root + "/two";
        store.chooseFolderAndInspect();
        QCOMPARE(services.access->calls, std::vector<std::string>({"start " + home.root + "/one",
                                                                   "stop " + home.root + "/one",
                                                                   "start " + home.root + "/two"}));
        QCOMPARE(store.statusLine(), QString("Inspecting folder: two"));
        QTRY_VERIFY(idle(store));
    }

    // The chooser opens in the home folder, or in Downloads when the ledger
    // sends the user to grant access there; never where the program started.
    void chooserStartsInTheHomeOrDownloads_data() {
        QTest::addColumn<bool>("inDownloads");
        QTest::addRow("inspect another folder") << false;
        QTest::addRow("grant folder access") << true;
    }
    void chooserStartsInTheHomeOrDownloads() {
        QFETCH(bool, inDownloads);
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        store.chooseFolderAndInspect(inDownloads ? ChooserStart::downloads : ChooserStart::home);
        QCOMPARE(services.chooser->startFolders, std::vector<std::string>{inDownloads ? home.downloads : home.home});
    }

    // No chooser answer is set here, and the store treats that as a cancel. The chooser opened
    // once, yet no property changed, no access was requested and no scan began.
    void cancelledChooserChangesNothing() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        Recorder recorder(store);
        store.chooseFolderAndInspect();
        QCOMPARE(services.chooser->labels.size(), std::size_t(1));
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(services.access->calls.empty());
        QVERIFY(!store.scanning());
    }

    // The folder chosen during a scan is remembered but not scanned.
    void folderChosenDuringScanIsRememberedOnly() {
        Home home;
        makeFolder(home.root + "/later");
        Services services;
        RadazarStore store(services.forStore());
        // The closed file services keep the standard scan running while a folder is chosen.
        services.files->close();
        store.startScan(false);
        services.chooser->answer = home.root + "/later";
        store.chooseFolderAndInspect();
        // statusLine switches to the chosen folder at once. The items that then arrive are the
        // running standard scan's three, because the chosen folder is never scanned.
        QCOMPARE(store.statusLine(), QString("Inspecting folder: later"));
        services.files->open();
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);  // the standard scan that was running
    }

    void filterLimitsVisibleItemsButNotApprovals() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        const RadazarItem cache = *itemNamed(store, "app.cache");
        const RadazarItem zip = *itemNamed(store, "big.zip");
        store.toggleSelection(cache);
        store.toggleSelection(zip);
        // An id that matches no candidate adds no approval, so the count checked below stays at 2.
        store.toggleSelectionById(home.root + "/no/such/item");  // matches no candidate

        // The downloads filter hides app.cache, leaving big.zip and small.dmg visible.
        // selectedItems, selectedBytes and selectedCount still include the hidden approval.
        store.setFilter(RadazarCategory::downloads);
        QCOMPARE(store.filterName(), QString("The Forgotten Cupboard"));
        QCOMPARE(store.visibleItems().size(), 2);
        for (const RadazarItem& item : store.visibleItems()) QCOMPARE(item.category, RadazarCategory::downloads);
        QCOMPARE(store.selectedItems(), RadazarItemList({cache, zip}));
        QCOMPARE(store.selectedBytes(), cache.bytes + zip.bytes);
        QCOMPARE(store.selectedCount(), 2);

        // A filter name with no candidates in its category yields an empty view. An empty name
        // removes the filter, so the view equals items again.
        store.setFilterName("The Development Wing");
        QVERIFY(store.visibleItems().isEmpty());
        store.setFilterName("");
        QCOMPARE(store.visibleItems(), store.items());

        // Withdrawing an approval, then clearing all.
        store.toggleSelection(cache);
        QCOMPARE(store.selectedItems(), RadazarItemList({zip}));
        store.clearSelections();
        QVERIFY(store.selected().empty());
        QCOMPARE(store.items().size(), 3);
    }

    void clearInspectionKeepsResultAndReceipt() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        // Moving one approved item to the Trash leaves a receipt and a new lastResult, which the
        // test keeps for comparison after clearing.
        store.toggleSelection(*itemNamed(store, "small.dmg"));
        store.moveSelectedToTrash();
        QTRY_VERIFY(idle(store));
        QVERIFY(store.lastReceipt());
        const QString result = store.lastResult();
        const std::int64_t requested = store.lastReceipt()->requestedCount;
        store.toggleSelection(store.items()[0]);
        store.setFilter(RadazarCategory::caches);

        Recorder recorder(store);
        store.clearInspection();
        // clearInspection emits exactly these four changes and none for lastResult or the receipt,
        // which keep their values.
        QCOMPARE(recorder.changes(), QStringList({"items", "selected", "notices", "filter"}));
        QVERIFY(store.items().isEmpty());
        QVERIFY(store.selected().empty());
        QVERIFY(store.notices().isEmpty());
        QVERIFY(!store.filter());
        QCOMPARE(store.lastResult(), result);
        QVERIFY(store.lastReceipt());
        QCOMPARE(store.lastReceipt()->requestedCount, requested);
    }

    void dismissNoticesEmptiesOnlyNotices() {
        Home home;
        Services services;
        RadazarStore store(services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        // The fixture's uninspectable folder ensures there is a notice to dismiss.
        QVERIFY(!store.notices().isEmpty());
        store.dismissNotices();
        QVERIFY(store.notices().isEmpty());
        QCOMPARE(store.items().size(), 3);
    }

    // A store destroyed while its scan runs receives nothing afterwards.
    void destroyedStoreGetsNothing() {
        Home home;
        Services services;
        auto store = std::make_unique<RadazarStore>(services.forStore());
        services.files->close();
        store->startScan(false);
        store.reset();
        services.files->open();
        // Waiting for the global pool and then processing and sending posted events drains any
        // delivery the finished scan queued after the reset.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI. This gives the event
// loop that QTRY_VERIFY and the scans' deliveries rely on.
QTEST_GUILESS_MAIN(RadazarStoreTest)
#include "tst_radazarstore.moc"
