// The Trash of every other volume: its top folder found in the mount table
// and confirmed by device; $top/.Trash/$uid when an administrator prepared a
// sticky .Trash, otherwise $top/.Trash-$uid; refused, with nothing changed,
// where the volume has no Trash to give; and readable by the desktop's own
// tools. The whole test runs in a private mount namespace with small tmpfs
// volumes mounted inside its fixture.
#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include "Cleanup.h"
#include "FreedesktopTrash.h"
#include "MountTable.h"
#include "Paths.h"
#include "RadazarEngine.h"
#include "ScriptedDirectoryAccess.h"
#include "TrashTestSupport.h"

using namespace dustwane;
using namespace trashtest;

namespace {

// An owner other than the test's own: chown gives folders and files to it, and the no-permission
// child takes it on as uid and gid, so the QCOMPAREs on chown need enough privilege to succeed.
constexpr uid_t kNobody = 65534;

// Why the namespace could not be entered; empty when it was.
std::string namespaceUnavailable;

// Computed once at start-up from the effective uid, then used to build every .Trash-$uid and
// .Trash/$uid name the tests expect.
const std::string kUid = std::to_string(::geteuid());

// The line the ledger shows for one approved item, from the cleanup itself.
std::string ledgerLineFor(const std::string& item, const std::string& parent, const std::string& homeTrash) {
    // Real file services, so both the identity taken here and the move itself see the volume as it
    // actually is.
    PosixFileServices files;
    RadazarItem approved;
    // Id and url are both the path. The name is its last component, so each ledger line starts
    // with the bare item name, for example "item.zip: ".
    approved.id = approved.url = item;
    approved.name = paths::lastComponent(item);
    // The identity is taken just before the move, which compares against it. An item that cannot
    // be inspected yields a marker that can never equal an expected ledger line, so the caller's
    // QCOMPARE fails visibly.
    const auto identity = inspectIdentity(item, files);
    if (!identity) return "<no identity>";
    approved.identity = *identity;
    // The home Trash is given explicitly, so items on a volume go to that volume's own Trash
    // rather than following the environment.
    FreedesktopTrash trash(homeTrash);
    // One approved item with its parent as the only allowed folder, which is the same shape the
    // cleanup passes.
    const TrashMoveResults results = performTrashMoves({approved}, {parent}, files, trash);
    // These callers expect a refusal, so a successful move returns a marker that fails their
    // comparison.
    if (!results.movedNames.empty()) return "<moved>";
    std::string lines;
    // Each failure becomes "name: reason". A changed item reads "changed"; any other failure reads
    // its refusal name. Lines are joined by line feeds with none at the end, so one read-only
    // refusal gives exactly "item.zip: volumeReadOnly", and no failures gives "".
    for (const CleanupFailure& failure : results.failures)
        lines += (lines.empty() ? "" : "\n") + failure.name.name + ": " +
                 (failure.changed ? "changed" : refusalName(failure.refusal, failure.description));
    return lines;
}

// Makes every folder along the path, like mkdir -p. For "/a/b", i=2 meets a slash and makes "/a",
// and i=4 equals the size and makes "/a/b". Errors are ignored because existing prefixes simply
// fail; the mode is filtered by the umask.
bool makeFolders(const std::string& path, mode_t mode = 0755) {
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), mode);
    // Success is judged only by the final result: true when the whole path now exists as a
    // directory, whoever made it.
    const auto status = statusOf(path);
    return status && status->isDirectory();
}

}  // namespace

// Each test mounts fresh tmpfs volumes below the temporary root. All of them stay mounted until
// cleanupTestCase, which is why every volume gets a new mount point.
class VolumeTrashTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Tracks the mounts it makes so they can be undone together at the end. A failed mount leaves
    // its reason in namespaceUnavailable.
    TestMounts mounts_{namespaceUnavailable};
    // Never reset, so every default volume and every overlay in one run gets a mount point that no
    // earlier test has used.
    int counter_ = 0;

    std::string rootPath() const { return root_.path().toStdString(); }
    // The home Trash lives outside every volume. Several tests check that its xdg folder is never
    // even created when an item goes to its volume's own Trash.
    std::string homeTrash() const { return rootPath() + "/xdg/Trash"; }

    // A fresh tmpfs volume inside the fixture; "" when none can be mounted
    // (the reason is then in namespaceUnavailable).
    std::string mountVolume(const std::string& name = {}, const std::string& options = "size=1m,mode=0755") {
        // An empty name means a numbered default such as "volume3"; given names let rows test
        // spaces in mount points.
        const std::string point = rootPath() + "/" + (name.empty() ? "volume" + std::to_string(++counter_) : name);
        // Callers treat "" as a reason to skip, with the message taken from namespaceUnavailable.
        return mounts_.tmpfs(point, options) ? point : std::string();
    }

