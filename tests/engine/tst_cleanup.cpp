// The cleanup: the main-thread pre-check that stops everything, the proven
// moves with their receipt, and the rescan that keeps the result message.
#include "StoreFixture.h"

#include <sys/stat.h>

#include "Cleanup.h"
#include "PutBack.h"
#include "RadazarEngine.h"

using namespace dustwane;
using namespace storetest;

namespace {

const QString kChanged = "One or more items changed location or identity. Please inspect again before cleaning.";

void touch(const std::string& path) {
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::vector<std::string> names(const RadazarItemList& items) {
    std::vector<std::string> out;
    for (const RadazarItem& item : items) out.push_back(item.url.substr(item.url.rfind('/') + 1));
    return out;
}

}  // namespace

class CleanupTest : public QObject {
    Q_OBJECT

private slots:
    void nothingApprovedDoesNothing() {
        Home home;
        Services services;
        RadazarStore store(macosPlaces(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        Recorder recorder(store);
        store.moveSelectedToTrash();
        QVERIFY(recorder.events.isEmpty());
        QVERIFY(!store.scanning() && !store.moving());
        QCOMPARE(store.lastResult(), QString("The inspection is complete. Nothing has been removed."));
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
        RadazarStore store(macosPlaces(), services.forStore());
        store.chooseFolderAndInspect();
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);
        for (const RadazarItem& item : store.items()) store.toggleSelection(item);

        if (change == "file touched") {
            touch(archive + "/second.zip");
        } else if (change == "file replaced") {
            writeFile(archive + "/copy", 600);
            QCOMPARE(::rename((archive + "/copy").c_str(), (archive + "/second.zip").c_str()), 0);
        } else if (change == "file renamed away") {
            QCOMPARE(::rename((archive + "/second.zip").c_str(), (archive + "/moved.zip").c_str()), 0);
        } else if (change == "file became a link") {
            QCOMPARE(::rename((archive + "/second.zip").c_str(), (home.root + "/second.zip").c_str()), 0);
            QCOMPARE(::symlink((home.root + "/second.zip").c_str(), (archive + "/second.zip").c_str()), 0);
        } else if (change == "parent folder became a link") {
            QCOMPARE(::rename(archive.c_str(), (archive + ".real").c_str()), 0);
            QCOMPARE(::symlink((archive + ".real").c_str(), archive.c_str()), 0);
        } else if (change == "folder contents changed") {
            writeFile(archive + "/Project/added.c", 10);  // the folder's own time changes
        }

        Recorder recorder(store);
        store.moveSelectedToTrash();
        QCOMPARE(store.lastResult(), kChanged);
        QVERIFY(store.scanning());
        QVERIFY(!recorder.changes().contains("moving"));
        QVERIFY(!recorder.changes().contains("lastReceipt"));
        QVERIFY(store.selected().empty());
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.lastResult(), kChanged);  // the rescan keeps the message
        QVERIFY(!store.lastReceipt());
        QVERIFY(home.trashed().empty());
    }

