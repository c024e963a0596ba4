// While moves to the Trash run, another thread keeps swapping the approved
// item, its folder and the Trash's files/ folder for links, other files and
// other folders. Whatever interleaving happens, only inspected items may end
// up confirmed in the Trash, nothing outside the allowed folder may move, and
// every byte written by the fixture must still exist somewhere. It runs
// against the home Trash and, on a tmpfs volume in a private mount
// namespace, against that volume's own Trash. Put Back meets a folder
// exchanged for another under it, and must never enter the other one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <map>
#include <set>
#include <random>
#include <thread>

#include <sys/mount.h>

#include "FreedesktopTrash.h"
#include "TrashTestSupport.h"

using namespace dustwane;
using namespace trashtest;

namespace {

constexpr int kMaxIterations = 1500;
constexpr int kMaxPutBackTries = 3000;
constexpr qint64 kPutBackBudgetMs = 8000;
constexpr qint64 kTimeBudgetMs = 12000;

// Why the namespace could not be entered; empty when it was.
std::string namespaceUnavailable;

bool isLink(const std::string& path) {
    const auto s = statusOf(path);
    return s && s->isSymlink();
}

bool moveNoReplace(const std::string& from, const std::string& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Every regular file below folder (links not followed), with its contents.
void collectContents(const std::string& folder, const std::string& skip, std::multimap<std::string, std::string>& out) {
    for (const std::string& name : namesIn(folder)) {
        const std::string path = folder + "/" + name;
        const auto status = statusOf(path);
        if (!status || path == skip) continue;
        if (status->isDirectory())
            collectContents(path, skip, out);
        else if (status->isRegular())
            out.emplace(readFile(path).value_or("<unreadable>"), path);
    }
}

}  // namespace

class TrashRaceTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    std::string base_;  // this run's fixture: everything but the home Trash
    std::string home_, parent_, outside_, decoys_, trash_;
    std::string homeTrash_;     // where the Trash under test is told the home Trash is
    std::string recordedPath_;  // the Path= the Trash writes for the item
    std::vector<std::string> mounted_;

    // The attacker's state, touched only by its thread while it runs.
    std::atomic<bool> attack_{false};
    std::atomic<bool> paused_{true};
    std::atomic<bool> quit_{false};
    std::atomic<int> swaps_{0};
    std::set<std::uint64_t> otherInodes_;
    int otherCount_ = 0;
    int spareCount_ = 0;
    std::vector<std::string> createdContents_;  // appended by both, never concurrently
    std::mutex contentsMutex_;

    void noteContent(const std::string& content) {
        std::lock_guard lock(contentsMutex_);
        createdContents_.push_back(content);
    }

    void makeOther() {
        const std::string content = "other-" + std::to_string(++otherCount_);
        writeFile(parent_ + "/other", content);
        noteContent(content);
        otherInodes_.insert(statusOf(parent_ + "/other")->inode);
    }

    // Puts every swapped thing back. Only removes links and files the
    // attacker made itself.
    void restoreCanonical() {
        const std::string files = trash_ + "/files";
        if (const auto s = statusOf(files); s && !s->isDirectory()) ::unlink(files.c_str());
        // The Trash makes a new files/ when it finds none; keep that one aside.
        if (statusOf(files + ".real") && statusOf(files))
            moveNoReplace(files, files + ".made-" + std::to_string(++spareCount_));
        moveNoReplace(files + ".real", files);

        if (isLink(parent_)) ::unlink(parent_.c_str());
        if (!statusOf(decoys_) && statusOf(parent_ + ".real")) moveNoReplace(parent_, decoys_);
        moveNoReplace(parent_ + ".real", parent_);

        const std::string item = parent_ + "/item";
        if (isLink(item)) ::unlink(item.c_str());
        if (const auto s = statusOf(item);
            s && otherInodes_.count(s->inode) && !moveNoReplace(item, parent_ + "/other"))
            moveNoReplace(item, home_ + "/spare-" + std::to_string(++spareCount_));
        moveNoReplace(parent_ + "/.aside", item);
        if (!statusOf(parent_ + "/other")) makeOther();  // the old one stayed in the Trash
    }