private slots:
    void initTestCase() {
        // Every path below depends on the temporary root having been created.
        QVERIFY(root_.isValid());
        useFixtureRoot(rootPath());
        ::mkdir((rootPath() + "/home").c_str(), 0755);
    }

    void cleanupTestCase() {
        // Volumes are unmounted before the tree is removed, so the removal works on the fixture's
        // own folders and not on mounted volumes.
        mounts_.unmountAll();
        removeTree(rootPath());
    }

    // Each line follows the mountinfo layout. Octal escapes \040, \011, \012 and \134 become a
    // space, a tab, a line feed and a backslash. "\08" (8 is not octal) and "\400" (above a byte)
    // stay literal. The relative mount point and the line without the " - " separator are dropped,
    // and the last line is kept without a final line feed.
    void mountTableIsDecoded() {
        const std::string table =
            "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
            "40 22 8:17 / /media/me/My\\040Disk rw shared:2 - vfat /dev/sdb1 rw\n"
            "41 22 0:50 / /mnt/tab\\011and\\012line rw - tmpfs none rw\n"
            "42 22 0:51 /sub /mnt/back\\134slash rw - tmpfs none rw,size=1k\n"
            "43 22 0:52 / /mnt/not\\08escape\\400 rw - tmpfs none rw\n"
            "44 22 0:53 / relative/point rw - tmpfs none rw\n"
            "45 22 0:54 / /mnt/no-separator rw shared:3 tmpfs none rw\n"
            "46 22 0:55 / /mnt/last rw - tmpfs none rw";  // no final line feed
        // The result is optional: nullopt stands for a table refused as a whole, not for a single
        // bad line.
        const auto mounts = mounts::parseMounts(table);
        QVERIFY(mounts);
        std::vector<std::string> points;
        for (const mounts::MountEntry& mount : *mounts) points.push_back(mount.point);
        QCOMPARE(points, (std::vector<std::string>{"/", "/media/me/My Disk", "/mnt/tab\tand\nline", "/mnt/back\\slash",
                                                   "/mnt/not\\08escape\\400", "/mnt/last"}));

        // One line more than maxTableLines makes the whole table refused, rather than cut short.
        std::string tooLong;
        for (std::size_t i = 0; i <= mounts::maxTableLines; ++i) tooLong += "1 1 0:1 / /x rw - tmpfs none rw\n";
        QVERIFY(!mounts::parseMounts(tooLong));
        // An unreadable mount table gives no list at all, rather than an empty one.
        QVERIFY(!mounts::readMountPoints("/nonexistent/mountinfo"));
        // The process's own table, read inside the private namespace, must still contain the root
        // mount.
        const auto own = mounts::readMountPoints();
        QVERIFY(own && std::find(own->begin(), own->end(), "/") != own->end());
    }

    // What a walk of the local disks leaves alone: network and FUSE file
    // systems and read-only images, told by type, source and options.
    void mountKinds_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("leftAlone");
        // Each row is a single mountinfo line plus the type, read-only flag and verdict expected
        // from parsing it.
        const auto row = [](const char* name, const char* line, const char* type, bool readOnly, bool leftAlone) {
            QTest::addRow("%s", name) << QByteArray(line) << QByteArray(type) << readOnly << leftAlone;
        };
        row("local disk", "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw", "ext4", false, false);
        row("NFS", "50 27 0:60 / /home/me/Shared rw - nfs4 server:/export rw,vers=4.2", "nfs4", false, true);
        row("Samba", "51 27 0:61 / /mnt/nas rw - cifs //nas/share rw", "cifs", false, true);
        row("a cloud drive", "52 27 0:62 / /home/me/Cloud rw,nosuid - fuse.rclone gdrive: rw,user_id=1000",
            "fuse.rclone", false, true);
        row("the document portal", "53 27 0:63 / /run/user/1000/doc rw - fuse.portal portal rw", "fuse.portal", false,
            true);
        // The one fuse-family type not left alone: its source is a block device, so it counts as a
        // local disk.
        row("an NTFS disk through fuseblk", "54 27 8:33 / /media/me/Data rw - fuseblk /dev/sdc1 rw", "fuseblk", false,
            false);
        // Loop-backed read-only images are left alone whatever their file system type.
        row("a snap", "55 27 7:1 / /snap/core/123 ro,nodev,relatime shared:9 - squashfs /dev/loop1 ro", "squashfs",
            true, true);
        row("an ISO", "56 27 7:2 / /media/me/DVD ro - iso9660 /dev/loop2 ro", "iso9660", true, true);
        row("a read-only loop image", "57 27 7:3 / /mnt/img ro - ext4 /dev/loop3 ro", "ext4", true, true);
        // Read-only alone does not exclude a disk. This ext4 row differs from the loop image above
        // only in its source, and it stays local.
        row("a read-only disk is still local", "58 27 8:1 / /mnt/ro ro - ext4 /dev/sda1 ro", "ext4", true, false);
        // The per-mount options say rw but the file system's options say ro. That still counts as
        // read-only and, on a loop source, as an image.
        row("read-only by the file system's options", "59 27 7:4 / /mnt/img2 rw - ext4 /dev/loop4 ro", "ext4", true,
            true);
    }
    void mountKinds() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, type);
        QFETCH(bool, readOnly);
        QFETCH(bool, leftAlone);
        // Each row is exactly one line with no line feed, so the parse must yield a single entry.
        const auto mounts = mounts::parseMounts(line.toStdString());
        QVERIFY(mounts && mounts->size() == 1);
        QCOMPARE(QByteArray::fromStdString(mounts->front().type), type);
        QCOMPARE(mounts->front().readOnly, readOnly);
        QCOMPARE(mounts::isNetworkFuseOrImage(mounts->front()), leftAlone);
    }

    // A mount point holds a path only on a component boundary, and the list below is unsorted, so
    // the longest match must win and not the first. "/media/me/My Diskette/a" falls back to
    // "/media".
    void longestMountPointHoldsThePath_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("expected");
        QTest::addRow("inside a volume") << QByteArray("/media/me/My Disk/a/b") << QByteArray("/media/me/My Disk");
        QTest::addRow("the mount point itself") << QByteArray("/media/me/My Disk") << QByteArray("/media/me/My Disk");
        QTest::addRow("a longer name is not inside") << QByteArray("/media/me/My Diskette/a") << QByteArray("/media");
        QTest::addRow("nested mounts") << QByteArray("/media/me/My Disk/inner/x")
                                       << QByteArray("/media/me/My Disk/inner");
        QTest::addRow("root") << QByteArray("/etc/hosts") << QByteArray("/");
    }
    void longestMountPointHoldsThePath() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, expected);
        const std::vector<std::string> points{"/", "/media/me/My Disk/inner", "/media/me/My Disk", "/media"};
        QCOMPARE(mounts::mountPointHolding(path.toStdString(), points), std::optional(expected.toStdString()));
        // With no "/" in the list, a path outside every point gets nullopt rather than a guess.
        QVERIFY(!mounts::mountPointHolding("/x", {"/y"}));
    }

    void itemGoesToItsVolumeTrash_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<QByteArray>("folder");  // below the volume's top
        QTest::addColumn<QByteArray>("volumeName");
        QTest::addRow("file") << QByteArray("report.zip") << false << QByteArray("Downloads") << QByteArray();
        QTest::addRow("folder") << QByteArray("Project Build") << true << QByteArray("Downloads") << QByteArray();
        // The name's bytes are not valid UTF-8, so Path= must percent-encode raw bytes rather than
        // text.
        QTest::addRow("not utf-8") << QByteArray("caf\xe9 \xff.zip") << false << QByteArray("Downloads")
                                   << QByteArray();
        QTest::addRow("nested, space and percent")
            << QByteArray("a b%c.zip") << false << QByteArray("Sub Folder/deeper") << QByteArray();
        QTest::addRow("volume name with a space")
            << QByteArray("x.zip") << false << QByteArray("Downloads") << QByteArray("My Volume");
    }
    // The home Trash is on another file system from the volume, so the item must land in
    // $top/.Trash-$uid and nowhere else.
    void itemGoesToItsVolumeTrash() {
        QFETCH(QByteArray, name);
        QFETCH(bool, isDirectory);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, volumeName);
        // Rows without a volume name get a numbered mount point; the one with a space checks that
        // the top is still found.
        const std::string volume = mountVolume(volumeName.toStdString());
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        const std::string parent = volume + "/" + folder.toStdString();
        QVERIFY(makeFolders(parent));
        const std::string item = parent + "/" + name.toStdString();
        const std::string content = "contents of " + name.toStdString();
        QVERIFY(makeItem(item, isDirectory, content));
        // The request carries the item's identity as request.expected, which the checks below
        // compare against after the move.
        const TrashRequest request = requestFor(item, parent);

        // Two seconds of slack either side, because DeletionDate has whole-second precision and
        // the clock moves during the move.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
        const TrashOutcome outcome = FreedesktopTrash(homeTrash()).moveToTrash(request);
        QCOMPARE(kindName(outcome.kind), std::string("moved"));
        const std::string trash = volume + "/.Trash-" + kUid;
        QCOMPARE(outcome.trashedPath, trash + "/files/" + name.toStdString());
        QVERIFY(!statusOf(item));
        QVERIFY(sameIdentity(*statusOf(outcome.trashedPath), request.expected));
        QCOMPARE(itemContent(outcome.trashedPath, isDirectory), std::optional<std::string>(content));
        // All three Trash folders must be exactly 0700 even though the volume's top is 0755, so
        // the Trash sets their modes itself.
        for (const std::string& dir : {trash, trash + "/files", trash + "/info"}) {
            const auto status = statusOf(dir);
            QVERIFY(status && status->isDirectory());
            QCOMPARE(status->mode & 07777u, 0700u);
        }
        // A volume item must not cause the home Trash to be created.
        QVERIFY(!statusOf(rootPath() + "/xdg"));  // the home Trash was not even made

        // Path= is relative to the volume's top, percent-encoded, without "..".
        const auto info = parseTrashInfo(trash + "/info/" + name.toStdString() + ".trashinfo");
        QVERIFY(info);
        QCOMPARE(info->header, std::string("[Trash Info]"));
        const std::string encoded = info->values.at("Path");
        // fromLatin1 maps each byte to one character, so any non-ASCII byte or any character
        // outside the unreserved set, slash and percent makes the match fail.
        QVERIFY(QRegularExpression("^[A-Za-z0-9\\-._~/%]+$").match(QString::fromLatin1(encoded.c_str())).hasMatch());
        const std::string relative = folder.toStdString() + "/" + name.toStdString();
        QCOMPARE(percentDecode(encoded), std::optional<std::string>(relative));
        // The recorded path is relative to the volume's top, so it neither starts with a slash nor
        // contains "..".
        QVERIFY(encoded.front() != '/' && encoded.find("..") == std::string::npos);
        const QDateTime deleted =
            QDateTime::fromString(QString::fromStdString(info->values.at("DeletionDate")), Qt::ISODate);
        QVERIFY(deleted >= before && deleted <= QDateTime::currentDateTime().addSecs(2));

        // The returned record is what putBack later needs: the original path, the Trash folder and
        // the name inside it.
        QVERIFY(outcome.trashed);
        QCOMPARE(outcome.trashed->originalPath, item);
        QCOMPARE(outcome.trashed->trashFolder, trash);
        QCOMPARE(outcome.trashed->trashName, name.toStdString());
    }

    void stickySharedTrashIsUsed() {
        const std::string volume = mountVolume();
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        // mkdir's mode is filtered by the umask, so chmod afterwards sets the sticky 01777
        // exactly.
        QCOMPARE(::mkdir((volume + "/.Trash").c_str(), 0777), 0);
        QCOMPARE(::chmod((volume + "/.Trash").c_str(), 01777), 0);
        QVERIFY(makeFolders(volume + "/Downloads"));
        const std::string item = volume + "/Downloads/shared.zip";
        QVERIFY(writeFile(item, "shared"));

        const TrashOutcome outcome = FreedesktopTrash(homeTrash()).moveToTrash(requestFor(item, volume + "/Downloads"));
        QCOMPARE(kindName(outcome.kind), std::string("moved"));
        // A usable sticky .Trash gets a per-user subfolder named by the uid, instead of
        // .Trash-$uid.
        const std::string trash = volume + "/.Trash/" + kUid;
        QCOMPARE(outcome.trashedPath, trash + "/files/shared.zip");
        QCOMPARE(readFile(outcome.trashedPath), std::optional<std::string>("shared"));
        // The per-user folder is made private even though its parent is open to all.
        QCOMPARE(statusOf(trash)->mode & 07777u, 0700u);
        const auto info = parseTrashInfo(trash + "/info/shared.zip.trashinfo");
        QVERIFY(info);
        QCOMPARE(percentDecode(info->values.at("Path")), std::optional<std::string>("Downloads/shared.zip"));
        // When the shared Trash is used, the fallback folder is not made as well.
        QVERIFY(!statusOf(volume + "/.Trash-" + kUid));
    }

    // A .Trash, or a .Trash/$uid, that fails the checks is not used, and
    // nothing is made in it: the move goes to .Trash-$uid instead. A volume
    // mounted over the user's folder or its files/ is another volume's.
    void unusableSharedTrashIsPassedOver_data() {
        QTest::addColumn<QString>("setup");
        for (const char* setup : {"link to a sticky folder", "not sticky", "a file", "user folder of someone else",
                                  "user folder open to others", "user folder is a link", "user folder is a file",
                                  "volume mounted over the user folder", "volume mounted over files"})
            QTest::addRow("%s", setup) << QString::fromLatin1(setup);
    }
    // Every setup must end with the item in .Trash-$uid, and with nothing made in the rejected
    // place.
    void unusableSharedTrashIsPassedOver() {
        QFETCH(QString, setup);
        const std::string volume = mountVolume();
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        const std::string shared = volume + "/.Trash";
        const std::string mine = shared + "/" + kUid;
        const std::string target = volume + "/sticky";
        // The sticky shared folder most setups start from; chmod sets the sticky bit past the
        // umask.
        const auto makeShared = [&] {
            return ::mkdir(shared.c_str(), 0777) == 0 && ::chmod(shared.c_str(), 01777) == 0;
        };
        // Stays empty unless a setup names a folder that must receive nothing at all.
        std::string untouched;  // a folder where nothing may be made
        if (setup == "user folder open to others") {
            QVERIFY(makeShared());
            QCOMPARE(::mkdir(mine.c_str(), 0700), 0);
            // A per-user folder opened to everyone after creation, so the umask cannot hide the
            // 0777.
            QCOMPARE(::chmod(mine.c_str(), 0777), 0);
            untouched = mine;
        } else if (setup == "user folder is a link") {
            QVERIFY(makeShared() && makeFolders(target, 0700));
            // Only the per-user entry is a link, pointing at a private folder that must stay
            // empty.
            QCOMPARE(::symlink(target.c_str(), mine.c_str()), 0);
        } else if (setup == "user folder is a file") {
            QVERIFY(makeShared() && writeFile(mine, "not a folder"));
        } else if (setup == "volume mounted over the user folder") {
            QVERIFY(makeShared());
            QCOMPARE(::mkdir(mine.c_str(), 0700), 0);
            // A separate tmpfs on the per-user folder makes it belong to another file system than
            // the volume.
            QVERIFY(mounts_.tmpfs(mine, "size=1m,mode=0700"));
            untouched = mine;
        } else if (setup == "volume mounted over files") {
            QVERIFY(makeShared());
            QCOMPARE(::mkdir(mine.c_str(), 0700), 0);
            // Here only files/ is another volume. mine itself stays, and must end holding nothing
            // but that mount point.
            QVERIFY(mounts_.tmpfs(mine + "/files", "size=1m,mode=0700"));
            untouched = mine + "/files";
        } else if (setup == "link to a sticky folder") {
            // The shared entry is a link to a folder that would pass the sticky check on its own.
            QCOMPARE(::mkdir(target.c_str(), 0777), 0);
            QCOMPARE(::chmod(target.c_str(), 01777), 0);
            QCOMPARE(::symlink(target.c_str(), shared.c_str()), 0);
        } else if (setup == "not sticky") {
            QCOMPARE(::mkdir(shared.c_str(), 0777), 0);
            QCOMPARE(::chmod(shared.c_str(), 0777), 0);
        } else if (setup == "a file") {
            QVERIFY(writeFile(shared, "not a folder"));
        } else if (setup == "user folder of someone else") {
            QVERIFY(makeShared());
            QCOMPARE(::mkdir(mine.c_str(), 0700), 0);
            // Someone else owns the per-user folder, so it must be passed over and left empty.
            QCOMPARE(::chown(mine.c_str(), kNobody, kNobody), 0);
        }
        QVERIFY(makeFolders(volume + "/Downloads"));
        const std::string item = volume + "/Downloads/item.zip";
        QVERIFY(writeFile(item, "item"));

        const TrashOutcome outcome = FreedesktopTrash(homeTrash()).moveToTrash(requestFor(item, volume + "/Downloads"));
        QCOMPARE(kindName(outcome.kind), std::string("moved"));
        QCOMPARE(outcome.trashedPath, volume + "/.Trash-" + kUid + "/files/item.zip");
        // Nothing may have been made through either link into target.
        QVERIFY(namesIn(target).empty());
        if (setup == "not sticky") QVERIFY(namesIn(shared).empty());
        if (setup == "user folder of someone else") QVERIFY(namesIn(mine).empty());
        if (!untouched.empty()) QVERIFY(namesIn(untouched).empty());
        // The mount point files is still the only entry, so nothing else was added beside it.
        if (setup == "volume mounted over files") QCOMPARE(namesIn(mine), std::vector<std::string>{"files"});
    }

    void unsafeVolumeTrashIsRefused_data() {
        QTest::addColumn<QString>("setup");
        for (const char* setup : {"Trash folder is a link", "Trash folder of someone else", "files is a link"})
            QTest::addRow("%s", setup) << QString::fromLatin1(setup);
    }
    void unsafeVolumeTrashIsRefused() {
        QFETCH(QString, setup);
        const std::string volume = mountVolume();
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        // Unlike the shared .Trash, an unusable .Trash-$uid has nothing to fall back to, so the
        // move is refused.
        const std::string trash = volume + "/.Trash-" + kUid;
        const std::string elsewhere = volume + "/elsewhere";
        QCOMPARE(::mkdir(elsewhere.c_str(), 0700), 0);
        if (setup == "Trash folder is a link") {
            QCOMPARE(::symlink(elsewhere.c_str(), trash.c_str()), 0);
        } else if (setup == "Trash folder of someone else") {
            QCOMPARE(::mkdir(trash.c_str(), 0700), 0);
            QCOMPARE(::chown(trash.c_str(), kNobody, kNobody), 0);
        } else {
            QCOMPARE(::mkdir(trash.c_str(), 0700), 0);
            // The Trash folder is sound but its files/ points elsewhere on the same volume.
            QCOMPARE(::symlink(elsewhere.c_str(), (trash + "/files").c_str()), 0);
        }
        QVERIFY(makeFolders(volume + "/Downloads"));
        const std::string item = volume + "/Downloads/item.zip";
        QVERIFY(writeFile(item, "kept"));
        const TrashRequest request = requestFor(item, volume + "/Downloads");

        const TrashOutcome outcome = FreedesktopTrash(homeTrash()).moveToTrash(request);
        QCOMPARE(kindName(outcome.kind), std::string("failed"));
        QCOMPARE(refusalName(outcome), std::string("unsafeTrash"));
        // After a refusal the item is the same file, still in place, and nothing arrived in the
        // folder the links point to.
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
        QVERIFY(namesIn(elsewhere).empty());
    }

    // No Trash can be had on the volume: the item stays, nothing is left
    // behind, and the ledger says why in one line.
    void volumeWithoutTrashChangesNothing_data() {
        QTest::addColumn<QString>("situation");
        // The refusal name that the ledger line must show after "item.zip: ".
        QTest::addColumn<QString>("sentence");
        QTest::addRow("read-only") << "read-only"
                                   << "volumeReadOnly";
        QTest::addRow("read-only, Trash made earlier") << "read-only with Trash"
                                                       << "volumeReadOnly";
        QTest::addRow("full") << "full"
                              << "volumeFull";
        QTest::addRow("no permission to make a Trash") << "no permission"
                                                       << "volumeNoPermission";
    }
    void volumeWithoutTrashChangesNothing() {
        QFETCH(QString, situation);
        QFETCH(QString, sentence);
        // Only the full case gets a tiny volume, which the filler below can use up.
        const std::string volume = mountVolume({}, situation == "full" ? "size=64k,mode=0755" : "size=1m,mode=0755");
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        const std::string parent = volume + "/Downloads";
        QVERIFY(makeFolders(parent));
        const std::string item = parent + "/item.zip";
        QVERIFY(writeFile(item, "kept safe"));
        const std::string trash = volume + "/.Trash-" + kUid;
        std::string line;
        if (situation == "no permission") {
            // The item's folder is theirs, the volume's top is not.
            QCOMPARE(::chown(parent.c_str(), kNobody, kNobody), 0);
            QCOMPARE(::chown(item.c_str(), kNobody, kNobody), 0);
            // Groups, then gid, then uid are dropped, in that order, because after the uid changes
            // the process may no longer change its groups or gid. Exit status 77 means the
            // identity could not be taken, and the row is skipped.
            const ChildResult result = runInChild([&](std::string& message) {
                if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                    ::setresuid(kNobody, kNobody, kNobody) != 0) {
                    message = "cannot become nobody";
                    return 77;
                }
                // The child's ledger line comes back as the message for the parent to compare.
                message = ledgerLineFor(item, parent, homeTrash());
                return 0;
            });
            if (result.status == 77) QSKIP(result.message.c_str());
            QCOMPARE(result.status, 0);
            line = result.message;
        } else {
            // Made before the remount, so the Trash exists but cannot be written.
            if (situation == "read-only with Trash")
                QVERIFY(makeFolders(trash + "/files") && makeFolders(trash + "/info"));
            if (situation == "full") {
                // Fill it: only what the kernel keeps for itself remains.
                const std::string filler(4096, 'f');
                std::ofstream out(volume + "/filler", std::ios::binary);
                for (int i = 0; i < 64 && out; ++i) out << filler << std::flush;
            } else {
                // Both read-only situations remount the volume read-only after the item and any
                // Trash were written.
                QCOMPARE(::mount(nullptr, volume.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
            }
            line = ledgerLineFor(item, parent, homeTrash());
        }
        QCOMPARE(QString::fromStdString(line), "item.zip: " + sentence);
        QCOMPARE(readFile(item), std::optional<std::string>("kept safe"));
        if (situation == "read-only with Trash") {
            QVERIFY(namesIn(trash + "/files").empty() && namesIn(trash + "/info").empty());
        } else {
            // Every name other than the item's folder and the filler must be gone, so Trash
            // folders made for the failed move were removed again, whatever uid they carry.
            std::vector<std::string> left = namesIn(volume);
            std::erase_if(left, [](const std::string& n) { return n == "Downloads" || n == "filler"; });
            QVERIFY2(left.empty(), "the Trash folders made for the move were left behind");
        }
        QVERIFY(!statusOf(rootPath() + "/xdg"));
    }

    // Volume Trash folders, of any user, and what lies in them are not
    // moved; a folder of that name below the top is an ordinary folder.
    void volumeTrashItselfIsRefused_data() {
        QTest::addColumn<QString>("folder");  // below the volume's top; "" is the top
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        // The test's own Trash folder name; the rows also cover another user's folder and the
        // shared one.
        const QString own = QString::fromStdString(".Trash-" + kUid);
        QTest::addRow("own Trash folder") << "" << own << true;
        QTest::addRow("its info folder") << own << "info" << true;
        QTest::addRow("an item in it") << own + "/files"
                                       << "first.zip" << true;
        QTest::addRow("another user's Trash folder") << ""
                                                     << ".Trash-1001" << true;
        QTest::addRow("the shared .Trash") << ""
                                           << ".Trash" << true;
        QTest::addRow("an item in the shared .Trash") << ".Trash/1001/files"
                                                      << "theirs.zip" << true;
        QTest::addRow("same name below the top") << "sub" << own << false;
    }
    void volumeTrashItselfIsRefused() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const std::string volume = mountVolume();
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        QVERIFY(makeFolders(volume + "/Downloads"));
        // A first move creates the own Trash with one item and its info file, so the rows have
        // something real to target and later checks can see the Trash unchanged.
        QVERIFY(writeFile(volume + "/Downloads/first.zip", "first"));
        FreedesktopTrash trash(homeTrash());
        QCOMPARE(kindName(trash.moveToTrash(requestFor(volume + "/Downloads/first.zip", volume + "/Downloads")).kind),
                 std::string("moved"));
        QVERIFY(makeFolders(volume + "/.Trash-1001/files"));
        // A non-sticky .Trash with another user's folder in it; it is never used as a Trash, yet
        // must still be refused as one.
        QVERIFY(makeFolders(volume + "/.Trash/1001/files"));  // not sticky: not used by us
        QVERIFY(writeFile(volume + "/.Trash/1001/files/theirs.zip", "theirs"));
        QVERIFY(makeFolders(volume + "/sub/.Trash-" + kUid));

        // An empty folder column means the item sits directly in the volume's top.
        const std::string parent = folder.isEmpty() ? volume : volume + "/" + folder.toStdString();
        const std::string item = parent + "/" + name.toStdString();
        const TrashRequest request = requestFor(item, parent);
        // Each row must name something that actually exists before the move is tried.
        QVERIFY(statusOf(item));
        const TrashOutcome outcome = trash.moveToTrash(request);
        // A folder named like a Trash but below the top is ordinary and moves.
        if (!refused) {
            QCOMPARE(kindName(outcome.kind), std::string("moved"));
            return;
        }
        QCOMPARE(kindName(outcome.kind), std::string("failed"));
        QCOMPARE(refusalName(outcome), std::string("trashItself"));
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
        // A refused request leaves the own Trash exactly as the first move left it.
        QCOMPARE(namesIn(volume + "/.Trash-" + kUid + "/files"), std::vector<std::string>{"first.zip"});
        QCOMPARE(namesIn(volume + "/.Trash-" + kUid + "/info"), std::vector<std::string>{"first.zip.trashinfo"});
    }

    // A chosen folder can hold a mount point; the volume itself never moves,
    // whether mount ids or devices tell it.
    void mountedVolumeIsNotMoved_data() {
        QTest::addColumn<bool>("mountIds");
        QTest::addRow("by mount id") << true;
        QTest::addRow("by device, without mount ids") << false;
    }
    void mountedVolumeIsNotMoved() {
        QFETCH(bool, mountIds);
        // Each row mounts its own volume, so the two rows need different mount points.
        const std::string volume = mountVolume(mountIds ? "mounted here" : "mounted there");
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        QVERIFY(writeFile(volume + "/inside", "inside"));
        // The mount point itself is the item, with the fixture root as the allowed folder.
        const TrashRequest request = requestFor(volume, rootPath());
        fixture::ScriptedDirectoryAccess access;
        // Hiding mount ids leaves the device number as the only sign that the item is another
        // volume.
        access.withoutMountIds = !mountIds;
        const TrashOutcome outcome = FreedesktopTrash(homeTrash(), access).moveToTrash(request);
        QCOMPARE(kindName(outcome.kind), std::string("failed"));
        QCOMPARE(refusalName(outcome), std::string("mountedVolume"));
        // The mount point and its contents stay untouched after the refusal.
        QVERIFY(sameIdentity(*statusOf(volume), request.expected));
        QCOMPARE(readFile(volume + "/inside"), std::optional<std::string>("inside"));
    }

    // On an overlay whose layers are separate file systems (live sessions,
    // some containers), a file reports its layer's device and its folder the
    // overlay's: only the mount id shows that both lie on one mount. Without
    // mount ids the device decides, and such a file is taken for a mounted
    // volume and left where it is; a plain volume's files still move.
    void overlayFilesMove_data() {
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<bool>("homeTrashThere");
        QTest::addColumn<bool>("mountIds");
        QTest::addRow("overlay, to its own Trash") << true << false << true;
        QTest::addRow("overlay, to the home Trash on it") << true << true << true;
        QTest::addRow("overlay, without mount ids") << true << false << false;
        QTest::addRow("plain volume, without mount ids") << false << false << false;
    }
    void overlayFilesMove() {
        QFETCH(bool, overlay);
        QFETCH(bool, homeTrashThere);
        QFETCH(bool, mountIds);
        std::string top = mountVolume();
        if (top.empty()) QSKIP(namespaceUnavailable.c_str());
        if (overlay) {
            // A second tmpfs holds the upper layer and work folder, so the overlay's layers sit on
            // file systems separate from each other.
            const std::string upper = mountVolume();
            if (upper.empty()) QSKIP(namespaceUnavailable.c_str());
            QVERIFY(makeFolders(top + "/layer") && makeFolders(upper + "/layer") && makeFolders(upper + "/work"));
            const std::string merged = rootPath() + "/overlay" + std::to_string(++counter_);
            const std::string options =
                "lowerdir=" + top + "/layer,upperdir=" + upper + "/layer,workdir=" + upper + "/work,xino=off";
            // A non-zero return is an error number; the row is skipped with its text rather than
            // failed.
            if (const int error = mounts_.mount("dustwane-overlay", merged, "overlay", 0, options))
                QSKIP(qPrintable(QStringLiteral("no overlay can be mounted here: ") + std::strerror(error)));
            top = merged;
        }
        const std::string parent = top + "/Downloads";
        QVERIFY(makeFolders(parent));
        const std::string item = parent + "/live.zip";
        QVERIFY(writeFile(item, "on the overlay"));
        // Decides which result is expected: on the overlay the file reports its layer's device and
        // its folder the overlay's. A plain volume gives false.
        const bool layerDevice = statusOf(item)->device != statusOf(parent)->device;

        fixture::ScriptedDirectoryAccess access;
        access.withoutMountIds = !mountIds;
        // When the home Trash is placed on the overlay, the item goes there instead of to the
        // overlay's own .Trash-$uid.
        const std::string home = homeTrashThere ? top + "/xdg/Trash" : homeTrash();
        FreedesktopTrash trash(home, access);
        const TrashRequest request = requestFor(item, parent);
        const TrashOutcome outcome = trash.moveToTrash(request);
        // Only with mount ids hidden and devices that differ is the file taken for a mounted
        // volume.
        if (!mountIds && layerDevice) {
            QCOMPARE(kindName(outcome.kind), std::string("failed"));
            QCOMPARE(refusalName(outcome), std::string("mountedVolume"));
            QVERIFY(sameIdentity(*statusOf(item), request.expected));
            return;
        }
        QCOMPARE(kindName(outcome.kind), std::string("moved"));
        QCOMPARE(outcome.trashedPath, (homeTrashThere ? home : top + "/.Trash-" + kUid) + "/files/live.zip");
        QCOMPARE(readFile(outcome.trashedPath), std::optional<std::string>("on the overlay"));
        QVERIFY(outcome.trashed);
        // The moved file must also come back to its original path with its contents.
        QCOMPARE(int(trash.putBack(*outcome.trashed).kind), int(PutBackOutcome::Kind::putBack));
        QCOMPARE(readFile(item), std::optional<std::string>("on the overlay"));
    }

    void putBackFromAVolumeTrash() {
        const std::string volume = mountVolume();
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        QVERIFY(makeFolders(volume + "/Downloads"));
        const std::string item = volume + "/Downloads/back.zip";
        QVERIFY(writeFile(item, "coming back"));
        const TrashRequest request = requestFor(item, volume + "/Downloads");
        FreedesktopTrash trash(homeTrash());
        const TrashOutcome moved = trash.moveToTrash(request);
        QVERIFY(moved.trashed);
        // Put Back restores the same file and must leave both files/ and info/ of the volume Trash
        // empty.
        QCOMPARE(int(trash.putBack(*moved.trashed).kind), int(PutBackOutcome::Kind::putBack));
        QCOMPARE(readFile(item), std::optional<std::string>("coming back"));
        QVERIFY(sameIdentity(*statusOf(item), request.expected));
        QVERIFY(namesIn(volume + "/.Trash-" + kUid + "/files").empty());
        QVERIFY(namesIn(volume + "/.Trash-" + kUid + "/info").empty());
    }

    // The desktop's own tools read what we write: trash-cli lists the item
    // under its original path and restores it there.
    void desktopToolsListAndRestore() {
        const QString list = QStandardPaths::findExecutable("trash-list");
        const QString restore = QStandardPaths::findExecutable("trash-restore");
        // The test needs both tools; without either it is skipped, not failed.
        if (list.isEmpty() || restore.isEmpty()) QSKIP("trash-cli is not installed");
        const std::string volume = mountVolume("Tool Volume");
        if (volume.empty()) QSKIP(namespaceUnavailable.c_str());
        // The folder name has a space and the item name has a space, a percent sign and a
        // non-ASCII UTF-8 sequence, all of which Path= must encode so the tools can decode them.
        const std::string parent = volume + "/Reports 2024";
        QVERIFY(makeFolders(parent));
        const std::string item = parent + "/Quarterly report \xc3\xbc 100%.zip";
        std::string content;
        // Every byte value once, so a restore that changed any byte would fail the comparison.
        for (int i = 0; i < 256; ++i) content.push_back(static_cast<char>(i));
        QVERIFY(writeFile(item, content));
        const TrashOutcome outcome = FreedesktopTrash(homeTrash()).moveToTrash(requestFor(item, parent));
        QCOMPARE(kindName(outcome.kind), std::string("moved"));
        // rfind with position 0 is a starts-with test: the item went to the volume's own Trash.
        QCOMPARE(outcome.trashedPath.rfind(volume + "/.Trash-" + kUid + "/files/", 0), std::size_t(0));

        // The tools get the same HOME and data folder as the Trash under test, so they look for
        // the home Trash where it was placed.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(rootPath() + "/home"));
        env.insert("XDG_DATA_HOME", QString::fromStdString(rootPath() + "/xdg"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(list, {});
        QVERIFY(process.waitForFinished(20000));
        const QString listed = QString::fromUtf8(process.readAllStandardOutput());
        // A whole line made of a date, a time and the original path. The path is escaped because
        // it holds characters that have meaning in regular expressions.
        const QRegularExpression line("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d " +
                                          QRegularExpression::escape(QString::fromStdString(item)) + "$",
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(listed).hasMatch(), qPrintable(listed));

        process.setWorkingDirectory(QString::fromStdString(parent));
        // The restore runs from the item's folder with the item's path, and "0" followed by a line
        // feed answers its prompt; closing the channel ends the input.
        process.start(restore, {QString::fromStdString(item)});
        process.write("0\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(readFile(item), std::optional<std::string>(content));
        // After the tool restores the item, the volume Trash must hold neither the item nor its
        // info file.
        QVERIFY(namesIn(volume + "/.Trash-" + kUid + "/files").empty());
        QVERIFY(namesIn(volume + "/.Trash-" + kUid + "/info").empty());
    }
};

int main(int argc, char** argv) {
    // Runs the tests inside a private mount namespace. When that cannot be had, the reason lands
    // in namespaceUnavailable and every test needing a volume skips with it.
    return runInPrivateMountNamespace<VolumeTrashTest>(argc, argv, namespaceUnavailable);
}

#include "tst_volume_trash.moc"
