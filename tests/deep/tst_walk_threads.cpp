// The walk on two threads finds exactly what it finds on one: the whole deep
// run (progress, leads, duplicates, remnants, largest folders), every entry
// of a walk with its status, and the size assessment, on a tree
// with hidden entries, links, packages, folders that fail to open or to be
// read, a chain 10,000 folders deep and a folder of 100,000 entries. The
// helper opens no folder the walk would not enter, and both keep within the
// walk's descriptors.
#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <sstream>

#include "DeepEngineFixture.h"
#include "DirectoryWalker.h"
#include "FileServices.h"
#include "RadazarEngine.h"
#include "ScriptedDirectoryAccess.h"
#include "TreeWalk.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

constexpr int chainDepth = 10'000;
constexpr int bigFolderEntries = 100'000;

using Step = fixture::ScriptedDirectoryAccess::Step;

void makeEmptyFiles(const std::string& folder, int count) {
    makeFolder(folder);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    for (int i = 0; i < count; ++i) {
        const std::string name = "e" + std::to_string(i);
        const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(file >= 0);
        ::close(file);
    }
    ::close(fd);
}

// A chain of folders `depth` deep below `top`, a file and an empty folder
// beside each level, built through descriptors (its paths pass PATH_MAX).
void makeChain(const std::string& top, int depth) {
    makeFolder(top);
    int level = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < depth && level >= 0; ++i) {
        ::mkdirat(level, "side", 0755);
        const int file = ::openat(level, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, "xy", 2), ssize_t{2});
        ::close(file);
        QCOMPARE(::mkdirat(level, "d", 0755), 0);
        const int next = ::openat(level, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(level);
        level = next;
    }
    QVERIFY(level >= 0);
    ::close(level);
}

// Takes the chain apart level by level, through short relative names: a
// recursive removal by path fails past PATH_MAX.
void removeChain(const std::string& top) {
    const int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    for (bool more = true; more;) {
        more = ::renameat(fd, "d/d", fd, "rest") == 0;
        ::unlinkat(fd, "d/f", 0);
        ::unlinkat(fd, "d/side", AT_REMOVEDIR);
        ::unlinkat(fd, "d", AT_REMOVEDIR);
        if (more) ::renameat(fd, "rest", fd, "d");
    }
    ::close(fd);
}

std::string describe(const FileStatus& status) {
    std::ostringstream text;
    text << status.device << ':' << status.inode << " m" << status.mode << " t" << status.modifiedSeconds << '.'
         << status.modifiedNanoseconds << " s" << status.size << " a" << status.allocatedBytes;
    return text.str();
}

std::string describe(const RunRecord& record) {
    std::ostringstream text;
    for (const auto& progress : record.progress)
        text << "progress " << progress.examined << ' ' << progress.skipped << ' ' << progress.area << '\n';
    for (const auto total : record.verificationStarts) text << "verifying " << total << '\n';
    for (const auto checked : record.verificationProgress) text << "checked " << checked << '\n';
    const DeepResult& result = record.result;
    text << "examined " << result.examined << " skipped " << result.skipped << " read " << result.duplicatesChecked
         << " cancelled " << result.cancelled << " finished " << record.finishCount << '\n';
    for (const auto& lead : result.candidates)
        text << "lead " << lead.id << ' ' << lead.bytes << ' ' << lead.reason << ' ' << lead.isInformational
             << lead.isPossibleRemnant << '\n';
    for (const auto& group : result.duplicateGroups) {
        text << "group " << group.id << ' ' << group.bytesPerFile;
        for (const auto& file : group.files) text << ' ' << file;
        text << '\n';
    }
    for (const auto& folder : result.storageFolders) {
        text << "folder " << folder.id << ' ' << folder.logicalBytes << ' ' << folder.sampledFiles;
        for (const auto& child : folder.children) text << " [" << child.id << ' ' << child.logicalBytes << ']';
        text << '\n';
    }
    return text.str();
}

struct Walked {
    std::string trace;  // every entry and failure, in order
    std::vector<std::string> opened;
    int mostOpen = 0;
    std::size_t listingThreads = 0;
};

// Steps failing as asked; on the small tree each listing is slowed down, so
// that the helper surely has its share of the walk.
void script(fixture::ScriptedDirectoryAccess& steps, Step failing, const std::string& name, bool large) {
    steps.failing = failing;
    steps.name = name;
    steps.entriesBeforeFailure = 3;
    if (!large) steps.listingDelay = std::chrono::microseconds(500);
}