    void attacker() {
        std::mt19937 random(12345);
        while (!quit_) {
            if (!attack_) {
                // The move has returned by now; what it put back is tidied too.
                if (!paused_) restoreCanonical();
                paused_ = true;
                std::this_thread::yield();
                continue;
            }
            paused_ = false;
            // A random pause first, so that swaps land before, during and
            // after the move's checks, and some moves meet no swap at all.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 300);
            while (attack_ && std::chrono::steady_clock::now() < until) {}
            if (!attack_) continue;
            const std::string item = parent_ + "/item";
            // A swap that fails is simply no attack this time: results of
            // symlink are ignored on purpose.
            switch (random() % 6) {
                case 0:  // the item becomes a link to a file outside
                    if (moveNoReplace(item, parent_ + "/.aside"))
                        (void)!::symlink((outside_ + "/decoy").c_str(), item.c_str());
                    break;
                case 1:  // the item is replaced by another file
                    if (moveNoReplace(item, parent_ + "/.aside")) moveNoReplace(parent_ + "/other", item);
                    break;
                case 2:  // the folder becomes a link to a folder outside
                    if (moveNoReplace(parent_, parent_ + ".real")) (void)!::symlink(outside_.c_str(), parent_.c_str());
                    break;
                case 3:  // another real folder, with an item of the same name, takes the folder's place
                    if (moveNoReplace(parent_, parent_ + ".real")) moveNoReplace(decoys_, parent_);
                    break;
                case 4:  // files/ becomes a link to a folder outside
                    if (moveNoReplace(trash_ + "/files", trash_ + "/files.real"))
                        (void)!::symlink(outside_.c_str(), (trash_ + "/files").c_str());
                    break;
                case 5:  // files/ becomes a plain file
                    if (moveNoReplace(trash_ + "/files", trash_ + "/files.real")) writeFile(trash_ + "/files", "");
                    break;
            }
            ++swaps_;
            if (random() % 2) std::this_thread::yield();
            restoreCanonical();
        }
    }

