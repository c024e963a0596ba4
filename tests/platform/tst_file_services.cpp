// The POSIX file services against real fixture trees: listing, the directory
// walk over their steps (compared with an independent walk), its controls,
// descriptor use on deep trees, unreadable entries and status without
// following links.
#include <QtTest>

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "FileServices.h"
#include "DirectoryWalker.h"
#include "FixtureSupport.h"
#include "Paths.h"
#include "ScriptedDirectoryAccess.h"
#include "TreeWalk.h"

using namespace dustwane;

namespace {

// The count includes ".", ".." and the descriptor this opendir holds, so only the difference
// between two counts means anything. Without /proc it stays 0.
int openDescriptorCount() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

// The facts on which the walk under test and the standard library's walk must agree. allocated and
// size stay -1 for anything that is not a regular file, so only regular files are compared by
// size.
struct Seen {
    bool regular = false;
    bool directory = false;
    bool link = false;
    int depth = 0;
    std::int64_t allocated = -1;
    std::int64_t size = -1;
    // The defaulted == compares every field, so any single difference fails the match for that
    // path.
    bool operator==(const Seen&) const = default;
};

using Action = DirectoryWalker::Action;

// A walk over the file services' steps, every folder entered.
bool walkTree(const FileServices& files, const std::string& root, const fixture::TreeWalkVisit& visit,
              const fixture::TreeWalkFailure& failed, const fixture::TreeWalkOptions& options = {}) {
    // Walks through the services' own directory steps, so ScriptedStepFiles can put its scripted
    // failures into any walk made here.
    return fixture::walkTree(files.directories(), root, options, visit, failed);
}

// Failures as "path errno".
fixture::TreeWalkFailure collect(std::vector<std::string>& errors) {
    // Keeps errors by reference, so the vector must outlive the walk. A path /t/a/b that fails
    // with EIO, 5 on Linux, is stored as "/t/a/b 5".
    return [&errors](std::string_view path, int error) {
        errors.push_back(std::string(path) + " " + std::to_string(error));
    };
}

// Records facts under each full path and enters every folder. With no errors vector, failures go
// to a local one and are dropped.
std::map<std::string, Seen> walk(const FileServices& files, const std::string& root,
                                 std::vector<std::string>* errors = nullptr) {
    std::map<std::string, Seen> seen;
    std::vector<std::string> ignored;
    walkTree(
        files, root,
        [&](const fixture::WalkedEntry& walked) {
            Seen s;
            s.regular = walked.type == EntryType::regular;
            s.directory = walked.type == EntryType::directory;
            s.link = walked.type == EntryType::symlink;
            // The walk counts the root's children as depth 0, so both walks add 1 and match at 1
            // for those children.
            s.depth = walked.entry.depth + 1;
            if (s.regular) {
                // Assumes the walk passes a status for every regular file; for any other type it
                // is never read.
                s.allocated = walked.status->allocatedBytes;
                s.size = walked.status->size;
            }
            seen[std::string(walked.entry.path)] = s;
            return Action::descend;
        },
        collect(errors ? *errors : ignored));
    return seen;
}

// The first name of a folder's listing, in the system's order.
std::string firstListed(const std::string& folder) {
    std::string name;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            name = entry->d_name;
            if (name != "." && name != "..") break;
        }
        ::closedir(dir);
    }
    return name;
}

// The same facts gathered by the standard library's own walk.
std::map<std::string, Seen> referenceWalk(const std::string& root) {
    namespace fs = std::filesystem;
    std::map<std::string, Seen> seen;
    // By default the iterator does not enter linked folders, like the walk under test, which
    // reports a link but never goes through it.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string path = it->path().native();
        struct stat st;
        // An entry that disappears between listing and lstat is skipped rather than recorded as an
        // error.
        if (::lstat(path.c_str(), &st) != 0) continue;
        Seen s;
        s.regular = S_ISREG(st.st_mode);
        s.directory = S_ISDIR(st.st_mode);
        s.link = S_ISLNK(st.st_mode);
        s.depth = it.depth() + 1;
        if (s.regular) {
            s.allocated = static_cast<std::int64_t>(st.st_blocks) * 512;
            s.size = st.st_size;
        }
        seen[path] = s;
    }
    return seen;
}

}  // namespace

