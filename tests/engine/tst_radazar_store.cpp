// RadazarStore: what it publishes, in which order, and what it ignores while
// a scan runs. Scans run for real over a fixture home folder, laid out for
// each place profile.
#include "StoreFixture.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "DeveloperHome.h"
#include "HeldSearch.h"
#include "RadazarEngine.h"

using namespace dustwane;
using namespace storetest;

namespace {
// Builds an expected result line; the failure defaults to empty, so kNothingTouched and kComplete
// carry no failure.
ResultLine resultOf(ResultLine::Kind kind, background::JobFailure failure = {}) {
    ResultLine line;
    line.kind = kind;
    line.failure = std::move(failure);
    return line;
}
// The result a new store reports, and the one a preserving scan leaves unchanged.
const ResultLine kNothingTouched = resultOf(ResultLine::Kind::nothingTouched);
const ResultLine kComplete = resultOf(ResultLine::Kind::inspectionComplete);

}  // namespace

class RadazarStoreTest : public QObject {
    Q_OBJECT

private slots:
    // A global data table makes QtTest run every test function once per place profile, with the
    // fixture laid out for that profile.
    void initTestCase_data() { fixture::addProfiles(); }

    void newStoreTouchesNothing() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        QVERIFY(store.items().isEmpty());
        QVERIFY(store.selected().empty());
        QVERIFY(store.notices().empty());
        QVERIFY(!store.scanning());
        QVERIFY(!store.moving());
        QCOMPARE(store.lastResult(), kNothingTouched);
        QVERIFY(!store.filter());
        QVERIFY(!store.lastReceipt());
        QVERIFY(!store.extraFolder());
        QVERIFY(!store.isFolderInspection());
        QCOMPARE(store.selectedBytes(), 0);
        // The screens bind to these by name.
        QCOMPARE(store.property("scanning").toBool(), false);
    }

    void scanPublishesItsResultInOrder() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        // Records the names of the store's changed properties in the order they are signalled.
        Recorder recorder(store);
        // false asks the scan to replace the result line when it ends;
        // preservingScanKeepsTheResultMessage shows the true case.
        store.startScan(false);
        // Set at once, before any result.
        QVERIFY(store.scanning());
        // Both changes happen synchronously inside startScan: the busy flag is raised and the
        // approvals are emptied before any work runs.
        QCOMPARE(recorder.changes(), QStringList({"scanning", "selected"}));
        QTRY_VERIFY(idle(store));
        QCOMPARE(recorder.changes(),
                 QStringList({"scanning", "selected"}) + scanResultChanges(home) + QStringList{"lastResult"});
        QCOMPARE(store.lastResult(), kComplete);

        // Largest first, as the scan found them.
        QCOMPARE(store.items().size(), 3);
        QVERIFY(store.items()[0].url == home.caches + "/app.cache");
        QVERIFY(store.items()[1].url == home.downloads + "/big.zip");
        QVERIFY(store.items()[2].url == home.downloads + "/small.dmg");
        QVERIFY(!store.notices().empty());
        // The fixture's missing place gives the first notice, which says it could not be
        // inspected.
        QCOMPARE(store.notices().front(), notices::couldNotInspect(home.missing, true));
    }

    // The scan's walks read on the threads the services name; with two, a
    // slow disk gives the helper its share.
    void scanReadsOnTheThreadsItIsGiven_data() {
        QTest::addColumn<int>("threads");
        QTest::addRow("one") << 1;
        QTest::addRow("two") << 2;
    }
    void scanReadsOnTheThreadsItIsGiven() {
        QFETCH(int, threads);
        Home home;
        // Twenty-four subfolders, each listed after a 1 ms delay, give the walk enough slow
        // listings for a second thread to take some.
        for (int i = 0; i < 24; ++i) {
            const std::string folder = home.caches + "/app.cache/folder" + std::to_string(i);
            makeFolder(folder);
            writeFile(folder + "/f", 10);
        }
        Services services;
        services.files->steps.listingDelay = std::chrono::milliseconds(1);
        RadazarServices forStore = services.forStore();
        forStore.diskThreads = threads;
        RadazarStore store(home.places(), forStore);
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        // The subfolders sit inside app.cache, so the scan still reports the same three
        // candidates.
        QCOMPARE(store.items().size(), 3);
        // Exactly as many distinct threads did listings as diskThreads named, no more and no
        // fewer.
        QCOMPARE(services.files->steps.listingThreads(), std::size_t(threads));
    }

    void preservingScanKeepsTheResultMessage() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(true);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);
        // The preserving scan publishes its candidates but leaves the result line as a new store
        // has it.
        QCOMPARE(store.lastResult(), kNothingTouched);
    }

    // A second request while a scan runs changes nothing; the running scan's
    // result still arrives. Starting a scan empties the approvals at once but
    // keeps the old candidates and notices until the new ones arrive.
    void scanInProgressIgnoresRequestsAndKeepsOldResults() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        const RadazarItemList before = store.items();
        const NoticeList noticesBefore = store.notices();
        store.toggleSelection(before[0]);
        QCOMPARE(store.selectedCount(), 1);

        writeFile(home.downloads + "/new.iso", 50000);
        // Holds every listing until open(), so the second scan stays running while the requests
        // below arrive.
        services.files->close();
        Recorder recorder(store);
        store.startScan(false);
        QVERIFY(store.scanning());
        QVERIFY(store.selected().empty());
        QCOMPARE(store.selectedBytes(), 0);
        QCOMPARE(store.items(), before);
        QCOMPARE(store.notices(), noticesBefore);
        // Only the busy flag and the emptied approvals are signalled; items and notices stay as
        // they were.
        QCOMPARE(recorder.changes(), QStringList({"scanning", "selected"}));

        recorder.events.clear();
        store.startScan(false);
        store.startScan(true);
        store.inspectMyMac();
        store.toggleSelection(before[1]);  // approvals still work
        store.moveSelectedToTrash();       // but cleaning up does not
        // Of all five requests, only the approval change is signalled: the repeated scans,
        // inspectMyMac and the cleanup are ignored.
        QCOMPARE(recorder.changes(), QStringList({"selected"}));
        QCOMPARE(store.items(), before);

        services.files->open();
        QTRY_VERIFY(idle(store));
        // After the held scan ends, its results are published; new.iso at 50000 bytes comes first
        // as the largest candidate.
        QCOMPARE(recorder.changes(), QStringList{"selected"} + scanResultChanges(home) + QStringList{"lastResult"});
        QCOMPARE(store.items().size(), 4);
        QVERIFY(store.items()[0].url == home.downloads + "/new.iso");
        // The cleanup requested during the scan was dropped, not queued.
        QVERIFY(home.trashed().empty());
    }

    void chosenFolderNamesItselfUntilInspectMyMac_data() {
        QTest::addColumn<bool>("granted");
        QTest::addRow("access granted") << true;
        QTest::addRow("access refused") << false;
    }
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
        RadazarStore store(home.places(), services.forStore());
        // Set beforehand to show that choosing a folder clears the filter.
        store.setFilter(RadazarCategory::downloads);

        store.chooseFolderAndInspect();
        QCOMPARE(services.chooser->labels, std::vector<std::string>{"Inspect Folder"});
        // Access is started on the chosen folder whether or not the grant succeeds.
        QCOMPARE(services.access->calls, std::vector<std::string>{"start " + archive});
        QCOMPARE(store.extraFolder(), std::optional<std::string>(archive));
        QVERIFY(store.isFolderInspection());
        QVERIFY(!store.filter());
        QVERIFY(store.scanning());
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 1);
        QVERIFY(store.items()[0].url == archive + "/old.tar");
        // Files in a chosen folder are reported in the remnants category.
        QCOMPARE(store.items()[0].category, RadazarCategory::remnants);
        QVERIFY(store.isFolderInspection());

        // Returns to the standard places: the folder is forgotten at once and a standard scan
        // starts.
        store.inspectMyMac();
        QVERIFY(!store.isFolderInspection());
        QVERIFY(!store.extraFolder());
        std::vector<std::string> expected{"start " + archive};
        // Access is stopped only when it was granted, so a refused grant is never stopped.
        if (granted) expected.push_back("stop " + archive);
        QCOMPARE(services.access->calls, expected);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);

        // Back in the standard locations, a second inspectMyMac stops nothing.
        store.inspectMyMac();
        QCOMPARE(services.access->calls, expected);
        QTRY_VERIFY(idle(store));
    }

    // The hand-over from the deep map: the chosen-folder scan of a folder
    // named without the chooser, its too-broad rule applied as always.
    void inspectFolderScansItUnderTheTooBroadRule_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("refused");
        QTest::addRow("a folder of the home") << "/work/Archive" << 1 << false;
        // The home folder itself and a system folder are refused, leave no candidates and raise a
        // tooBroad notice, while a folder inside the home is scanned.
        QTest::addRow("the home folder") << "" << 0 << true;
        QTest::addRow("a system folder") << "system" << 0 << true;
    }
    void inspectFolderScansItUnderTheTooBroadRule() {
        QFETCH(QString, folder);
        QFETCH(int, items);
        QFETCH(bool, refused);
        Home home;
        makeFolder(home.home + "/work/Archive");
        writeFile(home.home + "/work/Archive/old.tar", 700);
        Services services;
        RadazarStore store(home.places(), services.forStore());
        // The system folder differs by profile.
        const std::string systemFolder = home.profile == fixture::Profile::macos ? "/System" : "/usr";
        const std::string path = folder == "system" ? systemFolder : home.home + folder.toStdString();
        store.inspectFolder(path);
        QVERIFY(services.chooser->labels.empty());
        // The folder is recorded even when it is then refused as too broad.
        QCOMPARE(store.extraFolder(), std::optional<std::string>(path));
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), items);
        QCOMPARE(std::any_of(store.notices().begin(), store.notices().end(),
                             [](const Notice& notice) { return notice.kind == Notice::Kind::tooBroad; }),
                 refused);
    }

    void choosingAnotherFolderGivesTheFirstBack() {
        Home home;
        makeFolder(home.root + "/one");
        makeFolder(home.root + "/two");
        Services services;
        RadazarStore store(home.places(), services.forStore());
        services.chooser->answer = home.root + "/one";
        store.chooseFolderAndInspect();
        QTRY_VERIFY(idle(store));
        services.chooser->answer = home.root + "/two";
        store.chooseFolderAndInspect();
        // Access to the first folder is stopped before access to the second is started.
        QCOMPARE(services.access->calls,
                 std::vector<std::string>(
                     {"start " + home.root + "/one", "stop " + home.root + "/one", "start " + home.root + "/two"}));
        QCOMPARE(store.extraFolder(), std::optional<std::string>(home.root + "/two"));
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
        RadazarStore store(home.places(), services.forStore());
        store.chooseFolderAndInspect(inDownloads ? ChooserStart::downloads : ChooserStart::home);
        // The chooser is opened once, in the folder that matches the requested start.
        QCOMPARE(services.chooser->startFolders, std::vector<std::string>{inDownloads ? home.downloads : home.home});
    }

    void cancelledChooserChangesNothing() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        Recorder recorder(store);
        // No answer is set, so the chooser is cancelled; nothing is signalled, access is never
        // started and no scan begins.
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
        RadazarStore store(home.places(), services.forStore());
        // Holds the standard scan so the folder is chosen while it runs.
        services.files->close();
        store.startScan(false);
        services.chooser->answer = home.root + "/later";
        store.chooseFolderAndInspect();
        // The choice is recorded, but no access call or scan follows while the scan is busy.
        QCOMPARE(store.extraFolder(), std::optional<std::string>(home.root + "/later"));
        services.files->open();
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);  // the standard scan that was running
    }

    void filterLimitsVisibleItemsButNotApprovals() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        const RadazarItem cache = *itemNamed(store, "app.cache");
        const RadazarItem zip = *itemNamed(store, "big.zip");
        store.toggleSelection(cache);
        store.toggleSelection(zip);
        RadazarItem stray;
        // Matches no candidate, so it must be left out of every selected count and total below.
        stray.id = stray.url = home.root + "/no/such/item";
        store.toggleSelection(stray);  // matches no candidate

        store.setFilter(RadazarCategory::downloads);
        QCOMPARE(store.filter(), OptionalCategory(RadazarCategory::downloads));
        const auto visible = [&store] { return visibleItems(store.items(), store.filter()); };
        QCOMPARE(visible().size(), 2);
        for (const RadazarItem& item : visible()) QCOMPARE(item.category, RadazarCategory::downloads);
        // The stray approval drops out, and the downloads filter does not hide the approved cache
        // item.
        QCOMPARE(store.selectedItems(), RadazarItemList({cache, zip}));
        QCOMPARE(store.selectedBytes(), cache.bytes + zip.bytes);
        QCOMPARE(store.selectedCount(), 2);

        store.setFilter(RadazarCategory::xcode);
        QVERIFY(visible().isEmpty());
        // No filter shows every candidate.
        store.setFilter(std::nullopt);
        QCOMPARE(visible(), store.items());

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
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        store.toggleSelection(*itemNamed(store, "small.dmg"));
        // Moving one approved item produces a receipt and a result line that clearInspection must
        // keep.
        store.moveSelectedToTrash();
        QTRY_VERIFY(idle(store));
        QVERIFY(store.lastReceipt());
        const ResultLine result = store.lastResult();
        const std::int64_t requested = store.lastReceipt()->requestedCount;
        store.toggleSelection(store.items()[0]);
        store.setFilter(RadazarCategory::caches);

        Recorder recorder(store);
        store.clearInspection();
        // Four properties change, in this order; lastResult and lastReceipt are not signalled.
        QCOMPARE(recorder.changes(), QStringList({"items", "selected", "notices", "filter"}));
        QVERIFY(store.items().isEmpty());
        QVERIFY(store.selected().empty());
        QVERIFY(store.notices().empty());
        QVERIFY(!store.filter());
        QCOMPARE(store.lastResult(), result);
        QVERIFY(store.lastReceipt());
        QCOMPARE(store.lastReceipt()->requestedCount, requested);
    }

    void dismissNoticesEmptiesOnlyNotices() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        QVERIFY(!store.notices().empty());
        store.dismissNotices();
        QVERIFY(store.notices().empty());
        QCOMPARE(store.items().size(), 3);
    }

    // Work that fails on its worker ends the program no more than a refused
    // item would: the store leaves its busy state, says what failed, and
    // nothing is moved.
    void failingWorkEndsCleanly_data() {
        QTest::addColumn<bool>("cleanup");
        QTest::addColumn<bool>("standardException");
        // A standard exception carries its message in an error failure; anything else yields an
        // unknown failure with no text.
        QTest::addColumn<background::JobFailure>("failure");
        for (const bool cleanup : {false, true}) {
            const char* work = cleanup ? "cleanup" : "scan";
            QTest::addRow("%s throws a standard exception", work)
                << cleanup << true << background::JobFailure{background::JobFailure::Kind::error, "the disk went away"};
            QTest::addRow("%s throws something else", work)
                << cleanup << false << background::JobFailure{background::JobFailure::Kind::unknown, {}};
        }
    }
    void failingWorkEndsCleanly() {
        QFETCH(bool, cleanup);
        QFETCH(bool, standardException);
        QFETCH(background::JobFailure, failure);
        Home home;
        Services services;
        // Refuses no item, so only the beforeMove hook makes the cleanup fail.
        auto trash = std::make_shared<RefusingTrash>(std::set<std::string>{});
        services.trash = trash;
        // The runtime_error message matches the text of the expected error failure.
        const auto fail = [standardException] {
            if (standardException) throw std::runtime_error("the disk went away");
            throw 42;
        };
        RadazarStore store(home.places(), services.forStore());
        if (!cleanup) {
            Notice notice{.kind = Notice::Kind::scanFailed};
            notice.failure = failure;
            store.startScan(false);
            QTRY_VERIFY(idle(store));
            QCOMPARE(store.items().size(), 3);
            // From now on every listing throws on the worker thread.
            services.files->beforeList = fail;
            store.startScan(true);  // a result kept, as after a cleanup
            QTRY_VERIFY(idle(store));
            // A failed preserving scan empties the candidates and leaves only the scanFailed
            // notice, yet keeps the earlier result line.
            QVERIFY(store.items().isEmpty());
            QCOMPARE(store.notices(), NoticeList{notice});
            QCOMPARE(store.lastResult(), kComplete);
            store.startScan(false);  // where it would say it is complete
            QTRY_VERIFY(idle(store));
            QCOMPARE(store.notices(), NoticeList{notice});
            // A non-preserving scan puts the failure into the result line instead of reporting
            // complete.
            QCOMPARE(store.lastResult(), resultOf(ResultLine::Kind::scanFailed, failure));
            return;
        }
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        store.toggleSelection(*itemNamed(store, "big.zip"));
        // The trash throws before moving anything.
        trash->beforeMove = [fail](const TrashRequest&) { fail(); };
        store.moveSelectedToTrash();
        QTRY_VERIFY(!store.moving());
        QCOMPARE(store.lastResult(), resultOf(ResultLine::Kind::cleanupFailed, failure));
        // A failed cleanup leaves no receipt and its failure in the result line.
        QVERIFY(!store.lastReceipt());
        QTRY_VERIFY(idle(store));
        QVERIFY(exists(home.downloads + "/big.zip"));
        QVERIFY(home.trashed().empty());
        QVERIFY(itemNamed(store, "big.zip"));
        // The file stays on disk and stays a candidate, while the approvals are emptied.
        QVERIFY(store.selected().empty());
    }

    // On the Linux profile the places' candidates are published first, and
    // the build products when the search is done. In between they can be
    // approved, but nothing is moved, put back or scanned again; the
    // approvals stand for the whole result, and a product is then moved out
    // of the folder it was found in.
    void buildProductsArePublishedAfterThePlaces() {
        if (fixture::currentProfile() != fixture::Profile::linuxDesktop)
            QSKIP("Only the Linux places search for build products.");
        fixture::DeveloperHome home;
        // A project marker with a node_modules folder next to it, the build product the search
        // should find.
        home.file("code/shop/package.json", 100);
        home.file("code/shop/node_modules/a/index.js", 5000);
        Services services;
        // Holds the build-product search at files->gate until it is opened.
        auto files = std::make_shared<fixture::SearchHeldFiles>(home.real());
        RadazarServices forStore = services.forStore();
        forStore.files = files;
        RadazarStore store(linuxPlaces({}), forStore);
        Recorder recorder(store);
        store.startScan(false);
        QTRY_VERIFY(store.searchingProducts());
        QVERIFY(store.scanning());
        // The places' thirteen candidates are published while the search still runs, without the
        // product.
        QCOMPARE(store.items().size(), 13);
        QVERIFY(!itemNamed(store, "node_modules"));
        store.toggleSelection(*itemNamed(store, "disc.iso"));
        // The cleanup, the scan and inspectMyMac below are ignored while the search runs; only the
        // approval is signalled.
        store.moveSelectedToTrash();
        store.startScan(false);
        store.inspectMyMac();
        QVERIFY(!store.moving());
        QCOMPARE(recorder.changes(),
                 QStringList({"scanning", "selected", "items", "notices", "searchingProducts", "selected"}));

        recorder.events.clear();
        files->gate.open();
        QTRY_VERIFY(idle(store));
        // The second publication adds the product, and the busy flag drops only after
        // searchingProducts.
        QCOMPARE(recorder.changes(), QStringList({"items", "notices", "searchingProducts", "scanning", "lastResult"}));
        QCOMPARE(store.items().size(), 14);
        const RadazarItem* product = itemNamed(store, "node_modules");
        QVERIFY(product);
        // The product is named with the folder it was found in, written relative to the home.
        QCOMPARE(product->name, ItemName("node_modules", "~/code/shop"));
        // The approval given between the two publications survives the second one.
        QCOMPARE(store.selectedCount(), 1);
        QVERIFY(home.trashed().empty());

        store.toggleSelection(*product);
        store.moveSelectedToTrash();
        QTRY_VERIFY(store.lastReceipt() && idle(store));
        QCOMPARE(store.lastReceipt()->movedNames.size(), std::size_t(2));
        std::vector<std::string> trashed = home.trashed();
        // Sorted because the order in which the two items reach the trash is not fixed.
        std::sort(trashed.begin(), trashed.end());
        QCOMPARE(trashed, (std::vector<std::string>{"disc.iso", "node_modules"}));
    }

    // A store destroyed while its scan runs receives nothing afterwards, not
    // even a store made in its place at the same address.
    void destroyedStoreGetsNothing() {
        Home home;
        Services services;
        {  // how many listings one whole scan of this home takes
            // A probe store measures how many listings one full scan of this home needs; the count
            // is shared by every store made from the same services.
            RadazarStore probe(home.places(), services.forStore());
            probe.startScan(false);
            QTRY_VERIFY(idle(probe));
        }
        const int oneScan = services.files->listings();
        // Raw storage reused by placement new, so the second store lies at exactly the first one's
        // address.
        alignas(RadazarStore) unsigned char place[sizeof(RadazarStore)];
        auto* first = new (place) RadazarStore(home.places(), services.forStore());
        services.files->close();
        first->startScan(false);
        // Destroyed while its held scan is still waiting on the listings.
        first->~RadazarStore();

        auto* second = new (place) RadazarStore(home.places(), services.forStore());
        Recorder changes(*second);
        services.files->open();
        // The listings double, so the first store's scan ran on to its end after the store was
        // gone.
        QTRY_COMPARE(services.files->listings(), 2 * oneScan);  // the first store's scan ran to its end
        // Waits for the pool, then delivers posted events, so anything the dead store's scan sent
        // back would have arrived before the checks.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(changes.events.isEmpty());
        QVERIFY(second->items().isEmpty());
        QVERIFY(!second->scanning());
        QCOMPARE(second->lastResult(), kNothingTouched);
        second->~RadazarStore();
    }
};

// A core application without a GUI gives the event loop that QTRY waits and the delivered results
// need.
QTEST_GUILESS_MAIN(RadazarStoreTest)
#include "tst_radazar_store.moc"