    // Home row: the fixture and the home Trash on one file system. Volume
    // row: the fixture on a tmpfs, the home Trash elsewhere, so the item goes
    // to the volume's own .Trash-$uid.
    void setUpFixture(bool onVolume) {
        const std::string root = root_.path().toStdString();
        if (onVolume) {
            base_ = root + "/volume";
            ::mkdir(base_.c_str(), 0755);
            QCOMPARE(::mount("dustwane-race", base_.c_str(), "tmpfs", 0, "size=32m,mode=0755"), 0);
            mounted_.push_back(base_);
            homeTrash_ = root + "/xdg/Trash";
            trash_ = base_ + "/.Trash-" + std::to_string(::geteuid());
            recordedPath_ = "home/Downloads/item";
        } else {
            base_ = root + "/home-case";
            QCOMPARE(::mkdir(base_.c_str(), 0700), 0);
            QCOMPARE(::mkdir((base_ + "/xdg").c_str(), 0700), 0);
            homeTrash_ = trash_ = base_ + "/xdg/Trash";
            recordedPath_ = base_ + "/home/Downloads/item";
        }
        ::setenv("HOME", (base_ + "/home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
        home_ = base_ + "/home";
        parent_ = home_ + "/Downloads";
        outside_ = base_ + "/outside";
        decoys_ = home_ + "/Decoys";
        for (const std::string& dir : {home_, parent_, outside_, decoys_, trash_, trash_ + "/files", trash_ + "/info"})
            QCOMPARE(::mkdir(dir.c_str(), 0700), 0);
        for (const auto& [path, content] : {std::pair{outside_ + "/decoy", std::string("decoy-outside")},
                                            std::pair{outside_ + "/item", std::string("decoy-outside-item")},
                                            std::pair{decoys_ + "/item", std::string("decoy-folder-item")}}) {
            QVERIFY(writeFile(path, content));
            noteContent(content);
        }
        makeOther();
    }

private slots:
    void initTestCase() { QVERIFY(root_.isValid()); }

    void init() {
        attack_ = false;
        paused_ = true;
        quit_ = false;
        swaps_ = 0;
        otherInodes_.clear();
        otherCount_ = spareCount_ = 0;
        createdContents_.clear();
    }

    void cleanupTestCase() {
        for (const std::string& point : mounted_) ::umount2(point.c_str(), MNT_DETACH);
    }

    void onlyInspectedItemsReachTheTrash_data() {
        QTest::addColumn<bool>("onVolume");
        QTest::addRow("home Trash") << false;
        QTest::addRow("volume Trash") << true;
    }
    void onlyInspectedItemsReachTheTrash() {
        QFETCH(bool, onVolume);
        if (onVolume && !namespaceUnavailable.empty()) QSKIP(namespaceUnavailable.c_str());
        setUpFixture(onVolume);
        if (QTest::currentTestFailed()) return;
        const FileStatus parentIdentity = *statusOf(parent_);
        std::map<std::string, FileStatus> outsideBefore;
        for (const std::string& path : {outside_ + "/decoy", outside_ + "/item", decoys_ + "/item"})
            outsideBefore[path] = *statusOf(path);

        std::thread thread([this] { attacker(); });
        // A failed check returns early; the attacker must still be stopped.
        struct Stop {
            TrashRaceTest* test;
            std::thread& thread;
            ~Stop() {
                test->quit_ = true;
                test->attack_ = false;
                if (thread.joinable()) thread.join();
            }
        } stop{this, thread};
        std::vector<FileStatus> movedIdentities;
        std::map<TrashOutcome::Kind, int> counts;
        FreedesktopTrash trash(homeTrash_);
        QElapsedTimer timer;
        timer.start();
        int iteration = 0;
        for (; iteration < kMaxIterations && timer.elapsed() < kTimeBudgetMs; ++iteration) {
            const std::string item = parent_ + "/item";
            const std::string content = "inspected-" + std::to_string(iteration);
            if (statusOf(item)) {
                // Left in place by an earlier refusal: keep it, out of the way.
                QVERIFY(moveNoReplace(item, home_ + "/kept-" + std::to_string(iteration)));
            }
            if (iteration % 2) {
                QCOMPARE(::mkdir(item.c_str(), 0700), 0);
                QVERIFY(writeFile(item + "/inner", content));
            } else {
                QVERIFY(writeFile(item, content));
            }
            noteContent(content);
            const TrashRequest request{item, *statusOf(item), {parent_}, {parentIdentity}};

            // Every third move runs undisturbed and must succeed.
            const bool quiet = iteration % 3 == 0;
            attack_ = !quiet;
            while (!quiet && paused_) std::this_thread::yield();
            const TrashOutcome outcome = trash.moveToTrash(request);
            attack_ = false;
            while (!paused_) std::this_thread::yield();

            ++counts[outcome.kind];
            if (quiet) QCOMPARE(int(outcome.kind), int(TrashOutcome::Kind::moved));
            if (outcome.kind == TrashOutcome::Kind::moved) {
                // files/ may have been swapped away and made anew meanwhile:
                // look for the name in every files folder of the Trash.
                const std::string name = outcome.trashedPath.substr(outcome.trashedPath.rfind('/') + 1);
                std::optional<FileStatus> arrived;
                std::string where;
                for (const std::string& folder : namesIn(trash_)) {
                    const auto s = statusOf(trash_ + "/" + folder + "/" + name);
                    if (folder.rfind("files", 0) == 0 && s && sameIdentity(*s, request.expected)) {
                        arrived = s;
                        where = trash_ + "/" + folder + "/" + name;
                    }
                }
                QVERIFY2(arrived, outcome.trashedPath.c_str());
                QCOMPARE(readFile(iteration % 2 ? where + "/inner" : where), std::optional<std::string>(content));
                movedIdentities.push_back(*arrived);
            } else {
                // Not moved: the inspected item is back where it was.
                const auto there = statusOf(item);
                QVERIFY2(there && sameIdentity(*there, request.expected), outcome.description.c_str());
            }
        }
        quit_ = true;
        attack_ = false;
        thread.join();
        qInfo("%d moves against %d swaps: %d moved, %d changed, %d refused", iteration, swaps_.load(),
              counts[TrashOutcome::Kind::moved], counts[TrashOutcome::Kind::changed],
              counts[TrashOutcome::Kind::failed]);
        QVERIFY(counts[TrashOutcome::Kind::moved] > 0);
        QVERIFY(counts[TrashOutcome::Kind::moved] < iteration);  // the swaps did interfere

        // Every inspected item in the Trash was reported moved; anything else
        // there was reported not confirmed and keeps its info file.
        // A files/ folder made afresh while the old one was swapped away keeps
        // the old one beside it as files.real.
        int inspectedInTrash = 0;
        std::vector<std::string> filesFolders;
        for (const std::string& name : namesIn(trash_))
            if (name.rfind("files", 0) == 0) filesFolders.push_back(trash_ + "/" + name);
        for (const std::string& files : filesFolders)
            for (const std::string& name : namesIn(files)) {
                const auto status = *statusOf(files + "/" + name);
                const bool inspected = std::any_of(movedIdentities.begin(), movedIdentities.end(),
                                                   [&](const FileStatus& m) { return sameIdentity(m, status); });
                inspectedInTrash += inspected;
                const auto info = parseTrashInfo(trash_ + "/info/" + name + ".trashinfo");
                QVERIFY2(info, name.c_str());
                QCOMPARE(percentDecode(info->values.at("Path")), std::optional<std::string>(recordedPath_));
                if (!inspected) QVERIFY2(status.isSymlink() || otherInodes_.count(status.inode), name.c_str());
            }
        QCOMPARE(inspectedInTrash, counts[TrashOutcome::Kind::moved]);
        for (const std::string& name : namesIn(trash_ + "/info")) {
            QVERIFY2(name.size() > 10, name.c_str());
            const std::string item = name.substr(0, name.size() - 10);
            QVERIFY2(std::any_of(filesFolders.begin(), filesFolders.end(),
                                 [&](const std::string& files) { return bool(statusOf(files + "/" + item)); }),
                     name.c_str());
        }

        // Nothing outside the allowed folder moved.
        for (const auto& [path, before] : outsideBefore) {
            const auto now = statusOf(path);
            QVERIFY2(now && sameIdentity(*now, before), path.c_str());
        }
        QCOMPARE(namesIn(outside_).size(), std::size_t(2));
        QCOMPARE(namesIn(decoys_).size(), std::size_t(1));

        // No byte lost: every content written exists exactly once.
        std::multimap<std::string, std::string> found;
        collectContents(base_, trash_ + "/info", found);
        for (const std::string& content : createdContents_) QVERIFY2(found.count(content) == 1, content.c_str());
        QCOMPARE(found.size(), createdContents_.size());
    }

    // While items are put back, another thread keeps exchanging the folder
    // they came from with another real folder, and each put back starts in
    // either state, so that both are met however little the busy machine
    // lets the swapper run. Whatever the interleaving, an item goes back
    // into its own folder or stays in the Trash, never into the other one.
    void putBackNeverEntersAnotherFolder() {
        const std::string base = root_.path().toStdString() + "/put-back";
        const std::string folder = base + "/x";
        const std::string other = base + "/other";
        for (const std::string& dir : {base, folder, other}) QCOMPARE(::mkdir(dir.c_str(), 0700), 0);
        FreedesktopTrash trash(base + "/xdg/Trash");

        std::atomic<bool> swapping{false};
        std::atomic<bool> stopSwapping{false};
        std::mutex swap;       // held for each exchange
        bool swapped = false;  // the folder's path holds the other folder
        auto exchange = [&] {
            if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0)
                swapped = !swapped;
        };
        std::thread swapper([&] {
            std::mt19937 random(54321);
            while (!stopSwapping) {
                if (!swapping) {
                    std::this_thread::yield();
                    continue;
                }
                {
                    std::lock_guard lock(swap);
                    if (swapping) exchange();
                }
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 100);
                while (std::chrono::steady_clock::now() < until) {}
            }
        });
        struct Stop {
            std::atomic<bool>& flag;
            std::thread& thread;
            ~Stop() {
                flag = true;
                if (thread.joinable()) thread.join();
            }
        } stop{stopSwapping, swapper};

        std::map<PutBackOutcome::Kind, int> counts;
        int intoOther = 0;
        QElapsedTimer timer;
        timer.start();
        int tries = 0;
        for (; tries < kMaxPutBackTries && timer.elapsed() < kPutBackBudgetMs; ++tries) {
            const std::string item = folder + "/item";
            QVERIFY(writeFile(item, "item " + std::to_string(tries)));
            const TrashRequest request = requestFor(item, folder);
            const TrashOutcome moved = trash.moveToTrash(request);
            QVERIFY(moved.trashed);

            {
                std::lock_guard lock(swap);
                if (tries % 2) exchange();
            }
            swapping = true;
            PutBackOutcome outcome = trash.putBack(*moved.trashed);
            swapping = false;
            {
                std::lock_guard lock(swap);
                if (swapped) exchange();
                QVERIFY(!swapped);
            }
            ++counts[outcome.kind];

            if (statusOf(other + "/item")) {
                ++intoOther;
                QVERIFY(moveNoReplace(other + "/item", base + "/stray-" + std::to_string(tries)));
                continue;
            }
            if (outcome.kind == PutBackOutcome::Kind::originReplaced) {
                QVERIFY(!statusOf(item));
                outcome = trash.putBack(*moved.trashed);  // undisturbed, it goes back
            }
            QCOMPARE(int(outcome.kind), int(PutBackOutcome::Kind::putBack));
            const auto back = statusOf(item);
            QVERIFY(back && sameIdentity(*back, request.expected));
            QCOMPARE(::unlink(item.c_str()), 0);
        }
        qInfo("%d put backs during swaps: %d put back, %d refused as replaced, %d into the other folder", tries,
              counts[PutBackOutcome::Kind::putBack], counts[PutBackOutcome::Kind::originReplaced], intoOther);
        QCOMPARE(intoOther, 0);
        QVERIFY(counts[PutBackOutcome::Kind::putBack] > 0);
        QVERIFY(counts[PutBackOutcome::Kind::originReplaced] > 0);
    }
};

int main(int argc, char** argv) { return runInPrivateMountNamespace<TrashRaceTest>(argc, argv, namespaceUnavailable); }

#include "tst_trash_race.moc"