class FileServicesTest : public QObject {
    Q_OBJECT

private slots:
    // The first object keeps the HOME it read, even after the variable changes, while a new object
    // reads the new value.
    void homeFolderComesFromTheEnvironmentOnce() {
        const QByteArray saved = qgetenv("HOME");
        qputenv("HOME", "/tmp/dustwane-first-home");
        PosixFileServices files;
        QCOMPARE(files.homeFolder(), std::string("/tmp/dustwane-first-home"));
        qputenv("HOME", "/tmp/dustwane-second-home");
        QCOMPARE(files.homeFolder(), std::string("/tmp/dustwane-first-home"));
        QCOMPARE(PosixFileServices().homeFolder(), std::string("/tmp/dustwane-second-home"));
        qputenv("HOME", saved);
    }

    // Checks that names beginning with '.' are left out, that a name which is not valid UTF-8 is
    // kept byte for byte, and that a link to a folder counts as a link and not as a folder.
    void listChildrenLeavesOutHiddenEntries() {
        fixture::TempRoot root;
        const std::string folder = root.path() + "/folder";
        fixture::makeFolder(folder + "/sub");
        fixture::makeFolder(folder + "/.hiddenFolder");
        fixture::writeFile(folder + "/a.txt", 3);
        fixture::writeFile(folder + "/.hidden.zip", 3);
        fixture::writeFile(folder + "/caf\xe9\xff", 3);
        fixture::makeLink("sub", folder + "/link");

        PosixFileServices files;
        std::vector<ChildEntry> children;
        int error = 0;
        QVERIFY(files.listChildren(folder + "/", children, &error));
        std::map<std::string, ChildEntry> byName;
        for (const ChildEntry& child : children) byName[child.name] = child;
        QCOMPARE(byName.size(), std::size_t(4));
        QVERIFY(byName.count("a.txt") && byName.count("sub") && byName.count("link") && byName.count("caf\xe9\xff"));
        QCOMPARE(byName["caf\xe9\xff"].path, folder + "/caf\xe9\xff");
        QVERIFY(byName["sub"].isDirectory && !byName["sub"].isSymlink);
        QVERIFY(byName["link"].isSymlink && !byName["link"].isDirectory);
        QVERIFY(!byName["a.txt"].isDirectory && !byName["a.txt"].isSymlink);

        // A folder given through a link is listed; its children keep that spelling.
        QVERIFY(files.listChildren(folder + "/link", children, &error));
        // children held four entries before this call, so getting none here shows that
        // listChildren replaces the vector rather than adding to it.
        QCOMPARE(children.size(), std::size_t(0));
        fixture::writeFile(folder + "/sub/inner", 1);
        QVERIFY(files.listChildren(folder + "/link", children, &error));
        QCOMPARE(children.size(), std::size_t(1));
        QCOMPARE(children[0].path, folder + "/link/inner");
    }

    // A missing folder must report ENOENT and a plain file ENOTDIR, each through the error
    // out-parameter.
    void listChildrenFailures_data() {
        QTest::addColumn<std::string>("relative");
        QTest::addColumn<int>("expectedError");
        QTest::addRow("missing folder") << std::string("/missing") << ENOENT;
        QTest::addRow("a file") << std::string("/file") << ENOTDIR;
    }
    void listChildrenFailures() {
        QFETCH(std::string, relative);
        QFETCH(int, expectedError);
        fixture::TempRoot root;
        fixture::writeFile(root.path() + "/file", 1);
        PosixFileServices files;
        // The vector starts with one entry, so the check at the end shows that a failed listing
        // also clears it.
        std::vector<ChildEntry> children{ChildEntry{}};
        int error = 0;
        QVERIFY(!files.listChildren(root.path() + relative, children, &error));
        QCOMPARE(error, expectedError);
        QVERIFY(children.empty());
    }

