// Put Back returns an item only into the very folder it left. A folder
// renamed away with another made at its path (by the user or by someone
// else), a link put there, the folder removed or moved to another disk: each
// leaves the item in the Trash, and the ledger says so in a sentence of its
// own, as it does for the system's refusals. The test runs in a private
// mount namespace, where small tmpfs volumes stand in for other disks.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "FreedesktopTrash.h"
#include "Paths.h"
#include "TrashTestSupport.h"

using namespace dustwane;
using namespace trashtest;

namespace {

constexpr uid_t kNobody = 65534;

// Why the namespace could not be entered; empty when it was.
std::string namespaceUnavailable;

}  // namespace

class TrashPutBackTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    TestMounts mounts_{namespaceUnavailable};
    int counter_ = 0;

    std::string rootPath() const { return root_.path().toStdString(); }

    // One case's folders: its own home Trash, and the folder the item
    // leaves, on a tmpfs volume of its own when asked.
    struct Case {
        std::string base, trash, folder, item;
    };
    std::optional<Case> newCase(bool onVolume) {
        Case c;
        c.base = rootPath() + "/case" + std::to_string(++counter_);
        if (::mkdir(c.base.c_str(), 0755) != 0) return std::nullopt;
        c.trash = c.base + "/xdg/Trash";
        std::string holder = c.base;
        if (onVolume) {
            holder = c.base + "/volume";
            if (!mounts_.tmpfs(holder)) return std::nullopt;
        }
        c.folder = holder + "/x";
        c.item = c.folder + "/report.zip";
        return c;
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        useFixtureRoot(rootPath());
    }

    void cleanupTestCase() {
        mounts_.unmountAll();
        removeTree(rootPath());
    }

    void putBackOnlyIntoTheFolderItLeft_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("namesFolder");  // the outcome names the folder it came from
        using Kind = PutBackOutcome::Kind;
        const auto row = [](const char* change, Kind kind, bool namesFolder) {
            QTest::addRow("%s", change) << QString::fromLatin1(change) << int(kind) << namesFolder;
        };
        row("nothing changed", Kind::putBack, false);
        row("renamed, my own folder made at its path", Kind::originReplaced, true);
        row("renamed, another user's folder made at its path", Kind::originReplaced, true);
        row("renamed, a link to another folder at its path", Kind::originLink, true);
        row("removed", Kind::originMissing, true);
        row("moved to another disk", Kind::originOtherDisk, true);
        row("reached through another mount", Kind::originOtherDisk, true);
        row("disk read-only", Kind::readOnly, false);
        row("folder not writable", Kind::notPermitted, true);
        row("record without the folder", Kind::recordIncomplete, false);
        row("Trash now a link", Kind::trashUnsafe, false);
    }
    void putBackOnlyIntoTheFolderItLeft() {
        QFETCH(QString, change);
        QFETCH(int, kind);
        QFETCH(bool, namesFolder);
        const bool asRoot = ::geteuid() == 0;
        if (change.contains("another user's") && !asRoot) QSKIP("only root can make a folder of another user");
        const std::optional<Case> made = newCase(change == "disk read-only");
        if (!made) QSKIP(namespaceUnavailable.c_str());
        const Case& c = *made;

        if (change == "folder not writable") {
            // Root may write anywhere: the case runs as nobody, in its own folders.
            if (asRoot) QCOMPARE(::chown(c.base.c_str(), kNobody, kNobody), 0);
            const ChildResult result = runInChild([&](std::string& message) {
                if (asRoot && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                               ::setresuid(kNobody, kNobody, kNobody) != 0)) {
                    message = "cannot become nobody";
                    return 77;
                }
                FreedesktopTrash trash(c.trash);
                if (::mkdir(c.folder.c_str(), 0755) != 0 || !writeFile(c.item, "mine")) return 1;
                const TrashOutcome moved = trash.moveToTrash(requestFor(c.item, c.folder));
                if (!moved.trashed || ::chmod(c.folder.c_str(), 0555) != 0) return 2;
                const PutBackOutcome outcome = trash.putBack(*moved.trashed);
                message = outcome.folder;
                if (readFile(moved.trashedPath) != std::optional<std::string>("mine") || statusOf(c.item)) return 3;
                return 10 + int(outcome.kind);
            });
            if (result.status == 77) QSKIP(result.message.c_str());
            QCOMPARE(result.status, 10 + kind);
            if (namesFolder) QCOMPARE(result.message, c.folder);
            return;
        }

        QCOMPARE(::mkdir(c.folder.c_str(), 0755), 0);
        QVERIFY(writeFile(c.item, "the report"));
        const TrashRequest request = requestFor(c.item, c.folder);
        FreedesktopTrash trash(c.trash);
        const TrashOutcome moved = trash.moveToTrash(request);
        QCOMPARE(kindName(moved.kind), std::string("moved"));
        QVERIFY(moved.trashed);
        TrashedItem record = *moved.trashed;

        std::string other;  // another folder that must stay empty
        if (change.startsWith("renamed")) {
            QCOMPARE(::rename(c.folder.c_str(), (c.folder + ".old").c_str()), 0);
            other = change.contains("link") ? c.base + "/elsewhere" : c.folder;
            QCOMPARE(::mkdir(other.c_str(), 0777), 0);
            if (change.contains("another user's")) QCOMPARE(::chown(other.c_str(), kNobody, kNobody), 0);
            if (change.contains("link")) QCOMPARE(::symlink(other.c_str(), c.folder.c_str()), 0);
        } else if (change == "removed") {
            QCOMPARE(::rmdir(c.folder.c_str()), 0);
        } else if (change == "moved to another disk") {
            QCOMPARE(::rmdir(c.folder.c_str()), 0);
            if (!mounts_.tmpfs(c.folder)) QSKIP(namespaceUnavailable.c_str());
            other = c.folder;
        } else if (change == "reached through another mount") {
            // The very folder, but through a mount of its own: the move
            // back would cross mounts.
            if (const int error = mounts_.mount(c.folder.c_str(), c.folder, nullptr, MS_BIND))
                QSKIP(qPrintable(QStringLiteral("cannot bind-mount: ") + std::strerror(error)));
        } else if (change == "disk read-only") {
            QCOMPARE(::mount(nullptr, paths::parent(c.folder).c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        } else if (change == "record without the folder") {
            record.originFolder.reset();
        } else if (change == "Trash now a link") {
            QCOMPARE(::rename(c.trash.c_str(), (c.trash + ".real").c_str()), 0);
            QCOMPARE(::symlink((c.trash + ".real").c_str(), c.trash.c_str()), 0);
        }

        const PutBackOutcome outcome = trash.putBack(record);
        QCOMPARE(int(outcome.kind), kind);
        if (namesFolder) QCOMPARE(outcome.folder, c.folder);
        if (outcome.kind == PutBackOutcome::Kind::putBack) {
            QCOMPARE(readFile(c.item), std::optional<std::string>("the report"));
            QVERIFY(sameIdentity(*statusOf(c.item), request.expected));
            return;
        }
        // Refused: the item and its record stay in the Trash, and no other
        // folder received anything.
        const std::string inTrash =
            change == "Trash now a link" ? c.trash + ".real/files/report.zip" : moved.trashedPath;
        QVERIFY(sameIdentity(*statusOf(inTrash), request.expected));
        QVERIFY(statusOf(paths::parent(paths::parent(inTrash)) + "/info/report.zip.trashinfo"));
        if (!other.empty()) QVERIFY(namesIn(other).empty());
        if (change == "reached through another mount") QVERIFY(namesIn(c.folder).empty());
    }
};

int main(int argc, char** argv) {
    return runInPrivateMountNamespace<TrashPutBackTest>(argc, argv, namespaceUnavailable);
}

#include "tst_trash_put_back.moc"
