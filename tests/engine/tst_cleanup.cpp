// The cleanup: the main-thread pre-check that stops everything, the proven
// moves with their receipt, and the rescan that keeps the result message; on
// both place profiles.
#include "StoreFixture.h"

#include <sys/stat.h>

#include "Cleanup.h"
#include "PutBack.h"
#include "RadazarEngine.h"

using namespace dustwane;
using namespace storetest;

namespace {

// Builds the expected result line; counts default to zero and allMoved to false, so the tests can
// compare lastResult by value.
ResultLine resultOf(ResultLine::Kind kind, std::int64_t moved = 0, std::int64_t requested = 0, bool allMoved = false) {
    ResultLine line;
    line.kind = kind;
    line.moved = moved;
    line.requested = requested;
    line.allMoved = allMoved;
    return line;
}
// The result a cleanup ends with when its pre-check finds a changed item: it has no counts,
// because nothing was moved.
const ResultLine kChanged = resultOf(ResultLine::Kind::changedBeforeCleanup);

// Sets only the modification time, to 1,000,000 seconds after the epoch, and leaves the access
// time alone. With AT_SYMLINK_NOFOLLOW a link's own time changes, not its target's. The size and
// name stay the same, so only the time tells the item apart.
void touch(const std::string& path) {
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Last path component of each item's url. A url with no '/' gives npos + 1 == 0, so the whole url
// is kept.
std::vector<std::string> names(const RadazarItemList& items) {
    std::vector<std::string> out;
    for (const RadazarItem& item : items) out.push_back(item.url.substr(item.url.rfind('/') + 1));
    return out;
}

}  // namespace

class CleanupTest : public QObject {
    Q_OBJECT

private slots:
    // Global data: every slot below runs once for each place profile row added here.
    void initTestCase_data() { fixture::addProfiles(); }

    // With nothing approved, moveSelectedToTrash emits no change at all, starts neither a scan nor
    // a move, and keeps the inspection's result.
    void nothingApprovedDoesNothing() {
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        // Made after the scan, so it records only what the cleanup call changes.
        Recorder recorder(store);
        store.moveSelectedToTrash();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(!store.scanning() && !store.moving());
        QCOMPARE(store.lastResult(), resultOf(ResultLine::Kind::inspectionComplete));
        QVERIFY(home.trashed().empty());
    }