Walked walk(const std::string& top, int threads, Step failing, const std::string& name, bool everyStatus, bool large) {
    fixture::ScriptedStepFiles files;
    script(files.steps, failing, name, large);
    std::ostringstream trace;
    fixture::TreeWalkOptions options;
    options.threads = threads;
    options.readAhead = true;
    options.statusOfEveryEntry = everyStatus;
    const bool opened = fixture::walkTree(
        files.directories(), top, options,
        [&](const fixture::WalkedEntry& walked) {
            trace << walked.entry.depth << ' ' << walked.entry.path.size() << ' ' << walked.entry.name << ' '
                  << int(walked.type);
            if (walked.status != nullptr) trace << ' ' << describe(*walked.status);
            trace << '\n';
            return DirectoryWalker::Action::descend;
        },
        [&](std::string_view path, int error) { trace << "! " << path.size() << ' ' << error << '\n'; });
    trace << "opened " << opened << '\n';
    return Walked{trace.str(), files.steps.openedNames(), files.steps.mostOpen(), files.steps.listingThreads()};
}

class WalkThreadsTest : public QObject {
    Q_OBJECT

    Fixture fixture_;
    std::string top_;
    std::string big_;
    std::unique_ptr<QTemporaryDir> bigDir_;

private slots:
    void initTestCase() {
        top_ = fixture_.area;
        // Hidden entries, links of every kind, a package, leads, duplicates.
        writeFile(top_ + "/.hidden/.inner/file", 300);
        writeFile(top_ + "/.dotfile", 5000, "dot");
        makeLink("../.dotfile", top_ + "/.hidden/link-to-file");
        makeLink("/nonexistent/target", top_ + "/dangling");
        makeLink("..", top_ + "/.hidden/loop");
        makeLink(top_ + "/.hidden", top_ + "/link-to-folder");
        writeFile(top_ + "/Tool.app/Contents/Info.plist", 100);
        writeFile(top_ + "/Tool.app/Contents/Resources/big.dmg", 5'000'000);
        writeFile(top_ + "/Downloads/setup.dmg", 2'000'000);
        writeFile(top_ + "/Downloads/movie.mov", 1'500'000'000);
        for (int i = 0; i < 24; ++i)
            writeFile(top_ + "/copies/set" + std::to_string(i % 3) + "/copy" + std::to_string(i), 1'000'000 + i / 2);
        // Folders of folders, so that the helper reads ahead of the walk.
        for (int a = 0; a < 12; ++a) {
            for (int b = 0; b < 6; ++b) {
                const std::string folder = top_ + "/projects/p" + std::to_string(a) + "/m" + std::to_string(b);
                for (int f = 0; f < 4; ++f) writeFile(folder + "/f" + std::to_string(f) + ".txt", a * 100 + b * 10 + f);
                if (b == 2) makeLink("f0.txt", folder + "/link");
            }
        }
        // What fails below (by name): a folder that cannot be opened, a
        // listing that fails part way, a file whose status cannot be read, a
        // folder whose status cannot be read.
        writeFile(top_ + "/projects/p3/locked/secret", 10);
        for (int i = 0; i < 8; ++i) writeFile(top_ + "/projects/p5/partial/f" + std::to_string(i), 10);
        writeFile(top_ + "/projects/p7/broken", 10);
        writeFile(top_ + "/projects/p9/unknown/inside.dmg", 2'345'678);
        // Excluded: never entered, so never read ahead.
        writeFile(top_ + "/excluded/inside/x.dmg", 3'000'000);
        // The large parts, walked once each way; in memory where the system
        // offers a tmpfs, as 100,000 files cost a disk seconds to make and
        // remove.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            bigDir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/dustwane-walk-threads-XXXXXX"));
        big_ = bigDir_ && bigDir_->isValid() ? bigDir_->path().toStdString() + "/big" : fixture_.root + "/big";
        makeEmptyFiles(big_ + "/wide/many", bigFolderEntries);
        writeFile(big_ + "/wide/a/file", 10);
        makeChain(big_ + "/chain", chainDepth);
        // Remnants: an application bundle and support folders.
        writeFile(fixture_.apps + "/Editor.app/Contents/Info.plist", 10);
        writeFile(fixture_.apps + "/Utilities/Calc.app/Contents/Info.plist", 10);
        writeFile(fixture_.home + "/Library/Application Support/Editor/state", 10);
        writeFile(fixture_.home + "/Library/Application Support/Gone Tool/cache.bin", 2'000'000);
    }

    void cleanupTestCase() { removeChain(big_ + "/chain"); }

    void deepRunIsTheSameOnOneThreadAndOnTwo_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("overlap");
        QTest::addRow("nothing fails, large parts too") << int(Step::none) << QString() << true << false;
        // Folders below the second area are listed again but not counted:
        // what the helper reads ahead there depends on the folders' tags.
        QTest::addRow("an area inside another") << int(Step::none) << QString() << false << true;
        QTest::addRow("a folder cannot be opened") << int(Step::openSubfolder) << "locked" << false << false;
        QTest::addRow("a listing fails part way") << int(Step::readListing) << "partial" << false << false;
        QTest::addRow("a status cannot be read") << int(Step::statusAt) << "broken" << false << false;
        QTest::addRow("a folder's status cannot be read from it")
            << int(Step::folderStatus) << "unknown" << false << false;
        QTest::addRow("a folder's status cannot be read at all") << int(Step::anyStatus) << "unknown" << false << false;
    }
    void deepRunIsTheSameOnOneThreadAndOnTwo() {
        QFETCH(int, step);
        QFETCH(QString, name);
        QFETCH(bool, large);
        QFETCH(bool, overlap);
        std::string runs[2];
        std::vector<std::string> opened[2];
        for (const int threads : {1, 2}) {
            auto files = std::make_shared<fixture::ScriptedStepFiles>();
            script(files->steps, Step(step), name.toStdString(), large);
            DeepConfiguration configuration = large     ? fixture_.configuration({top_, big_})
                                              : overlap ? fixture_.configuration({top_ + "/projects", top_})
                                                        : fixture_.configuration();
            configuration.files = files;
            configuration.diskThreads = threads;
            configuration.excludedPaths = std::vector<std::string>{top_ + "/excluded"};
            runs[threads - 1] = describe(runDeep(configuration));
            opened[threads - 1] = files->steps.openedNames();
            QCOMPARE(files->steps.listingThreads(), std::size_t(threads));
            QVERIFY(files->steps.mostOpen() <= int(DirectoryWalker::maximumOpenFolders) + 1);
        }
        QCOMPARE(runs[1], runs[0]);
        QCOMPARE(opened[1], opened[0]);
        // The run met all of it.
        QVERIFY(runs[0].find("group 1000011:") != std::string::npos);
        QVERIFY(runs[0].find("checked 20\n") != std::string::npos);
        QVERIFY(runs[0].find("x.dmg") == std::string::npos);
        QVERIFY(runs[0].find("big.dmg") == std::string::npos);
        for (const char* never : {"inside", "Contents", "loop", "link-to-folder"})
            QVERIFY2(std::count(opened[1].begin(), opened[1].end(), never) == 0, never);
        // A folder is entered only when its status is known, from it or by
        // its name; otherwise it is counted as skipped.
        QCOMPARE(runs[0].find("unknown/inside.dmg") != std::string::npos, Step(step) != Step::anyStatus);
        if (Step(step) == Step::folderStatus || Step(step) == Step::anyStatus)
            QVERIFY(runs[0].find(Step(step) == Step::anyStatus ? " skipped 1 " : " skipped 0 ") != std::string::npos);
    }

