// The local disks offered for a dive: from a mount table, only the file
// systems of block devices, never network, FUSE, pseudo or image mounts,
// each mount point once, with statvfs's figures.
#include <QTemporaryDir>
#include <QTest>

#include "LocalDisks.h"

using namespace dustwane;
using namespace dustwane::mounts;

// Rows check isLocalDisk and localDisks together, then localDisks runs on a whole table with a
// fake measurer, and last the real statvfs measurer runs on a temporary folder.
class LocalDisksTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a mount type, its source, the read-only flag and whether the mount is
    // offered. Loop sources are refused even when they carry a disk file system, while fuseblk on
    // a real device is offered.
    void offered_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("offered");
        QTest::addRow("ext4 disk") << "ext4"
                                   << "/dev/nvme0n1p2" << false << true;
        QTest::addRow("btrfs disk") << "btrfs"
                                    << "/dev/sda3" << false << true;
        QTest::addRow("read-only disk") << "ext4"
                                        << "/dev/sdb1" << true << true;
        QTest::addRow("USB stick, fuseblk") << "fuseblk"
                                            << "/dev/sdc1" << false << true;
        QTest::addRow("nfs") << "nfs4"
                             << "server:/export" << false << false;
        QTest::addRow("smb") << "cifs"
                             << "//server/share" << false << false;
        QTest::addRow("sshfs") << "fuse.sshfs"
                               << "me@host:" << false << false;
        QTest::addRow("proc") << "proc"
                              << "proc" << false << false;
        QTest::addRow("tmpfs") << "tmpfs"
                               << "tmpfs" << false << false;
        QTest::addRow("overlay") << "overlay"
                                 << "overlay" << false << false;
        QTest::addRow("snap") << "squashfs"
                              << "/dev/loop3" << true << false;
        QTest::addRow("ISO on a loop") << "iso9660"
                                       << "/dev/loop4" << true << false;
        // This row has the same type as the ext4 rows and is read-only like the read-only disk
        // row, so only the loop source makes it refused.
        QTest::addRow("read-only loop image") << "ext4"
                                              << "/dev/loop5" << true << false;
    }
    void offered() {
        QFETCH(QString, type);
        QFETCH(QString, source);
        QFETCH(bool, readOnly);
        QFETCH(bool, offered);
        // Every row uses the same mount point, so only the type, the source and the flag decide
        // the outcome.
        const MountEntry mount{"/mnt/x", type.toStdString(), source.toStdString(), readOnly};
        QCOMPARE(isLocalDisk(mount), offered);
        // The fake measurer always succeeds, so the number of disks must match isLocalDisk
        // exactly. That means localDisks applies the same filter.
        const auto disks = localDisks({mount}, [](const std::string&) { return DiskSpace{100, 60, 30}; });
        QCOMPARE(disks.size(), std::size_t(offered ? 1 : 0));
    }

    // Each mount point once, in table order; a mount that cannot be
    // measured (a file bind-mounted, gone) is left out.
    void eachPointOnceMeasured() {
        // /etc/hosts is a mount on the same device as '/', and /home appears twice, with different
        // sources.
        const std::vector<MountEntry> table{{"/", "ext4", "/dev/sda2", false},
                                            {"/etc/hosts", "ext4", "/dev/sda2", false},
                                            {"/home", "ext4", "/dev/sda3", false},
                                            {"/home", "ext4", "/dev/sda4", false}};
        const auto disks = localDisks(table, [](const std::string& point) -> std::optional<DiskSpace> {
            if (point == "/etc/hosts") return std::nullopt;
            return DiskSpace{1000, 400, 500};
        });
        // Two disks remain: '/' and the first /home. The /etc/hosts mount fails to measure, and
        // the second /home repeats a point already taken.
        QCOMPARE(disks.size(), std::size_t(2));
        QCOMPARE(disks[0].point, std::string("/"));
        // For a repeated point the first entry in table order wins, so the source is sda3 and not
        // sda4.
        QCOMPARE(disks[1].source, std::string("/dev/sda3"));
        // The figures are passed on as measured: used is the 400 the measurer returned.
        QCOMPARE(disks[1].space.used, 400);
    }

    void statvfsOfAFolderNotOfAFile() {
        QTemporaryDir dir;
        // A freshly made temporary folder must measure, with used and available each no larger
        // than size.
        const auto space = measureWithStatvfs(dir.path().toStdString());
        QVERIFY(space.has_value());
        QVERIFY(space->size > 0);
        QVERIFY(space->used <= space->size);
        QVERIFY(space->available <= space->size);
        QFile file(dir.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // An empty plain file and a path that does not exist both give no figures.
        QVERIFY(!measureWithStatvfs(file.fileName().toStdString()).has_value());
        QVERIFY(!measureWithStatvfs(dir.filePath("gone").toStdString()).has_value());
    }
};

QTEST_GUILESS_MAIN(LocalDisksTest)
#include "tst_local_disks.moc"