    // The tree mixes hidden names, a nested bundle-like folder, a name that is not valid UTF-8,
    // links to a folder, to a file and to nowhere, a FIFO, and a sparse file of five billion
    // bytes.
    void walkMatchesAnIndependentOne() {
        fixture::TempRoot root;
        const std::string top = root.path() + "/tree";
        fixture::makeFolder(top + "/a/b/c");
        fixture::makeFolder(top + "/.hidden/inner");
        fixture::makeFolder(top + "/Tool.app/Contents/MacOS");
        fixture::makeFolder(top + "/target/deeper");
        fixture::writeFile(top + "/a/one", 5000);
        fixture::writeFile(top + "/a/b/c/two", 1);
        fixture::writeFile(top + "/.hidden/inner/.three", 70000);
        fixture::writeFile(top + "/Tool.app/Contents/MacOS/tool", 10);
        fixture::writeFile(top + "/target/deeper/not-through-link", 10);
        fixture::writeSparseFile(top + "/a/sparse.img", 5'000'000'000);
        fixture::writeFile(top + "/\xff\xfe-name", 3);
        fixture::makeLink("target", top + "/dirlink");
        fixture::makeLink("a/one", top + "/filelink");
        fixture::makeLink("nowhere", top + "/dangling");
        QVERIFY(::mkfifo((top + "/pipe").c_str(), 0644) == 0);

        PosixFileServices files;
        std::vector<std::string> errors;
        const auto seen = walk(files, top, &errors);
        // No entry here may fail; any error shows up as "path errno" in the comparison output.
        QCOMPARE(errors, std::vector<std::string>{});
        const auto expected = referenceWalk(top);
        // Equal sizes plus every expected path found with equal facts means the two walks saw the
        // same set of entries.
        QCOMPARE(seen.size(), expected.size());
        for (const auto& [path, facts] : expected) {
            QVERIFY2(seen.count(path), path.c_str());
            QVERIFY2(seen.at(path) == facts, path.c_str());
        }
        QVERIFY(seen.count(top + "/dirlink") && seen.at(top + "/dirlink").link);
        // dirlink is reported, but its target's contents are not reached through it.
        QVERIFY(!seen.count(top + "/dirlink/deeper"));
        QCOMPARE(seen.at(top + "/a/sparse.img").size, std::int64_t(5'000'000'000));
        // An allocation far below the size shows that allocatedBytes comes from blocks and not
        // from size.
        QVERIFY(seen.at(top + "/a/sparse.img").allocated < 1'000'000);
    }

    void visitorControlsTheWalk() {
        fixture::TempRoot root;
        const std::string top = root.path() + "/tree";
        fixture::makeFolder(top + "/skip/below");
        fixture::makeFolder(top + "/keep/below");
        fixture::writeFile(top + "/skip/below/f", 1);
        fixture::writeFile(top + "/keep/below/f", 1);

        PosixFileServices files;
        std::set<std::string> seen;
        const auto ignore = [](std::string_view, int) {};
        QVERIFY(walkTree(
            files, top,
            [&](const fixture::WalkedEntry& walked) {
                seen.insert(std::string(walked.entry.path));
                // Action::next reports "skip" itself but does not enter it, so skip/below and its
                // file stay unseen while keep is walked in full.
                return walked.entry.name == "skip" ? Action::next : Action::descend;
            },
            ignore));
        QCOMPARE(seen,
                 (std::set<std::string>{top + "/skip", top + "/keep", top + "/keep/below", top + "/keep/below/f"}));

        int visits = 0;
        QVERIFY(walkTree(
            files, top,
            [&](const fixture::WalkedEntry&) {
                ++visits;
                // Action::stop on the very first entry ends the whole walk, and the walk still
                // reports success.
                return Action::stop;
            },
            ignore));
        QCOMPARE(visits, 1);
    }

    void deepTreesNeitherRecurseNorHoardDescriptors() {
        fixture::TempRoot root;
        const std::string top = root.path() + "/tree";
        // A spine 120 folders deep with a side folder holding one file at every
        // level: the walk must come back up to each level after going deep.
        std::string spine = top;
        // Each of the 120 spine levels has a side folder with one file f, so all 120 files can
        // only be seen if the walk comes back up to every level.
        for (int level = 0; level < 120; ++level) {
            fixture::makeFolder(spine + "/side");
            fixture::writeFile(spine + "/side/f", 1);
            spine += "/s";
        }
        fixture::makeFolder(spine);
        // A plain chain far deeper than any descriptor budget.
        std::string chain = top + "/chain";
        fixture::makeFolder(chain);
        // top/chain is depth 1, so 1500 more levels make the deepest entry depth 1501, the value
        // checked below.
        for (int level = 0; level < 1500; ++level) {
            chain += "/d";
            QVERIFY(::mkdir(chain.c_str(), 0755) == 0);
        }

        PosixFileServices files;
        const int descriptorsBefore = openDescriptorCount();
        int sideFiles = 0;
        int deepest = 0;
        int mostDescriptors = 0;
        std::vector<std::string> errors;
        QVERIFY(walkTree(
            files, top,
            [&](const fixture::WalkedEntry& walked) {
                if (walked.type == EntryType::regular && walked.entry.name == "f") ++sideFiles;
                deepest = std::max(deepest, walked.entry.depth + 1);
                // Sampling at every visit makes mostDescriptors the peak during the walk, not just
                // the count at the end.
                mostDescriptors = std::max(mostDescriptors, openDescriptorCount());
                return Action::descend;
            },
            collect(errors)));
        QCOMPARE(errors, std::vector<std::string>{});
        QCOMPARE(sideFiles, 120);
        QCOMPARE(deepest, 1501);
        // At most 40 descriptors more than before the walk, even at depth 1501, and every one is
        // closed again once the walk ends.
        QVERIFY2(mostDescriptors <= descriptorsBefore + 40, qPrintable(QString::number(mostDescriptors)));
        QCOMPARE(openDescriptorCount(), descriptorsBefore);
    }

    // Every step of the walk can fail: the walk reports the failure once,
    // keeps what it could read and goes on with the rest.
    void failingStepsAreReportedAndTheWalkGoesOn_data() {
        using Step = fixture::ScriptedDirectoryAccess::Step;
        // Expected entries are paths below the root, listed sorted so they match the map order of
        // walk; "5" in the errors is EIO, the scripted default.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QStringList>("errors");
        const QStringList all{"a", "a/b", "a/b/f", "a/b/g", "a/b/g/h", "c"};
        QTest::addRow("nothing fails") << int(Step::none) << QString() << all << QStringList{};
        QTest::addRow("a subfolder cannot be opened")
            << int(Step::openSubfolder) << "b" << QStringList{"a", "a/b", "c"} << QStringList{"a/b 5"};
        // Its first entry (f or g, as the listing has them) is kept.
        QTest::addRow("a listing fails part way")
            << int(Step::readListing) << "b" << QStringList{"a", "a/b", "c"} << QStringList{"a/b 5"};
        QTest::addRow("an entry's status cannot be read")
            << int(Step::statusAt) << "f" << QStringList{"a", "a/b", "a/b/g", "a/b/g/h", "c"} << QStringList{"a/b/f 5"};
    }
    void failingStepsAreReportedAndTheWalkGoesOn() {
        QFETCH(int, step);
        QFETCH(QString, name);
        QFETCH(QStringList, seen);
        QFETCH(QStringList, errors);
        fixture::TempRoot root;
        const std::string top = root.path() + "/t";
        fixture::makeFolder(top + "/a/b/g");
        fixture::writeFile(top + "/a/b/f", 10);
        fixture::writeFile(top + "/a/b/g/h", 10);
        fixture::writeFile(top + "/c", 10);
        fixture::ScriptedStepFiles files;
        // The row stores the step as an int, which is turned back into the enum here.
        files.steps.failing = fixture::ScriptedDirectoryAccess::Step(step);
        files.steps.name = name.toStdString();
        // Used only by the readListing row: one entry of a/b survives before the listing fails.
        files.steps.entriesBeforeFailure = 1;
        std::vector<std::string> failures;
        const auto walked = walk(files, top, &failures);
        QStringList gotSeen, gotErrors;
        // Cuts off the root and its slash, so /…/t/a/b becomes "a/b". The map gives the paths
        // already in sorted order.
        for (const auto& [path, facts] : walked) gotSeen << QString::fromStdString(path.substr(top.size() + 1));
        for (const auto& failure : failures) gotErrors << QString::fromStdString(failure.substr(top.size() + 1));
        // Which entry survives the partial listing depends on the system's order, so it is added
        // to the expected list here; if it is g, its child h is walked too.
        if (files.steps.failing == fixture::ScriptedDirectoryAccess::Step::readListing) {
            const std::string first = firstListed(top + "/a/b");
            seen << QString::fromStdString("a/b/" + first);
            if (first == "g") seen << "a/b/g/h";
            seen.sort();
        }
        QCOMPARE(gotSeen, seen);
        QCOMPARE(gotErrors, errors);
    }

    // A chain far deeper than the descriptors a walk keeps: each folder is
    // opened once through its parent on the way down and once through its
    // child's ".." on the way back, never again from the root.
    void deepChainIsWalkedThroughNeighbouringDescriptors() {
        fixture::TempRoot root;
        const std::string top = root.path() + "/t";
        fixture::makeFolder(top);
        // Every level holds a z-side file, so sides reaches 200 only if the walk comes back to
        // each of the 200 levels.
        const int depth = 200;
        std::string level = top;
        for (int i = 0; i < depth; ++i) {
            fixture::writeFile(level + "/z-side", 1);
            level += "/d";
            QVERIFY(::mkdir(level.c_str(), 0755) == 0);
        }
        fixture::ScriptedStepFiles files;
        int sides = 0;
        const auto countSides = [&](const fixture::WalkedEntry& walked) {
            if (walked.entry.name == "z-side") ++sides;
            return Action::descend;
        };
        // Any failure report fails the test through QFAIL inside the failure callback.
        QVERIFY(walkTree(files, top, countSides, [](std::string_view, int) { QFAIL("no entry is unreadable"); }));
        QCOMPARE(sides, depth);
        // Each folder is opened once on the way down and at most once more through ".." on the way
        // up, plus the root: at most 1 + 2 × 200 = 401 opens.
        QVERIFY2(files.steps.opened() <= 1 + 2 * depth, qPrintable(QString::number(files.steps.opened())));
        QVERIFY(files.steps.mostOpen() <= int(DirectoryWalker::maximumOpenFolders) + 1);

        // When ".." cannot be opened, the folder is found again by its names.
        fixture::ScriptedStepFiles noParent;
        // openParent fails on every call, so coming back up has to reopen each folder from its
        // names; all 200 side files must still be found and no error reported.
        noParent.steps.failing = fixture::ScriptedDirectoryAccess::Step::openParent;
        sides = 0;
        std::vector<std::string> errors;
        QVERIFY(walkTree(noParent, top, countSides, collect(errors)));
        QCOMPARE(sides, depth);
        QCOMPARE(errors, std::vector<std::string>{});
    }

    // The child drops privileges, because a privileged process could read a folder with mode 0
    // anyway.
    void unreadableEntriesAreReportedAndTheWalkGoesOn() {
        fixture::TempRoot root;
        const std::string top = root.path() + "/tree";
        fixture::makeFolder(top + "/locked/inner");
        fixture::makeFolder(top + "/open");
        fixture::writeFile(top + "/locked/inner/hidden-away", 10);
        fixture::writeFile(top + "/open/visible", 10);
        QVERIFY(::chmod((top + "/locked").c_str(), 0) == 0);

        const std::string outcome = fixture::runUnprivileged([&] {
            PosixFileServices files;
            std::vector<std::string> errors;
            const auto seen = walk(files, top, &errors);
            std::ostringstream out;
            for (const auto& [path, facts] : seen) out << "seen " << path << "\n";
            for (const auto& error : errors) out << "error " << error << "\n";
            std::vector<ChildEntry> children;
            int listError = 0;
            out << "list " << files.listChildren(top + "/locked", children, &listError) << " " << listError << "\n";
            out << "walk-locked "
                << walkTree(
                       files, top + "/locked", [](const fixture::WalkedEntry&) { return Action::descend; },
                       [](std::string_view, int) {})
                << "\n";
            return out.str();
        });
        ::chmod((top + "/locked").c_str(), 0755);

        // locked is seen as an entry but fails to open with EACCES, and nothing inside it is seen.
        // Listing it directly prints 0 with EACCES, and walking it as the root prints 0.
        const std::string expected = "seen " + top + "/locked\n" + "seen " + top + "/open\n" + "seen " + top +
                                     "/open/visible\n" + "error " + top + "/locked " + std::to_string(EACCES) + "\n" +
                                     "list 0 " + std::to_string(EACCES) + "\n" + "walk-locked 0\n";
        QCOMPARE(outcome, expected);
    }

    void rootLinkIsFollowedOnlyWhenAsked() {
        fixture::TempRoot root;
        fixture::makeFolder(root.path() + "/real");
        fixture::writeFile(root.path() + "/real/f", 1);
        fixture::makeLink("real", root.path() + "/link");
        PosixFileServices files;
        int visits = 0;
        auto count = [&](const fixture::WalkedEntry&) {
            ++visits;
            return Action::descend;
        };
        auto ignore = [](std::string_view, int) {};
        // By default a root that is a link is not followed: the walk fails and visits nothing.
        QVERIFY(!walkTree(files, root.path() + "/link", count, ignore));
        QCOMPARE(visits, 0);
        fixture::TreeWalkOptions options;
        options.followRootLink = true;
        QVERIFY(walkTree(files, root.path() + "/link", count, ignore, options));
        // Followed, the walk reaches real's single file f, so there is exactly one visit.
        QCOMPARE(visits, 1);
    }

    void statusForEveryEntryWhenAsked() {
        fixture::TempRoot root;
        fixture::makeFolder(root.path() + "/t/sub");
        fixture::makeLink("sub", root.path() + "/t/link");
        fixture::setModified(root.path() + "/t/sub", 1'234'567'890, 42);
        PosixFileServices files;
        std::map<std::string, bool> hasStatus;
        fixture::TreeWalkOptions options;
        options.statusOfEveryEntry = true;
        // With statusOfEveryEntry, a folder and a link also carry a status, not only regular
        // files.
        walkTree(
            files, root.path() + "/t",
            [&](const fixture::WalkedEntry& walked) {
                hasStatus[std::string(walked.entry.name)] = walked.status != nullptr;
                if (walked.entry.name == "sub") {
                    // QCOMPARE returns from the function it is in on failure, so it is wrapped in
                    // a void lambda inside a visitor that has to return an Action.
                    [&] {
                        // The modification time survives down to the nanosecond: 1234567890
                        // seconds and 42 nanoseconds as set above.
                        QCOMPARE(walked.status->modifiedSeconds, std::int64_t(1'234'567'890));
                        QCOMPARE(walked.status->modifiedNanoseconds, std::int64_t(42));
                    }();
                }
                return Action::descend;
            },
            [](std::string_view, int) {}, options);
        QCOMPARE(hasStatus, (std::map<std::string, bool>{{"sub", true}, {"link", true}}));
    }

    void statusAndAttributesDoNotFollowLinks() {
        fixture::TempRoot root;
        fixture::makeFolder(root.path() + "/dir");
        fixture::writeFile(root.path() + "/file", 1234);
        fixture::makeLink("dir", root.path() + "/link");
        PosixFileServices files;

        const auto link = files.statusNoFollow(root.path() + "/link");
        QVERIFY(link && link->isSymlink() && !link->isDirectory());
        // A link's own size is the length of its target text: "dir" gives 3.
        QCOMPARE(link->size, std::int64_t(3));
        const auto file = files.statusNoFollow(root.path() + "/file");
        QVERIFY(file && file->isRegular());
        QCOMPARE(file->size, std::int64_t(1234));
        QCOMPARE(file->allocatedBytes, fixture::allocatedBytes(root.path() + "/file"));
        QVERIFY(!files.statusNoFollow(root.path() + "/missing"));

        const auto dirAttributes = files.itemAttributes(root.path() + "/dir");
        QVERIFY(dirAttributes && dirAttributes->isDirectory);
        const auto linkAttributes = files.itemAttributes(root.path() + "/link");
        // itemAttributes does not follow the link either: a link to a folder is not reported as a
        // folder.
        QVERIFY(linkAttributes && !linkAttributes->isDirectory);
        const auto fileAttributes = files.itemAttributes(root.path() + "/file");
        QVERIFY(fileAttributes && fileAttributes->size == 1234);
        QVERIFY(!files.itemAttributes(root.path() + "/missing"));
    }
};

// Runs without an application object, because the tests only use file calls and comparisons.
QTEST_APPLESS_MAIN(FileServicesTest)
#include "tst_file_services.moc"