    void walkAndSizeAreTheSameOnOneThreadAndOnTwo_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("everyStatus");
        QTest::addColumn<bool>("large");
        QTest::addRow("nothing fails") << int(Step::none) << QString() << false << false;
        QTest::addRow("large parts") << int(Step::none) << QString() << false << true;
        QTest::addRow("status of every entry") << int(Step::none) << QString() << true << false;
        QTest::addRow("a folder cannot be opened") << int(Step::openSubfolder) << "locked" << false << false;
        QTest::addRow("a listing fails part way") << int(Step::readListing) << "partial" << false << false;
        QTest::addRow("a status cannot be read") << int(Step::statusAt) << "broken" << false << false;
    }
    void walkAndSizeAreTheSameOnOneThreadAndOnTwo() {
        QFETCH(int, step);
        QFETCH(QString, name);
        QFETCH(bool, everyStatus);
        QFETCH(bool, large);
        const std::string folder = large ? big_ : top_;
        Walked walked[2];
        for (const int threads : {1, 2}) {
            walked[threads - 1] = walk(folder, threads, Step(step), name.toStdString(), everyStatus, large);
            QVERIFY(walked[threads - 1].mostOpen <= int(DirectoryWalker::maximumOpenFolders) + 1);
            QCOMPARE(walked[threads - 1].listingThreads, std::size_t(threads));
        }
        QCOMPARE(walked[1].trace, walked[0].trace);
        QCOMPARE(walked[1].opened, walked[0].opened);
        if (large) QVERIFY(walked[0].trace.find(" e99999 ") != std::string::npos);

        if (step != int(Step::none) || everyStatus || large) return;
        SizeAssessment sizes[2];
        for (const int threads : {1, 2}) {
            fixture::ScriptedStepFiles files;
            script(files.steps, Step::none, {}, false);
            sizes[threads - 1] = assessSize(folder, files, threads);
            QCOMPARE(files.steps.listingThreads(), std::size_t(threads));
        }
        QCOMPARE(sizes[1].bytes, sizes[0].bytes);
        QCOMPARE(sizes[1].complete, sizes[0].complete);
        QVERIFY(sizes[0].complete && sizes[0].bytes > 0);
    }
};

}  // namespace

DEEP_ENGINE_TEST_MAIN(WalkThreadsTest)
#include "tst_walk_threads.moc"
