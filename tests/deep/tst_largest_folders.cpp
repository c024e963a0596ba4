// The largest folders of each area: what is summed, the keys, and the cuts
// to 20 folders and 8 children.
#include "DeepEngineFixture.h"
#include "LargestFolders.h"

#include <limits>

Q_DECLARE_METATYPE(std::vector<std::int64_t>)

using namespace dustwane;
using namespace dustwane::test;

class LargestFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void folderAndChildSums() {
        Fixture fixture;
        const std::string a = fixture.area;
        writeFile(a + "/Documents/Reports/q1.pdf", 4096);
        writeFile(a + "/Documents/Reports/2024/q2.pdf", 1000);
        writeFile(a + "/Documents/direct.txt", 300);
        writeFile(a + "/Documents/empty.txt", 0);
        writeFile(a + "/Documents/Tool.app/Contents/big.bin", 50'000);
        // The link to q1.pdf is not expected to add its 4096 bytes a second time: the sum of 5396
        // is 4096 + 1000 + 300, and the 50'000 bytes below Tool.app are left out as well.
        makeLink(a + "/Documents/Reports/q1.pdf", a + "/Documents/link.pdf");
        writeFile(a + "/.zshrc", 700);
        writeFile(a + "/Empty/nothing.txt", 0);
        const RunRecord run = runDeep(fixture.configuration());

        QCOMPARE(run.result.storageFolders.size(), std::size_t{1});
        const DeepStorageFolder& folder = run.result.storageFolders[0];
        QCOMPARE(folder.id, a + "/Documents");
        QCOMPARE(folder.url, a + "/Documents");
        QCOMPARE(folder.logicalBytes, 5396);
        // Three files, because the zero-byte empty.txt is not sampled; the 700-byte .zshrc lies
        // directly in the area and the Empty folder holds only zero bytes, so neither yields a
        // folder.
        QCOMPARE(folder.sampledFiles, 3);
        // Children are expected largest first: Reports with 4096 + 1000 = 5096, then direct.txt
        // with 300; the link, empty.txt and Tool.app are not among them.
        QCOMPARE(folder.children,
                 (std::vector<DeepStorageChild>{{a + "/Documents/Reports", a + "/Documents/Reports", 5096},
                                                {a + "/Documents/direct.txt", a + "/Documents/direct.txt", 300}}));
    }