    // Any approved item that is no longer the inspected one stops the whole
    // cleanup before anything moves.
    void preCheckStopsEverything_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"file touched", "file replaced", "file renamed away", "file became a link",
                                   "parent folder became a link", "folder contents changed"})
            QTest::addRow("%s", change) << QString::fromLatin1(change);
    }
    // Approves all three candidates of a chosen folder, changes one of them as the row says, then
    // expects the pre-check to refuse the whole cleanup.
    void preCheckStopsEverything() {
        QFETCH(QString, change);
        Home home;
        const std::string archive = home.root + "/Archive";
        makeFolder(archive);
        makeFolder(archive + "/Project");
        writeFile(archive + "/Project/main.c", 900);
        writeFile(archive + "/first.zip", 800);
        writeFile(archive + "/second.zip", 600);
        Services services;
        services.chooser->answer = archive;
        RadazarStore store(home.places(), services.forStore());
        store.chooseFolderAndInspect();
        QTRY_VERIFY(idle(store));
        // The Project folder and the two zip files.
        QCOMPARE(store.items().size(), 3);
        for (const RadazarItem& item : store.items()) store.toggleSelection(item);

        if (change == "file touched") {
            touch(archive + "/second.zip");
        } else if (change == "file replaced") {
            // Same name and same 600 bytes, but a different file renamed over it, so the name and
            // size alone would not catch it.
            writeFile(archive + "/copy", 600);
            QCOMPARE(::rename((archive + "/copy").c_str(), (archive + "/second.zip").c_str()), 0);
        } else if (change == "file renamed away") {
            QCOMPARE(::rename((archive + "/second.zip").c_str(), (archive + "/moved.zip").c_str()), 0);
        } else if (change == "file became a link") {
            // The real file moves up to the home root, and a link to it takes its old name.
            QCOMPARE(::rename((archive + "/second.zip").c_str(), (home.root + "/second.zip").c_str()), 0);
            QCOMPARE(::symlink((home.root + "/second.zip").c_str(), (archive + "/second.zip").c_str()), 0);
        } else if (change == "parent folder became a link") {
            // The whole folder moves aside and a link takes its name, so the items' paths still
            // resolve, but through a link.
            QCOMPARE(::rename(archive.c_str(), (archive + ".real").c_str()), 0);
            QCOMPARE(::symlink((archive + ".real").c_str(), archive.c_str()), 0);
        } else if (change == "folder contents changed") {
            writeFile(archive + "/Project/added.c", 10);  // the folder's own time changes
        }

        Recorder recorder(store);
        // The pre-check runs inside this call: the result is set and the rescan started before it
        // returns, and no move begins.
        store.moveSelectedToTrash();
        QCOMPARE(store.lastResult(), kChanged);
        QVERIFY(store.scanning());
        QVERIFY(!recorder.changes().contains("moving"));
        QVERIFY(!recorder.changes().contains("lastReceipt"));
        // The refusal also drops every approval.
        QVERIFY(store.selected().empty());
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.lastResult(), kChanged);  // the rescan keeps the message
        QVERIFY(!store.lastReceipt());
        QVERIFY(home.trashed().empty());
    }

    void receiptCountsWhatMoved_data() {
        QTest::addColumn<QStringList>("refused");
        QTest::addRow("all moved") << QStringList();
        QTest::addRow("Trash refuses one") << QStringList{"big.zip"};
        QTest::addRow("Trash refuses all") << QStringList{"app.cache", "big.zip", "small.dmg"};
    }
    // RefusingTrash refuses the listed names with "Permission denied", so this checks that the
    // receipt counts only confirmed moves.
    void receiptCountsWhatMoved() {
        QFETCH(QStringList, refused);
        Home home;
        Services services;
        std::set<std::string> refusedNames;
        for (const QString& name : refused) refusedNames.insert(name.toStdString());
        services.trash = std::make_shared<RefusingTrash>(refusedNames);
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);
        for (const RadazarItem& item : store.items()) store.toggleSelection(item);
        // Expectations are built in item order: refused names become unconfirmed with a
        // systemError failure; every other name adds its bytes to the estimate.
        std::int64_t expectedBytes = 0;
        std::vector<ItemName> expectedMoved, expectedNotConfirmed;
        std::vector<CleanupFailure> expectedFailures;
        for (const RadazarItem& item : store.items()) {
            const std::string name = item.url.substr(item.url.rfind('/') + 1);
            if (refusedNames.count(name)) {
                expectedNotConfirmed.push_back(name);
                expectedFailures.push_back(
                    {.name = name, .refusal = TrashRefusal::systemError, .description = "Permission denied"});
            } else {
                expectedMoved.push_back(name);
                expectedBytes += item.bytes;
            }
        }

        Recorder recorder(store);
        store.moveSelectedToTrash();
        // The moves run off the main thread: the call returns with moving set and "moving" as the
        // only change so far.
        QVERIFY(store.moving());
        QCOMPARE(recorder.changes(), QStringList({"moving"}));
        QTRY_VERIFY(idle(store));
        // Order of notifications: moving on and off, then receipt, put-back statuses and result,
        // then the rescan's scanning and selected, followed by the scan's own changes.
        QCOMPARE(recorder.changes(), QStringList({"moving", "moving", "lastReceipt", "putBackStatuses", "lastResult",
                                                  "scanning", "selected"}) +
                                         scanResultChanges(home));

        QVERIFY(store.lastReceipt());
        const CleanupReceipt& receipt = *store.lastReceipt();
        // requestedCount is the number approved, so it stays 3 even when the Trash refuses every
        // item.
        QCOMPARE(receipt.requestedCount, 3);
        QCOMPARE(receipt.movedNames, expectedMoved);
        QCOMPARE(receipt.notConfirmedNames, expectedNotConfirmed);
        QCOMPARE(receipt.estimatedMovedBytes, expectedBytes);
        QCOMPARE(receipt.failures, expectedFailures);
        // For "Trash refuses one": moved 2 of 3 and allMoved false. allMoved is true only when
        // nothing was refused.
        QCOMPARE(store.lastResult(),
                 resultOf(ResultLine::Kind::cleanupDone, std::int64_t(expectedMoved.size()), 3, refused.isEmpty()));

        // The rescan shows what remains, with no approvals.
        QVERIFY(store.selected().empty());
        // After the rescan the list holds exactly the refused names.
        const std::vector<std::string> remaining = names(store.items());
        QCOMPARE(std::set<std::string>(remaining.begin(), remaining.end()), refusedNames);
        QCOMPARE(home.trashed().size(), expectedMoved.size());
    }

    // An item that changes after the pre-check but before its own move is
    // reported, and the others still move.
    void itemChangedDuringMovesIsNotConfirmed() {
        // The beforeMove hook touches small.dmg before the first move, that is after the pre-check
        // has passed. small.dmg is checked again just before its own move, so the change is caught
        // there and reported as changed, not as a Trash refusal.
        Home home;
        Services services;
        auto trash = std::make_shared<RefusingTrash>(std::set<std::string>{});
        bool touched = false;
        trash->beforeMove = [&](const TrashRequest&) {
            if (!touched) touch(home.downloads + "/small.dmg");
            touched = true;
        };
        services.trash = trash;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        for (const RadazarItem& item : store.items()) store.toggleSelection(item);
        store.moveSelectedToTrash();
        QTRY_VERIFY(idle(store));
        const CleanupReceipt& receipt = *store.lastReceipt();
        QCOMPARE(receipt.movedNames, std::vector<ItemName>({"app.cache", "big.zip"}));
        QCOMPARE(receipt.notConfirmedNames, std::vector<ItemName>{"small.dmg"});
        QCOMPARE(receipt.failures, (std::vector<CleanupFailure>{CleanupFailure{.name = "small.dmg", .changed = true}}));
        QCOMPARE(store.lastResult(), resultOf(ResultLine::Kind::cleanupDone, 2, 3));
        // The changed item stays where it was.
        QVERIFY(exists(home.downloads + "/small.dmg"));
    }

    // "Put Back" from the ledger: one item at a time, its row tells what
    // became of it, the list is scanned again, and the result message of the
    // cleanup stays. A refused item stays in the Trash and may be tried again.
    void putBackReturnsAnItemAndRescans() {
        using State = PutBackStatus::State;
        Home home;
        Services services;
        RadazarStore store(home.places(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        store.toggleSelection(*itemNamed(store, "big.zip"));
        store.toggleSelection(*itemNamed(store, "small.dmg"));
        store.moveSelectedToTrash();
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.lastReceipt()->movedNames, std::vector<ItemName>({"big.zip", "small.dmg"}));
        // One default status for each moved name; putBack indexes into this list.
        QCOMPARE(store.putBackStatuses(), PutBackStatusList(2));
        const ResultLine summary = store.lastResult();

        // A new file now has small.dmg's old path, so putting small.dmg back would overwrite it
        // and must be refused as placeTaken.
        writeFile(home.downloads + "/small.dmg", 7);  // its place is taken meanwhile
        Recorder recorder(store);
        store.putBack(1);
        QVERIFY(store.moving());
        // Ignored while the first put back is still moving, so status 0 stays default below.
        store.putBack(0);  // one at a time
        QTRY_VERIFY(idle(store));
        // A put back changes no result and no receipt: only moving, the statuses and the rescan.
        QCOMPARE(recorder.changes(), QStringList({"moving", "moving", "putBackStatuses", "scanning", "selected"}) +
                                         scanResultChanges(home));
        QCOMPARE(store.putBackStatuses()[0], PutBackStatus{});
        QCOMPARE(store.putBackStatuses()[1].state, State::refused);
        QCOMPARE(store.putBackStatuses()[1].outcome.kind, PutBackOutcome::Kind::placeTaken);
        QCOMPARE(home.trashed().size(), std::size_t(2));
        // The cleanup's summary survives the put back and its rescan.
        QCOMPARE(store.lastResult(), summary);

        store.putBack(0);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.putBackStatuses()[0].state, State::putBack);
        QCOMPARE(store.putBackStatuses()[0].outcome.kind, PutBackOutcome::Kind::putBack);
        QVERIFY(itemNamed(store, "big.zip"));  // listed again by the rescan
        struct stat st {};
        QCOMPARE(::stat((home.downloads + "/big.zip").c_str(), &st), 0);
        // big.zip returns with its full 20000 bytes.
        QCOMPARE(st.st_size, 20000);
        QCOMPARE(home.trashed(), std::vector<std::string>{"small.dmg"});

        // Once back, and out of range, nothing happens; then the place is
        // cleared and the refused one goes back too.
        recorder.events.clear();
        // An index already put back, and the indices 2 and -1 outside the two statuses, all do
        // nothing and emit no change.
        store.putBack(0);
        store.putBack(2);
        store.putBack(-1);
        QVERIFY(recorder.events.isEmpty());
        // Removing the file that took its place lets the refused item be tried again.
        QCOMPARE(::unlink((home.downloads + "/small.dmg").c_str()), 0);
        store.putBack(1);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.putBackStatuses()[1].state, State::putBack);
        QVERIFY(home.trashed().empty());

        // A new inspection drops the receipt, and with it what can be put back.
        store.inspectMyMac();
        QVERIFY(store.putBackStatuses().empty());
        QTRY_VERIFY(idle(store));
    }

    // Only an item back where it was counts as put back; every other
    // outcome leaves it refused, with the outcome kept for its sentence.
    void putBackStates() {
        for (const PutBackOutcome::Kind kind : allPutBackKinds) {
            // Every kind is given the same detail text and path, so only the kind can decide the
            // state.
            const PutBackOutcome outcome{kind, "Too many links", "/tmp/x"};
            const PutBackStatus status = putBackStatusFor(outcome);
            QCOMPARE(status.outcome, outcome);
            QCOMPARE(status.state, kind == PutBackOutcome::Kind::putBack ? PutBackStatus::State::putBack
                                                                         : PutBackStatus::State::refused);
        }
    }

    void allowedParentsAreTheInspectedFolders() {
        Home home;
        PosixFileServices files;
        QCOMPARE(allowedParentsFor(std::nullopt, home.places(), files), home.inspectedFolders);
        // A chosen folder is the only allowed parent, standardized: "/x/y/../z/" loses "y/.." and
        // the trailing slash to give "/x/z". The path need not exist.
        QCOMPARE(allowedParentsFor(std::string("/x/y/../z/"), home.places(), files), std::set<std::string>{"/x/z"});
    }

    // Outside the store: an item outside the allowed folders never reaches
    // the Trash, whatever the Trash would do.
    void movesOnlyFromAllowedFolders() {
        // Calls the cleanup functions directly, with a real freedesktop Trash, so no store
        // filtering is involved.
        Home home;
        PosixFileServices files;
        const std::string elsewhere = home.root + "/elsewhere";
        makeFolder(elsewhere);
        writeFile(elsewhere + "/stray.zip", 10);
        RadazarItem stray;
        stray.id = stray.url = elsewhere + "/stray.zip";
        stray.name = "stray.zip";
        // Its identity is read now, so the item is unchanged and only its folder can make it fail.
        stray.identity = *inspectIdentity(stray.url, files);
        stray.bytes = 10;
        const auto allowed = allowedParentsFor(std::nullopt, home.places(), files);
        QVERIFY(!preCheckPasses({stray}, allowed, files));
        FreedesktopTrash trash(fixture::dataHomeTrash());
        const TrashMoveResults results = performTrashMoves({stray}, allowed, files, trash);
        QVERIFY(results.movedNames.empty());
        // The free functions report an item from outside the allowed folders as changed, and count
        // no bytes for it.
        QCOMPARE(results.failures, (std::vector<CleanupFailure>{CleanupFailure{.name = "stray.zip", .changed = true}}));
        QCOMPARE(results.movedBytes, 0);
        QVERIFY(exists(elsewhere + "/stray.zip"));
    }
};

QTEST_GUILESS_MAIN(CleanupTest)
#include "tst_cleanup.moc"