    void receiptCountsWhatMoved_data() {
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("summary");
        QTest::addRow("all moved") << QStringList()
                                   << "3 approved item(s) moved to Trash. A job well done, if I may say so.";
        QTest::addRow("Trash refuses one")
            << QStringList{"big.zip"} << "2 of 3 items confirmed moved. Please review the remainder.";
        QTest::addRow("Trash refuses all") << QStringList{"app.cache", "big.zip", "small.dmg"}
                                           << "0 of 3 items confirmed moved. Please review the remainder.";
    }
    void receiptCountsWhatMoved() {
        QFETCH(QStringList, refused);
        QFETCH(QString, summary);
        Home home;
        Services services;
        std::set<std::string> refusedNames;
        for (const QString& name : refused) refusedNames.insert(name.toStdString());
        services.trash = std::make_shared<RefusingTrash>(refusedNames);
        RadazarStore store(macosPlaces(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.items().size(), 3);
        for (const RadazarItem& item : store.items()) store.toggleSelection(item);
        std::int64_t expectedBytes = 0;
        std::vector<std::string> expectedMoved, expectedNotConfirmed;
        QStringList expectedLines;
        for (const RadazarItem& item : store.items()) {
            const std::string name = item.url.substr(item.url.rfind('/') + 1);
            if (refusedNames.count(name)) {
                expectedNotConfirmed.push_back(name);
                expectedLines << QString::fromStdString(name + ": Permission denied");
            } else {
                expectedMoved.push_back(name);
                expectedBytes += item.bytes;
            }
        }

        Recorder recorder(store);
        store.moveSelectedToTrash();
        QVERIFY(store.moving());
        QCOMPARE(recorder.changes(), QStringList({"moving"}));
        QTRY_VERIFY(idle(store));
        QCOMPARE(recorder.changes(), QStringList({"moving", "moving", "lastReceipt", "putBackStatuses", "lastResult",
                                                  "scanning", "selected", "items", "notices", "scanning"}));

        QVERIFY(store.lastReceipt());
        const CleanupReceipt& receipt = *store.lastReceipt();
        QCOMPARE(receipt.requestedCount, 3);
        QCOMPARE(receipt.movedNames, expectedMoved);
        QCOMPARE(receipt.notConfirmedNames, expectedNotConfirmed);
        QCOMPARE(receipt.estimatedMovedBytes, expectedBytes);
        if (expectedLines.isEmpty())
            QVERIFY(!receipt.errorDescription);
        else
            QCOMPARE(QString::fromStdString(receipt.errorDescription.value_or("")), expectedLines.join('\n'));
        QCOMPARE(store.lastResult(), summary);

        // The rescan shows what remains, with no approvals.
        QVERIFY(store.selected().empty());
        std::vector<std::string> remaining = names(store.items());
        std::sort(remaining.begin(), remaining.end());
        std::sort(expectedNotConfirmed.begin(), expectedNotConfirmed.end());
        QCOMPARE(remaining, expectedNotConfirmed);
        QCOMPARE(home.trashed().size(), expectedMoved.size());
    }

    // An item that changes after the pre-check but before its own move is
    // reported, and the others still move.
    void itemChangedDuringMovesIsNotConfirmed() {
        Home home;
        Services services;
        auto trash = std::make_shared<RefusingTrash>(std::set<std::string>{});
        bool touched = false;
        trash->beforeMove = [&](const TrashRequest&) {
            if (!touched) touch(home.downloads + "/small.dmg");
            touched = true;
        };
        services.trash = trash;
        RadazarStore store(macosPlaces(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        for (const RadazarItem& item : store.items()) store.toggleSelection(item);
        store.moveSelectedToTrash();
        QTRY_VERIFY(idle(store));
        const CleanupReceipt& receipt = *store.lastReceipt();
        QCOMPARE(receipt.movedNames, std::vector<std::string>({"app.cache", "big.zip"}));
        QCOMPARE(receipt.notConfirmedNames, std::vector<std::string>{"small.dmg"});
        QCOMPARE(receipt.errorDescription,
                 std::optional<std::string>("small.dmg: File changed or path is no longer safe. Inspect again."));
        QCOMPARE(store.lastResult(), QString("2 of 3 items confirmed moved. Please review the remainder."));
        QVERIFY(exists(home.downloads + "/small.dmg"));
    }

    // "Put Back" from the ledger: one item at a time, its row tells what
    // became of it, the list is scanned again, and the result message of the
    // cleanup stays. A refused item stays in the Trash and may be tried again.
    void putBackReturnsAnItemAndRescans() {
        using State = PutBackStatus::State;
        Home home;
        Services services;
        RadazarStore store(macosPlaces(), services.forStore());
        store.startScan(false);
        QTRY_VERIFY(idle(store));
        store.toggleSelection(*itemNamed(store, "big.zip"));
        store.toggleSelection(*itemNamed(store, "small.dmg"));
        store.moveSelectedToTrash();
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.lastReceipt()->movedNames, std::vector<std::string>({"big.zip", "small.dmg"}));
        QCOMPARE(store.putBackStatuses(), PutBackStatusList(2));
        const QString summary = store.lastResult();

        writeFile(home.downloads + "/small.dmg", 7);  // its place is taken meanwhile
        Recorder recorder(store);
        store.putBack(1);
        QVERIFY(store.moving());
        store.putBack(0);  // one at a time
        QTRY_VERIFY(idle(store));
        QCOMPARE(recorder.changes(), QStringList({"moving", "moving", "putBackStatuses", "scanning", "selected",
                                                  "items", "notices", "scanning"}));
        QCOMPARE(store.putBackStatuses(), (PutBackStatusList{{},
                                                             {State::refused,
                                                              "Something else now stands where it was, so it stays in "
                                                              "the Trash."}}));
        QCOMPARE(home.trashed().size(), std::size_t(2));
        QCOMPARE(store.lastResult(), summary);

        store.putBack(0);
        QTRY_VERIFY(idle(store));
        QCOMPARE(store.putBackStatuses()[0], (PutBackStatus{State::putBack, "Put back where it was."}));
        QVERIFY(itemNamed(store, "big.zip"));  // listed again by the rescan
        struct stat st {};
        QCOMPARE(::stat((home.downloads + "/big.zip").c_str(), &st), 0);
        QCOMPARE(st.st_size, 2000);
        QCOMPARE(home.trashed(), std::vector<std::string>{"small.dmg"});

        // Once back, and out of range, nothing happens; then the place is
        // cleared and the refused one goes back too.
        recorder.events.clear();
        store.putBack(0);
        store.putBack(2);
        store.putBack(-1);
        QVERIFY(recorder.events.isEmpty());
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

    // Each reason Put Back gives has a plain sentence of its own; only a
    // refusal the system gives no other words for quotes the system.
    void putBackSentences_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        using Kind = PutBackOutcome::Kind;
        const auto row = [](const char* name, Kind kind, const QString& line) {
            QTest::addRow("%s", name) << int(kind) << line;
        };
        row("put back", Kind::putBack, "Put back where it was.");
        row("place taken", Kind::placeTaken, "Something else now stands where it was, so it stays in the Trash.");
        row("folder replaced", Kind::originReplaced,
            "The folder it came from, /tmp/x, was replaced; it stays in the Trash.");
        row("folder now a link", Kind::originLink,
            "The folder it came from, /tmp/x, is now reached through a symbolic link; it stays in the Trash.");
        row("folder gone", Kind::originMissing, "The folder it came from, /tmp/x, is gone; it stays in the Trash.");
        row("folder on another disk", Kind::originOtherDisk,
            "The folder it came from, /tmp/x, is now on another disk; it stays in the Trash.");
        row("not permitted", Kind::notPermitted,
            "You are not allowed to put it back into /tmp/x, so it stays in the Trash.");
        row("read-only", Kind::readOnly,
            "Its disk is read-only now, so it could not be put back; it stays in the Trash.");
        row("full", Kind::diskFull, "Its disk is full, so it could not be put back; it stays in the Trash.");
        row("gone from the Trash", Kind::itemGone, "It is no longer in the Trash, so there is nothing to put back.");
        row("changed in the Trash", Kind::itemChanged,
            "It changed in the Trash since it was moved, so I left everything as it is.");
        row(".trashinfo gone", Kind::recordMissing,
            "Its record in the Trash (its .trashinfo file) is gone, so I left everything as it is.");
        row(".trashinfo changed", Kind::recordChanged,
            "Its record in the Trash (its .trashinfo file) changed since it was moved, so I left everything as it "
            "is.");
        row("Trash unsafe", Kind::trashUnsafe,
            "The Trash that holds it is gone, is now a symbolic link or belongs to someone else, so I left "
            "everything as it is.");
        row("record without its folder", Kind::recordIncomplete,
            "I kept no record of the folder it came from, so I cannot prove where it belongs; it stays in the "
            "Trash.");
        row("other refusal", Kind::failed, "It could not be put back (Too many links); it stays in the Trash.");
    }
    void putBackSentences() {
        QFETCH(int, kind);
        QFETCH(QString, line);
        const PutBackStatus status =
            putBackStatusFor(PutBackOutcome{PutBackOutcome::Kind(kind), "Too many links", "/tmp/x"});
        QCOMPARE(QString::fromStdString(status.line), line);
        QCOMPARE(status.state, kind == int(PutBackOutcome::Kind::putBack) ? PutBackStatus::State::putBack
                                                                          : PutBackStatus::State::refused);
    }

    void allowedParentsAreTheInspectedFolders() {
        Home home;
        PosixFileServices files;
        QCOMPARE(allowedParentsFor(std::nullopt, macosPlaces(), files),
                 std::set<std::string>(
                     {home.home + "/Library/Developer/Xcode/DerivedData", home.caches, home.downloads, home.support}));
        QCOMPARE(allowedParentsFor(std::string("/x/y/../z/"), macosPlaces(), files), std::set<std::string>{"/x/z"});
    }

    // Outside the store: an item outside the allowed folders never reaches
    // the Trash, whatever the Trash would do.
    void movesOnlyFromAllowedFolders() {
        Home home;
        PosixFileServices files;
        const std::string elsewhere = home.root + "/elsewhere";
        makeFolder(elsewhere);
        writeFile(elsewhere + "/stray.zip", 10);
        RadazarItem stray;
        stray.id = stray.url = elsewhere + "/stray.zip";
        stray.name = "stray.zip";
        stray.identity = *inspectIdentity(stray.url, files);
        stray.bytes = 10;
        const auto allowed = allowedParentsFor(std::nullopt, macosPlaces(), files);
        QVERIFY(!preCheckPasses({stray}, allowed, files));
        FreedesktopTrash trash(fixture::dataHomeTrash());
        const TrashMoveResults results = performTrashMoves({stray}, allowed, files, trash);
        QVERIFY(results.movedNames.empty());
        QCOMPARE(results.failureLines,
                 std::vector<std::string>{"stray.zip: File changed or path is no longer safe. Inspect again."});
        QCOMPARE(results.movedBytes, 0);
        QVERIFY(exists(elsewhere + "/stray.zip"));
    }
};

QTEST_GUILESS_MAIN(CleanupTest)
#include "tst_cleanup.moc"