    void cutsToTwentyFoldersAndEightChildren() {
        Fixture fixture;
        for (int i = 1; i <= 25; ++i) writeFile(fixture.area + "/folder" + std::to_string(i) + "/f", i * 1000);
        // With 12 children of about 100'000 bytes each, wide totals 1'200'078 bytes and outweighs
        // every folderN, the largest of which holds 25'000.
        for (int c = 1; c <= 12; ++c) writeFile(fixture.area + "/wide/child" + std::to_string(c) + "/f", 100'000 + c);
        const RunRecord run = runDeep(fixture.configuration());
        const auto& folders = run.result.storageFolders;
        QCOMPARE(folders.size(), std::size_t{20});
        QCOMPARE(folders[0].id, fixture.area + "/wide");
        for (int i = 1; i < 20; ++i)
            QCOMPARE(folders[static_cast<std::size_t>(i)].id, fixture.area + "/folder" + std::to_string(26 - i));
        QCOMPARE(folders[0].children.size(), std::size_t{8});
        for (int c = 0; c < 8; ++c)
            QCOMPARE(folders[0].children[static_cast<std::size_t>(c)].logicalBytes, 100'000 + 12 - c);
        QCOMPARE(folders[0].sampledFiles, 12);
    }

    // Folders of two areas are keyed by each area's own path.
    void keysPerArea() {
        Fixture fixture;
        writeFile(fixture.root + "/one/Caches/x/a", 10);
        writeFile(fixture.root + "/two/Caches/b", 20);
        // The trailing separator on the first area must not produce a doubled separator in the
        // keys checked below.
        const RunRecord run = runDeep(fixture.configuration({fixture.root + "/one/", fixture.root + "/two"}));
        QCOMPARE(run.result.storageFolders.size(), std::size_t{2});
        // two/Caches holds 20 bytes and comes before one/Caches with 10; a child is named by the
        // first level below the folder, so it is the folder x and not the file a.
        QCOMPARE(run.result.storageFolders[0].id, fixture.root + "/two/Caches");
        QCOMPARE(run.result.storageFolders[0].children[0].id, fixture.root + "/two/Caches/b");
        QCOMPARE(run.result.storageFolders[1].id, fixture.root + "/one/Caches");
        QCOMPARE(run.result.storageFolders[1].children[0].id, fixture.root + "/one/Caches/x");
    }

    // The calls the walk makes, area by area: an area given with a trailing
    // separator or as "/" keys its folders the same way, files directly in
    // an area and empty files count nowhere.
    void talliesByWalkPosition() {
        FolderTallies tallies;
        tallies.beginArea("/home/u");
        tallies.beginFolder("Documents");
        tallies.beginChild("Reports");
        tallies.add(4096);
        tallies.beginChild("zero");
        tallies.add(0);
        tallies.endFolder();
        // Added after endFolder, so it belongs to no folder and is not counted.
        tallies.add(500);  // .zshrc, directly in the area
        tallies.beginArea("/home/u/");
        tallies.beginFolder("Documents");
        tallies.beginChild("direct.txt");
        // "/home/u/" names the same area as "/home/u", so these 100 bytes join the same Documents
        // entry: 4096 + 100 = 4196, over 2 sampled files, because the zero-byte file is not
        // sampled.
        tallies.add(100);
        tallies.beginArea("/");
        tallies.beginFolder("Library");
        tallies.beginChild("Caches");
        tallies.add(7);
        tallies.endArea();
        const auto report = tallies.assemble();
        QCOMPARE(report.size(), std::size_t{2});
        QCOMPARE(report[0].id, std::string("/home/u/Documents"));
        QCOMPARE(report[0].logicalBytes, 4196);
        QCOMPARE(report[0].sampledFiles, 2);
        QCOMPARE(report[0].children.size(), std::size_t{2});
        QCOMPARE(report[0].children[0].id, std::string("/home/u/Documents/Reports"));
        QCOMPARE(report[0].children[1].id, std::string("/home/u/Documents/direct.txt"));
        // Area "/" yields "/Library", not "//Library"; its 7 bytes rank it after the 4196 of
        // Documents.
        QCOMPARE(report[1].id, std::string("/Library"));
        QCOMPARE(report[1].children[0].id, std::string("/Library/Caches"));
    }

    // Sums of sizes stop at the largest value instead of wrapping below zero:
    // three sparse 4 EiB files make the largest folder, not a negative one.
    void sumsSaturate_data() {
        QTest::addColumn<std::vector<std::int64_t>>("sizes");
        QTest::addColumn<std::int64_t>("expected");
        const std::int64_t max = std::numeric_limits<std::int64_t>::max();
        const std::int64_t fourEiB = std::int64_t(4) << 60;
        // Three times 2^62 is 12 EiB, above the int64 maximum of about 8 EiB, so the expected sum
        // is pinned at the maximum.
        QTest::addRow("three 4 EiB files") << std::vector<std::int64_t>{fourEiB, fourEiB, fourEiB} << max;
        QTest::addRow("reaching the largest value") << std::vector<std::int64_t>{max - 1, 1} << max;
        QTest::addRow("one past the largest value") << std::vector<std::int64_t>{max, 1, max} << max;
        // (max - 3) + 1 + 1 stays below the cap, so the exact value max - 1 is expected.
        QTest::addRow("below the largest value") << std::vector<std::int64_t>{max - 3, 1, 1} << max - 1;
    }
    void sumsSaturate() {
        QFETCH(std::vector<std::int64_t>, sizes);
        QFETCH(std::int64_t, expected);
        FolderTallies tallies;
        tallies.beginArea("/area");
        tallies.beginFolder("small");
        tallies.beginChild("f");
        tallies.add(2'000'000);
        // Beginning a new folder without endFolder is expected to close "small" with its 2'000'000
        // bytes still counted.
        tallies.beginFolder("huge");
        tallies.beginChild("sparse");
        for (const std::int64_t size : sizes) tallies.add(size);
        const auto report = tallies.assemble();
        QCOMPARE(report.size(), std::size_t{2});
        QCOMPARE(report[0].id, std::string("/area/huge"));
        QCOMPARE(report[0].logicalBytes, expected);
        // Every size in the row is sampled, even those added after the sum has reached the cap.
        QCOMPARE(report[0].sampledFiles, std::int64_t(sizes.size()));
        QCOMPARE(report[0].children.size(), std::size_t{1});
        QCOMPARE(report[0].children[0].logicalBytes, expected);
        QCOMPARE(report[1].logicalBytes, 2'000'000);
    }
};

DEEP_ENGINE_TEST_MAIN(LargestFoldersTest)
#include "tst_largest_folders.moc"
