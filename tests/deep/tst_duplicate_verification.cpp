// Proven duplicates: which files are compared, the before/after identity
// checks, the 300-file cap, ordering, and stopping half-way.
#include <sys/stat.h>

#include <QCryptographicHash>
#include <algorithm>
#include <set>

#include "DeepEngineFixture.h"
#include "DuplicateVerification.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

// Hashes size zero bytes in 64 KiB chunks without allocating the whole file. 1,000,000 bytes gives
// 15 full chunks and a last chunk of 16,960 bytes. pairs relies on writeFile without a pattern
// producing zero-filled files.
std::string sha256OfZeros(std::int64_t size) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QByteArray zeros(1 << 16, '\0');
    for (std::int64_t done = 0; done < size; done += zeros.size())
        hash.addData(
            QByteArrayView(zeros).first(static_cast<qsizetype>(std::min<std::int64_t>(zeros.size(), size - done))));
    return hash.result().toHex().toStdString();
}

// A set, so the order of files within a group does not matter.
std::set<std::string> filesOf(const DeepDuplicateGroup& group) { return {group.files.begin(), group.files.end()}; }

}  // namespace

class DuplicateVerificationTest : public QObject {
    Q_OBJECT

private slots:
    // offer accepts sizes from 1,000,000 to 2,000,000,000 inclusive. The fourth argument gives
    // each offer its own identity, so none of the repeated "/many" offers collapses into another.
    void sizeBounds() {
        DuplicateCandidates candidates;
        const ModificationTime time{1, 2};
        candidates.offer("/a", 999'999, time, {1, 1});
        candidates.offer("/b", 1'000'000, time, {1, 2});
        candidates.offer("/c", 2'000'000'000, time, {1, 3});
        candidates.offer("/d", 2'000'000'001, time, {1, 4});
        QCOMPARE(candidates.count(), 2);
        QCOMPARE(candidates.bySize().size(), std::size_t{2});
        // bySize groups candidates by size, largest first.
        QCOMPARE(candidates.bySize().begin()->first, 2'000'000'000);  // largest size first
        for (int i = 0; i < 30'000; ++i)
            candidates.offer("/many", 1'000'000 + (i % 3), time, {1, std::uint64_t(10 + i)});
        // 30,000 more offers stop at a total of 25,000 candidates.
        QCOMPARE(candidates.count(), 25'000);
    }

    // phaseTotal is the number of files verification will read: zero when the size falls outside
    // the candidate bounds.
    void pairs_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("sameContent");
        QTest::addColumn<qint64>("phaseTotal");
        QTest::addColumn<bool>("grouped");
        QTest::addRow("identical at 1,000,000 bytes") << qint64(1'000'000) << true << qint64(2) << true;
        QTest::addRow("identical at 999,999 bytes") << qint64(999'999) << true << qint64(0) << false;
        QTest::addRow("identical above 2 GB") << qint64(2'000'000'001) << true << qint64(0) << false;
        QTest::addRow("same size, different content") << qint64(3'000'000) << false << qint64(2) << false;
    }
    void pairs() {
        QFETCH(qint64, size);
        QFETCH(bool, sameContent);
        QFETCH(qint64, phaseTotal);
        QFETCH(bool, grouped);
        Fixture fixture;
        const std::string first = fixture.area + "/one/copy.bin";
        const std::string second = fixture.area + "/two/copy.bin";
        writeFile(first, size);
        writeFile(second, size);
        // The byte in the middle differs while the size stays the same, so the files are read and
        // not grouped.
        if (!sameContent) patchByte(second, size / 2, 'x');
        RunHooks hooks;
        // Anything read after this point would fail and count as skipped.
        if (phaseTotal == 0)
            hooks.onVerificationStart = [&](std::int64_t) {
                ::unlink(first.c_str());
                ::unlink(second.c_str());
            };
        const RunRecord run = runDeep(fixture.configuration(), hooks);

        // The start of verification is reported exactly once, even when there is nothing to read.
        QCOMPARE(run.verificationStarts, std::vector<std::int64_t>{phaseTotal});
        QCOMPARE(run.result.duplicatesChecked, phaseTotal);
        QCOMPARE(run.result.skipped, 0);
        if (!grouped) {
            QVERIFY(run.result.duplicateGroups.empty());
            return;
        }
        QCOMPARE(run.result.duplicateGroups.size(), std::size_t{1});
        const DeepDuplicateGroup& group = run.result.duplicateGroups.front();
        // A group id is the size and the SHA-256 hex digest, joined by a colon.
        QCOMPARE(group.id, std::to_string(size) + ":" + sha256OfZeros(size));
        QCOMPARE(group.bytesPerFile, size);
        QCOMPARE(filesOf(group), (std::set<std::string>{first, second}));
    }

    // Names of one inode are one file: removing a hard link frees nothing.
    // Only the first name met stands for its inode, and a size whose names
    // all lead to one inode is no size match at all.
    void hardLinksAreOneFile_data() {
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("copies");
        QTest::addColumn<qint64>("phaseTotal");
        QTest::addColumn<int>("groupedFiles");  // 0: no group
        // Two names of one inode are one file of its size, so there is no match and nothing is
        // read.
        QTest::addRow("two links") << 2 << 0 << qint64(0) << 0;
        // The first link name met plus the real copy are read, and together they form a group of
        // two.
        QTest::addRow("three links and a real copy") << 3 << 1 << qint64(2) << 2;
        QTest::addRow("all links of one inode") << 5 << 0 << qint64(0) << 0;
    }
    void hardLinksAreOneFile() {
        QFETCH(int, links);
        QFETCH(int, copies);
        QFETCH(qint64, phaseTotal);
        QFETCH(int, groupedFiles);
        Fixture fixture;
        const std::int64_t size = 2'000'000;
        const std::string original = fixture.area + "/link0/data.bin";
        // Every copy gets the same pattern, so content matches across copies.
        writeFile(original, size, "d");
        std::set<std::string> names{original};
        for (int i = 1; i < links; ++i) {
            const std::string name = fixture.area + "/link" + std::to_string(i) + "/data.bin";
            makeFolder(parentOf(name));
            QCOMPARE(::link(original.c_str(), name.c_str()), 0);
            names.insert(name);
        }
        std::set<std::string> copyNames;
        for (int i = 0; i < copies; ++i) {
            copyNames.insert(fixture.area + "/copy" + std::to_string(i) + "/data.bin");
            writeFile(*copyNames.rbegin(), size, "d");
        }
        const RunRecord run = runDeep(fixture.configuration());

        QCOMPARE(run.verificationStarts, std::vector<std::int64_t>{phaseTotal});
        QCOMPARE(run.result.duplicatesChecked, phaseTotal);
        QCOMPARE(run.result.skipped, 0);
        if (groupedFiles == 0) {
            QVERIFY(run.result.duplicateGroups.empty());
            return;
        }
        QCOMPARE(run.result.duplicateGroups.size(), std::size_t{1});
        const DeepDuplicateGroup& group = run.result.duplicateGroups.front();
        QCOMPARE(group.files.size(), std::size_t(groupedFiles));
        int linkNames = 0;
        for (const std::string& file : group.files) {
            if (names.count(file))
                ++linkNames;
            else
                QVERIFY2(copyNames.count(file), file.c_str());
        }
        // Exactly one link name stands for the inode. Which one depends on the order the walk
        // meets them.
        QCOMPARE(linkNames, 1);
    }

    // Three 5 MB copies free 10 MB, two 8 MB copies 8 MB.
    void groupsByFreeableSpace() {
        Fixture fixture;
        for (int i = 0; i < 2; ++i) writeFile(fixture.area + "/eight/" + std::to_string(i), 8'000'000, "8");
        for (int i = 0; i < 3; ++i) writeFile(fixture.area + "/five/" + std::to_string(i), 5'000'000, "5");
        writeFile(fixture.area + "/alone.bin", 9'000'000);
        const RunRecord run = runDeep(fixture.configuration());
        // alone.bin has a size no one shares and is not read, so 2 + 3 files are read.
        QCOMPARE(run.verificationStarts, std::vector<std::int64_t>{5});
        QCOMPARE(run.result.duplicateGroups.size(), std::size_t{2});
        QCOMPARE(run.result.duplicateGroups[0].bytesPerFile, 5'000'000);
        QCOMPARE(run.result.duplicateGroups[0].files.size(), std::size_t{3});
        QCOMPARE(run.result.duplicateGroups[1].bytesPerFile, 8'000'000);
        QCOMPARE(run.result.duplicateGroups[1].files.size(), std::size_t{2});
        QCOMPARE(filesOf(run.result.duplicateGroups[1]),
                 (std::set<std::string>{fixture.area + "/eight/0", fixture.area + "/eight/1"}));
    }

    // A candidate changed after the walk is left out and counted as skipped.
    void changedAfterTheWalk_data() {
        QTest::addColumn<QString>("change");
        QTest::addRow("deleted") << "deleted";
        QTest::addRow("grown") << "grown";
        QTest::addRow("rewritten, same size") << "rewritten";
        QTest::addRow("replaced by a link to its twin") << "link";
        QTest::addRow("replaced by a folder") << "folder";
    }
    void changedAfterTheWalk() {
        QFETCH(QString, change);
        Fixture fixture;
        // Both files are 1.5 MB of the same content. Only "changed" gets an exact modification
        // time to compare against.
        const std::string kept = fixture.area + "/kept.bin";
        const std::string changed = fixture.area + "/changed.bin";
        writeFile(kept, 1'500'000);
        writeFile(changed, 1'500'000);
        setModified(changed, 1'600'000'000, 123);
        RunHooks hooks;
        // The change happens after the walk recorded the file but before it is read.
        hooks.onVerificationStart = [&](std::int64_t) {
            if (change == "deleted") {
                ::unlink(changed.c_str());
            } else if (change == "grown") {
                writeFile(changed, 1'500'001);
            } else if (change == "rewritten") {
                setModified(changed, 1'600'000'000, 124);  // only the nanoseconds differ
            } else if (change == "link") {
                ::unlink(changed.c_str());
                makeLink(kept, changed);
            } else {
                ::unlink(changed.c_str());
                makeFolder(changed);
            }
        };
        const RunRecord run = runDeep(fixture.configuration(), hooks);
        // Both files count as checked. The changed one is skipped once, which leaves a single file
        // and no group.
        QCOMPARE(run.result.duplicatesChecked, 2);
        QCOMPARE(run.result.skipped, 1);
        QVERIFY(run.result.duplicateGroups.empty());
    }

    void readCap_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<qint64>("total");
        // 400 identical files, of which only 300 are read.
        QTest::addRow("400 candidates") << 400 << qint64(300);
        QTest::addRow("7 candidates") << 7 << qint64(7);
    }
    void readCap() {
        QFETCH(int, files);
        QFETCH(qint64, total);
        Fixture fixture;
        for (int i = 0; i < files; ++i) writeFile(fixture.area + "/same/" + std::to_string(i), 1'000'000);
        const RunRecord run = runDeep(fixture.configuration());
        QCOMPARE(run.verificationStarts, std::vector<std::int64_t>{total});
        QCOMPARE(run.result.duplicatesChecked, total);
        std::vector<std::int64_t> expectedProgress;
        // A progress report every ten files read; 7 files produce none.
        for (std::int64_t checked = 10; checked <= total; checked += 10) expectedProgress.push_back(checked);
        QCOMPARE(run.verificationProgress, expectedProgress);
        QCOMPARE(run.result.duplicateGroups.size(), std::size_t{1});
        QCOMPARE(static_cast<qint64>(run.result.duplicateGroups[0].files.size()), total);
    }

    // Files of a size no other candidate has are never opened.
    void uniqueSizesAreNotRead() {
        Fixture fixture;
        writeFile(fixture.area + "/unique.bin", 3'000'000);
        writeFile(fixture.area + "/a.bin", 2'000'000);
        writeFile(fixture.area + "/b.bin", 2'000'000);
        RunHooks hooks;
        // Deleting the file of unique size would show up as a skip if verification tried to open
        // it.
        hooks.onVerificationStart = [&](std::int64_t) { ::unlink((fixture.area + "/unique.bin").c_str()); };
        const RunRecord run = runDeep(fixture.configuration(), hooks);
        QCOMPARE(run.verificationStarts, std::vector<std::int64_t>{2});
        QCOMPARE(run.result.skipped, 0);
        QCOMPARE(run.result.duplicateGroups.size(), std::size_t{1});
    }

    // A stop during verification abandons the file being read, reads no
    // other, keeps the groups proven so far and skips remnant detection.
    void stopDuringVerification() {
        Fixture fixture;
        for (int pair = 0; pair < 20; ++pair)
            for (const char* copy : {"a", "b"})
                writeFile(fixture.area + "/p" + std::to_string(pair) + copy, 1'000'000 + pair);
        // A remnant folder that must not appear, since remnant detection is skipped after a stop.
        makeFolder(fixture.home + "/Library/Application Support/OrphanedHelper");
        CancellationFlag flag;
        RunHooks hooks;
        hooks.onVerificationProgress = [&](std::int64_t checked) {
            if (checked == 10) flag.requestStop();
        };
        const RunRecord run = runDeep(fixture.configuration(), flag, hooks);
        QVERIFY(run.result.cancelled);
        QCOMPARE(run.result.duplicatesChecked, 10);
        QCOMPARE(run.result.skipped, 1);  // the tenth file, abandoned
        QCOMPARE(run.result.duplicateGroups.size(), std::size_t{4});
        QCOMPARE(run.result.duplicateGroups[0].bytesPerFile, 1'000'019);  // largest sizes first
        QCOMPARE(run.result.duplicateGroups[3].bytesPerFile, 1'000'016);
        // No file here is a lead (under 1 GB and without an extension), so this also shows that no
        // remnant lead was added.
        QVERIFY(run.result.candidates.empty());
    }

    void digestChecks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("proven");
        QTest::addRow("unchanged file") << "file" << true;
        QTest::addRow("size other than expected") << "size" << false;
        QTest::addRow("time other than the walk's") << "time" << false;
        QTest::addRow("symbolic link") << "link" << false;
        QTest::addRow("folder") << "folder" << false;
        QTest::addRow("named pipe") << "fifo" << false;
        QTest::addRow("missing") << "missing" << false;
        QTest::addRow("stop requested") << "stop" << false;
    }
    void digestChecks() {
        QFETCH(QString, kind);
        QFETCH(bool, proven);
        Fixture fixture;
        const std::string file = fixture.area + "/data.bin";
        const std::int64_t size = 2'500'000;  // three chunks, the last partial
        // A repeated text pattern, so the chunks differ from zeros and the digest depends on every
        // chunk read.
        writeFile(file, size, "The butler tidies. ");
        setModified(file, 1'700'000'000, 5);
        std::string path = file;
        std::int64_t expected = size;
        // The modification time the walk would have recorded, down to the nanosecond.
        std::optional<ModificationTime> time = ModificationTime{1'700'000'000, 5};
        CancellationFlag flag;
        // Each row changes exactly one thing, so each refusal has a single cause.
        if (kind == "size") expected = size + 1;
        if (kind == "time") time = ModificationTime{1'700'000'000, 6};
        // path becomes a link to the unchanged file, and the digest refuses it although its target
        // would pass.
        if (kind == "link") makeLink(file, path = fixture.area + "/link.bin");
        if (kind == "folder") makeFolder(path = fixture.area + "/folder");
        // The pipe must be created for the row to test anything.
        if (kind == "fifo") QCOMPARE(::mkfifo((path = fixture.area + "/pipe").c_str(), 0644), 0);
        if (kind == "missing") path = fixture.area + "/missing";
        if (kind == "stop") flag.requestStop();
        ContentDigester digester;  // what the duplicate proof reads each file with
        // Returns no value when any check fails or a stop is requested.
        const auto digest = digester.digest(path, expected, flag, time);
        QCOMPARE(digest.has_value(), proven);
        if (!proven) return;
        QFile reference(QString::fromStdString(file));
        QVERIFY(reference.open(QIODevice::ReadOnly));
        // The digest is the hex SHA-256 of the whole file content.
        QCOMPARE(*digest,
                 QCryptographicHash::hash(reference.readAll(), QCryptographicHash::Sha256).toHex().toStdString());
        QCOMPARE(*digester.digest(path, expected, flag), *digest);  // without a walk time, buffer reused
    }
};

DEEP_ENGINE_TEST_MAIN(DuplicateVerificationTest)
#include "tst_duplicate_verification.moc"
