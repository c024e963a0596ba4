// Sizes on the Linux profile are disk usage as `du` counts it: a candidate's
// size and every total equal `du -s -B1` over the same items, sparse files
// by their blocks with their length beside, a file with several links once.
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include "DeveloperHomeScan.h"
#include "FixtureSupport.h"
#include "Places.h"
#include "SizeAssessment.h"

using namespace dustwane;

namespace {

// `du -s -B1` over the paths together: each file once across all of them.
std::int64_t diskUsage(const QStringList& paths) {
    QProcess du;
    du.start("du", QStringList{"-s", "-c", "-B1", "--"} + paths);
    if (!du.waitForFinished(-1) || du.exitCode() != 0) return -1;
    const QList<QByteArray> lines = du.readAllStandardOutput().trimmed().split('\n');
    return lines.last().split('\t').first().toLongLong();
}

// A file of `length` bytes whose first block holds data and the rest is a hole.
void writeMostlyHoles(const std::string& path, std::int64_t length) {
    fixture::writeFile(path, 4096);
    QVERIFY(::truncate(path.c_str(), length) == 0);
}

void hardLink(const std::string& target, const std::string& path) {
    QVERIFY(::link(target.c_str(), path.c_str()) == 0);
}

// Each fixture builds below the cache folder; the names are the candidates.
using Build = void (*)(const std::string& cache);

}  // namespace

Q_DECLARE_METATYPE(Build)

class DiskUsageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qputenv("HOME", QByteArray::fromStdString(home_.path()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home_.path() + "/.local/share"));
    }

    // Each row: what is built, the candidates, the length of their regular
    // files (each file once).
    void sizesAreDiskUsage_data() {
        QTest::addColumn<Build>("build");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<std::int64_t>("apparent");
        QTest::addRow("a sparse file") << Build([](const std::string& cache) {
            writeMostlyHoles(cache + "/disk.img", 1'200'000'000);
        }) << QStringList{"disk.img"} << std::int64_t(1'200'000'000);
        QTest::addRow("a folder of sparse files") << Build([](const std::string& cache) {
            fixture::makeFolder(cache + "/vm");
            for (int k = 0; k < 10; ++k) writeMostlyHoles(cache + "/vm/part" + std::to_string(k), 79'000'000'000);
            fixture::writeFile(cache + "/vm/log", 5000);
        }) << QStringList{"vm"} << std::int64_t(790'000'005'000);
        QTest::addRow("hard links inside one candidate") << Build([](const std::string& cache) {
            fixture::makeFolder(cache + "/store/a");
            fixture::writeFile(cache + "/store/a/blob", 300'000);
            hardLink(cache + "/store/a/blob", cache + "/store/blob-again");
            hardLink(cache + "/store/a/blob", cache + "/store/a/blob-third");
        }) << QStringList{"store"} << std::int64_t(300'000);
        QTest::addRow("hard links across two candidates") << Build([](const std::string& cache) {
            fixture::makeFolder(cache + "/one");
            fixture::makeFolder(cache + "/two/deeper");
            fixture::writeFile(cache + "/one/shared", 200'000);
            fixture::writeFile(cache + "/two/own", 7000);
            hardLink(cache + "/one/shared", cache + "/two/deeper/shared");
            hardLink(cache + "/one/shared", cache + "/linked-file");
        }) << QStringList{"one", "two", "linked-file"} << std::int64_t(407'000);
        QTest::addRow("a folder of both") << Build([](const std::string& cache) {
            fixture::makeFolder(cache + "/mixed/sub/subsub");
            writeMostlyHoles(cache + "/mixed/sparse", 50'000'000);
            hardLink(cache + "/mixed/sparse", cache + "/mixed/sub/sparse-link");
            fixture::writeFile(cache + "/mixed/sub/subsub/data", 123'456);
            hardLink(cache + "/mixed/sub/subsub/data", cache + "/mixed/data-link");
            fixture::makeLink("sparse", cache + "/mixed/symlink");
        }) << QStringList{"mixed"} << std::int64_t(50'123'456);
        // A folder's own blocks are no content: folders that hold no file
        // with a length are empty, as on the macOS profile.
        QTest::addRow("empty folders beside a full one") << Build([](const std::string& cache) {
            fixture::makeFolder(cache + "/empty");
            fixture::makeFolder(cache + "/hollow/sub");
            fixture::writeFile(cache + "/hollow/sub/zero", 0);
            fixture::makeFolder(cache + "/full");
            fixture::writeFile(cache + "/full/data", 5000);
        }) << QStringList{"full"} << std::int64_t(5000);
    }
    void sizesAreDiskUsage() {
        QFETCH(Build, build);
        QFETCH(QStringList, candidates);
        QFETCH(std::int64_t, apparent);
        const std::string cache = home_.path() + "/.cache";
        QDir(QString::fromStdString(cache)).removeRecursively();
        fixture::makeFolder(cache);
        build(cache);

        const ScanReport report = fixture::scan(linuxPlaces(PlaceEnvironment{}));
        QStringList paths;
        SizeTotal total;
        std::int64_t apparentTotal = 0;
        for (const QString& name : candidates) {
            const std::vector<const RadazarItem*> found = fixture::named(report, name.toStdString());
            QCOMPARE(found.size(), std::size_t(1));
            const RadazarItem& item = *found.front();
            const QString path = QString::fromStdString(cache) + "/" + name;
            QVERIFY(item.sizeComplete);
            QCOMPARE(item.bytes, diskUsage({path}));
            total.add(item.bytes, item.sharedFiles);
            apparentTotal += item.apparentBytes;
            paths << path;
        }
        QCOMPARE(report.items.size(), std::size_t(candidates.size()));
        QCOMPARE(total.bytes(), diskUsage(paths));
        // Each candidate's files by their lengths; a file shared between two
        // candidates is in each of them.
        if (candidates.size() == 1)
            QCOMPARE(apparentTotal, apparent);
        else
            QVERIFY(apparentTotal >= apparent);
    }

    // The macOS profile keeps its measure: a file by its length.
    void macosProfileKeepsLengths() {
        const std::string cache = home_.path() + "/Library/Caches";
        fixture::makeFolder(cache);
        fixture::writeSparseFile(cache + "/sparse.bin", 3'000'000'000);
        const ScanReport report = fixture::scan(macosPlaces());
        const std::vector<const RadazarItem*> found = fixture::named(report, "sparse.bin");
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found.front()->bytes, std::int64_t(3'000'000'000));
        QCOMPARE(found.front()->apparentBytes, std::int64_t(-1));
    }

private:
    fixture::TempRoot home_;
};

QTEST_GUILESS_MAIN(DiskUsageTest)
#include "tst_disk_usage.moc"
