// bench_deep: builds the synthetic trees of the deep-run benchmark and runs
// the measured work; bench/deep/run.sh times it against peer tools.
//
//   bench_deep make TREE ENTRIES   a tree of about ENTRIES walked entries
//   bench_deep make-sha DIR COUNT MIB   COUNT files of MIB MiB, pairs of equal size
//   bench_deep run TREE            one whole deep run with TREE as the only area
//   bench_deep make-system ROOT FILES  a system root: Flatpak runtimes of FILES files each
//                                  (hard links into a repository), an apt cache, logs, a journal
//   bench_deep system ROOT         the group of what the system keeps over ROOT ("/": this computer)
//   bench_deep digest FILE...      content digests of the files, as verification reads them
//   bench_deep map FOLDER          a dive into FOLDER on its file system, as "Dive into Another
//                                  Folder…" takes it: the map's totals, to set beside du -sx
//   bench_deep growth              the map's tree alone, made in memory for 1, 2 and 4 million
//                                  entries shaped like the bench tree (14 per folder): its bytes
//   bench_deep floor TREE          the system-call floor: two threads that only list folders and
//                                  read every entry's status, nothing kept
// DUSTWANE_THREADS=1 runs both on one thread.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DeepInspection.h"
#include "FileServices.h"
#include "HomeFolder.h"
#include "InfoDictionaryReader.h"
#include "KernelRelease.h"
#include "DirectoryWalker.h"
#include "DuplicateVerification.h"
#include "SpaceTreeBuilder.h"
#include "SystemGroup.h"

using namespace dustwane;

namespace {

// Prints the errno message after `what` and exits with status 1, so any failed setup step ends the
// whole run.
void fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

// EEXIST is accepted so a rerun over an existing tree goes on; the returned descriptor is the
// caller's to close.
int makeDirAt(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) fail("mkdir " + name);
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("open " + name);
    return fd;
}

// A file of `size` bytes: sparse unless `fill` is given.
void makeFileAt(int parent, const std::string& name, std::int64_t size, const std::vector<char>* fill = nullptr) {
    // O_TRUNC lets a rerun rewrite each file to the requested size.
    const int fd = ::openat(parent, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("create " + name);
    if (fill != nullptr) {
        std::int64_t written = 0;
        while (written < size) {
            // Each chunk is at most the fill's size, so the fill repeats: 1,950,000 bytes from a 1
            // MiB fill is one whole copy then its first 901,424 bytes again.
            const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(size - written, fill->size()));
            if (::write(fd, fill->data(), chunk) != static_cast<ssize_t>(chunk)) fail("write " + name);
            written += static_cast<std::int64_t>(chunk);
        }
    } else if (size > 0 && ::ftruncate(fd, size) != 0) {
        fail("truncate " + name);
    }
    ::close(fd);
}

// One draw fills 8 bytes; the fixed seed gives the same bytes on every run, and a tail shorter
// than 8 bytes stays zero.
std::vector<char> randomBytes(std::size_t size, unsigned seed) {
    std::vector<char> bytes(size);
    std::mt19937_64 random(seed);
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t value = random();
        std::memcpy(bytes.data() + i, &value, 8);
    }
    return bytes;
}

// `made` counts the entries the walk reaches, so the bundles' contents are left out; ".complete"
// is written last so a finished tree can be told apart from an interrupted one.
int makeTree(const std::string& tree, long entries) {
    ::mkdir(tree.c_str(), 0755);
    // The mkdir above ignores its result; if the folder still does not exist this open fails and
    // ends the run.
    const int root = ::open(tree.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) fail(tree);
    long made = 0;

    // A home folder with Application Support, and application bundles whose
    // contents the walk does not enter (the peer tools do).
    const int users = makeDirAt(root, "Users");
    const int home = makeDirAt(users, "me");
    const int library = makeDirAt(home, "Library");
    const int support = makeDirAt(library, "Application Support");
    for (const char* name : {"Orphaned Tool", "Google", "com.apple.sharedfilelist", "App 7", "Zoom", "Old Editor"})
        ::close(makeDirAt(support, name));
    // Three folders of the home chain plus the six under Application Support.
    made += 3 + 6;
    const int applications = makeDirAt(root, "Applications");
    ++made;
    // 200 bundles, each counted as one entry although it holds Info.plist and 48 resource files.
    for (int app = 0; app < 200; ++app) {
        const int bundle = makeDirAt(applications, "App " + std::to_string(app) + ".app");
        const int contents = makeDirAt(bundle, "Contents");
        // Each bundle gets its own identifier, org.example.app followed by its number.
        const std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            "<key>CFBundleIdentifier</key><string>org.example.app" +
            std::to_string(app) + "</string></dict></plist>\n";
        const std::vector<char> text(plist.begin(), plist.end());
        makeFileAt(contents, "Info.plist", static_cast<std::int64_t>(text.size()), &text);
        for (int group = 0; group < 3; ++group) {
            const int resources = makeDirAt(contents, "Resources" + std::to_string(group));
            for (int r = 0; r < 16; ++r) makeFileAt(resources, "res" + std::to_string(r), 4096);
            ::close(resources);
        }
        ::close(contents);
        ::close(bundle);
        ++made;
    }

    // Content that size-matched verification really reads.
    const std::vector<char> noise = randomBytes(1 << 20, 7);
    const int duplicates = makeDirAt(home, "Duplicates");
    ++made;
    for (int pair = 0; pair < 20; ++pair) {
        // Sizes run from 1,000,000 to 1,950,000 in steps of 50,000, one size per pair, and both
        // copies share the same fill, so every pair is equal in size and content.
        const std::int64_t size = 1'000'000 + pair * 50'000;
        for (int copy = 0; copy < 2; ++copy)
            makeFileAt(duplicates, "copy" + std::to_string(pair) + "-" + std::to_string(copy) + ".bin", size, &noise);
        made += 2;
    }

    // The bulk, shaped like a home folder's projects and documents: folders
    // of about 16 entries (sub-folders, small files, a few hidden files and
    // links), some leads by extension and a few very large sparse files.
    const int data = makeDirAt(home, "Data");
    ++made;
    long serial = 0;
    // After the fixed part (252 entries) every entry is made only while made < entries, so made
    // ends equal to entries whenever entries exceeds 252.
    for (int top = 0; made < entries; ++top) {
        const int topFd = makeDirAt(data, "project" + std::to_string(top));
        ++made;
        for (int mid = 0; mid < 16 && made < entries; ++mid) {
            // Folders 0, 7 and 14 of each project are hidden.
            const int midFd = makeDirAt(topFd, (mid % 7 == 0 ? ".mid" : "mid") + std::to_string(mid));
            ++made;
            for (int leaf = 0; leaf < 16 && made < entries; ++leaf) {
                const int leafFd = makeDirAt(midFd, "leaf" + std::to_string(leaf));
                ++made;
                // f runs 0 to 13: f == 0 is a hidden file and f == 13 a symlink, so each leaf has
                // 14 entries.
                for (long f = 0; f < 14 && made < entries; ++f, ++serial) {
                    const std::string name = (f == 0 ? ".hidden" : "file") + std::to_string(f);
                    if (f == 13) {
                        if (::symlinkat("file1.txt", leafFd, "link") != 0) fail("symlink");
                    } else if (serial % 2000 == 5) {
                        makeFileAt(leafFd, name + (serial % 4000 == 5 ? ".zip" : ".dmg"), 1'000'000 + serial);
                    } else if (serial % 100'000 == 7) {
                        makeFileAt(leafFd, name + ".mov", 1'500'000'000 + serial);
                    } else {
                        // The rest are sparse .txt files of 0 to 8191 bytes.
                        makeFileAt(leafFd, name + ".txt", serial % 8192);
                    }
                    ++made;
                }
                ::close(leafFd);
            }
            ::close(midFd);
        }
        ::close(topFd);
    }
    std::printf("made %ld walked entries under %s\n", made, tree.c_str());
    makeFileAt(root, ".complete", 0);
    return 0;
}

// Each file has its own seed (100 + i), so contents differ; subtracting i / 2 makes pairs of equal
// size: f0 and f1 full, f2 and f3 one byte shorter.
int makeShaSet(const std::string& dir, int count, int mebibytes) {
    ::mkdir(dir.c_str(), 0755);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(dir);
    for (int i = 0; i < count; ++i) {
        const std::vector<char> bytes = randomBytes(static_cast<std::size_t>(mebibytes) << 20, 100 + i);
        // Pairs of equal size, so each file is a size-matched candidate.
        makeFileAt(fd, "f" + std::to_string(i) + ".bin", static_cast<std::int64_t>(bytes.size()) - (i / 2), &bytes);
    }
    makeFileAt(fd, ".complete", 0);
    return 0;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Peak resident set of the process; Linux reports ru_maxrss in kilobytes.
long maxRssKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The home and application folders are placed inside TREE to match the layout makeTree builds.
int runDeep(const std::string& tree) {
    DeepConfiguration configuration;
    configuration.files = std::make_shared<PosixFileServices>();
    configuration.infoReader = std::make_shared<BoundedPlistReader>();
    configuration.places = macosPlaces();
    configuration.homeFolder = tree + "/Users/me";
    configuration.areas = {tree};
    configuration.applicationFolders = {tree + "/Applications", tree + "/Users/me/Applications"};
    configuration.diskThreads = diskThreadsFromEnvironment();
    CancellationFlag flag;
    DeepResult result;
    DeepSink sink;
    // The result is moved out of the sink so it can be reported after the timed call.
    sink.finished = [&](DeepResult&& finished) { result = std::move(finished); };
    const auto start = std::chrono::steady_clock::now();
    runDeepInspection(configuration, flag, sink);
    const double elapsed = seconds(start);
    std::printf("examined=%lld skipped=%lld leads=%zu groups=%zu checked=%lld folders=%zu seconds=%.3f maxrss_kb=%ld",
                static_cast<long long>(result.examined), static_cast<long long>(result.skipped),
                result.candidates.size(), result.duplicateGroups.size(),
                static_cast<long long>(result.duplicatesChecked), result.storageFolders.size(), elapsed,
                maxRssKilobytes());
    // The tree's figures are appended only when a space tree was produced.
    if (result.spaceTree) {
        const SpaceTree& tree = *result.spaceTree;
        const SpaceFigures total = tree.total();
        std::printf(" tree_folders=%zu tree_kb=%zu disk=%lld apparent=%lld", tree.folderCount(),
                    tree.heldBytes() / 1024, static_cast<long long>(total.disk),
                    static_cast<long long>(total.apparent));
    }
    std::printf("\n");
    return 0;
}

// The system places are reset and chosenAreas set, so only FOLDER is walked, and oneFileSystem
// keeps the walk on its file system for comparison with du -sx.
int runMap(const std::string& folder) {
    DeepConfiguration configuration;
    configuration.files = std::make_shared<PosixFileServices>();
    configuration.infoReader = std::make_shared<BoundedPlistReader>();
    configuration.places = linuxPlaces(PlaceEnvironment::current());
    configuration.places.deep.system.reset();
    configuration.areas = {folder};
    configuration.chosenAreas = true;
    configuration.oneFileSystem = true;
    configuration.diskThreads = diskThreadsFromEnvironment();
    CancellationFlag flag;
    DeepResult result;
    DeepSink sink;
    sink.finished = [&](DeepResult&& finished) { result = std::move(finished); };
    const auto start = std::chrono::steady_clock::now();
    runDeepInspection(configuration, flag, sink);
    const double elapsed = seconds(start);
    const SpaceTree& tree = *result.spaceTree;
    // Totals are read from the first root's folder.
    const SpaceFolder& root = tree.folder(tree.roots().front());
    std::printf("disk=%lld apparent=%lld files=%u folders=%u skipped=%lld seconds=%.3f maxrss_kb=%ld\n",
                static_cast<long long>(root.total.disk), static_cast<long long>(root.total.apparent), root.filesBelow,
                root.foldersBelow, static_cast<long long>(result.skipped), elapsed, maxRssKilobytes());
    return 0;
}

// Built in memory with no disk access: each inner folder plus its 13 files adds 14 to made.
int treeGrowth() {
    for (const long entries : {1'000'000L, 2'000'000L, 4'000'000L}) {
        SpaceTreeBuilder builder;
        FileStatus folder;
        // Octal st_mode values: a directory with 0755 permissions, and below a regular file with
        // 0644.
        folder.mode = 0040755;
        folder.allocatedBytes = folder.size = 4096;
        FileStatus file;
        file.mode = 0100644;
        builder.beginRoot("/tree", &folder);
        const auto start = std::chrono::steady_clock::now();
        // Folders of 13 files each, ten to a parent, two levels of parents.
        long made = 0;
        for (long group = 0; made < entries; ++group) {
            builder.reach(0);
            builder.enterFolder("group-" + std::to_string(group), &folder);
            for (int i = 0; i < 10 && made < entries; ++i) {
                builder.reach(1);
                builder.enterFolder("folder-" + std::to_string(i), &folder);
                ++made;
                for (int k = 0; k < 13; ++k, ++made) {
                    // Sizes spread from 1 to 100,000 bytes; allocation rounds up to 4096-byte
                    // blocks, so 5,000 bytes take 8,192.
                    file.size = (made * 7919) % 100'000 + 1;
                    file.allocatedBytes = (file.size + 4095) / 4096 * 4096;
                    builder.addEntry("file-" + std::to_string(k) + ".dat", file);
                }
            }
        }
        builder.endRoot(false);
        const SpaceTree tree = builder.take();
        // bytes_per_folder is the tree's held bytes divided by its folder count.
        std::printf("entries=%ld folders=%zu tree_mb=%.1f bytes_per_folder=%.0f seconds=%.3f\n", made,
                    tree.folderCount(), tree.heldBytes() / 1e6, double(tree.heldBytes()) / double(tree.folderCount()),
                    seconds(start));
    }
    return 0;
}

// The least a walk of the tree costs: each folder listed with getdents and
// every entry's status read, on two threads sharing a stack of folders.
int runFloor(const std::string& tree) {
    // pending is a stack of folders shared by both threads; busy counts threads currently listing
    // a folder.
    std::vector<std::string> pending{tree};
    std::mutex lock;
    std::condition_variable more;
    int busy = 0;
    std::atomic<long long> entries{0};
    const auto start = std::chrono::steady_clock::now();
    const auto work = [&] {
        std::vector<std::string> found;
        for (;;) {
            std::string folder;
            {
                std::unique_lock guard(lock);
                // A thread waits until there is a folder to take or no thread is busy.
                more.wait(guard, [&] { return !pending.empty() || busy == 0; });
                // Empty with nobody busy means no thread can push more, so each thread returns.
                if (pending.empty()) return;  // and nobody can add more
                folder = std::move(pending.back());
                pending.pop_back();
                ++busy;
            }
            // O_NOFOLLOW keeps symlinked folders out; fdopendir takes over fd, so closedir closes
            // it, and the branch below closes fd only when fdopendir failed.
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
            found.clear();
            if (dir != nullptr) {
                while (const dirent* entry = ::readdir(dir)) {
                    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
                    struct stat st {};
                    // AT_SYMLINK_NOFOLLOW reads links themselves; entries whose status fails are
                    // not counted.
                    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                    ++entries;
                    if (S_ISDIR(st.st_mode)) found.push_back(folder + "/" + entry->d_name);
                }
                ::closedir(dir);
            } else if (fd >= 0) {
                ::close(fd);
            }
            std::lock_guard guard(lock);
            // Found sub-folders are pushed in one batch under the lock.
            for (auto& each : found) pending.push_back(std::move(each));
            --busy;
            // Waking every waiter after --busy lets an idle thread see busy == 0 and return once
            // the stack is empty.
            more.notify_all();
        }
    };
    // Two workers: the helper thread and the calling thread.
    std::thread helper(work);
    work();
    helper.join();
    std::printf("entries=%lld seconds=%.3f maxrss_kb=%ld\n", entries.load(), seconds(start), maxRssKilobytes());
    return 0;
}

// Creates every prefix that ends before a '/' and the whole path, ignoring errors so existing
// parts are fine: "/a/b" makes "/a" then "/a/b".
void makePath(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

void writeText(const std::string& path, const std::string& text) {
    // Parent folders are made first so nested paths can be written directly.
    makePath(path.substr(0, path.rfind('/')));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) fail("write " + path);
    ::close(fd);
}

// A Flatpak installation whose used and unused runtimes share half their
// files through the repository, as deploys do; beside it an apt cache,
// rotated logs and a journal.
int makeSystem(const std::string& root, long files) {
    const std::string flatpak = root + "/var/lib/flatpak";
    const std::vector<char> fill = randomBytes(4096, 7);
    // Each deploy writes metadata in c0, points an "active" symlink at c0 and returns c0's files
    // folder.
    const auto deploy = [&](const std::string& ref, const std::string& metadata) {
        writeText(flatpak + "/" + ref + "/c0/metadata", metadata);
        ::symlink("c0", (flatpak + "/" + ref + "/active").c_str());
        return flatpak + "/" + ref + "/c0/files";
    };
    // The application's metadata names runtime version 1, which makes version 1 the used runtime
    // and version 0 the unused one.
    deploy("app/org.bench.App/x86_64/stable", "[Application]\nruntime=org.bench.Platform/x86_64/1\n");
    const std::string used = deploy("runtime/org.bench.Platform/x86_64/1", "[Runtime]\nname=used\n");
    const std::string unused = deploy("runtime/org.bench.Platform/x86_64/0", "[Runtime]\nname=unused\n");
    // Object i lives in objects/(i % 256) and is hard-linked into folder d(i % 100) of the unused
    // runtime, and for even i also the used one; with FILES 1000 the unused runtime links all 1000
    // and the used one 500.
    for (long i = 0; i < files; ++i) {
        const std::string folder = "/d" + std::to_string(i % 100);
        const std::string object = flatpak + "/repo/objects/" + std::to_string(i % 256) + "/" + std::to_string(i);
        makePath(object.substr(0, object.rfind('/')));
        const int objectFolder = ::open(object.substr(0, object.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
        makeFileAt(objectFolder, std::to_string(i), 4096, &fill);
        ::close(objectFolder);
        makePath(unused + folder);
        if (::link(object.c_str(), (unused + folder + "/" + std::to_string(i)).c_str()) != 0) fail("link");
        if (i % 2 == 0) {
            makePath(used + folder);
            if (::link(object.c_str(), (used + folder + "/" + std::to_string(i)).c_str()) != 0) fail("link");
        }
    }
    // Then 100 apt packages, 50 rotated logs and 20 journal files of 4096 bytes.
    for (int i = 0; i < 100; ++i)
        writeText(root + "/var/cache/apt/archives/package" + std::to_string(i) + "_1.0_amd64.deb", "deb");
    for (int i = 0; i < 50; ++i) writeText(root + "/var/log/service" + std::to_string(i) + ".log.1", "old");
    for (int i = 0; i < 20; ++i)
        writeText(root + "/var/log/journal/0a/system@" + std::to_string(i) + ".journal", std::string(4096, 'j'));
    writeText(root + "/.complete", "");
    return 0;
}

int runSystemGroup(const std::string& root) {
    const Places places = linuxPlaces(PlaceEnvironment::current());
    SystemPlaces system = *places.deep.system;
    // For a root other than "/", root-based places get the root prefixed: root "/tmp/sys" turns
    // "var/log" into "tmp/sys/var/log".
    if (root != "/")
        system.forEachPlace([&root](PlacePath& place) {
            if (place.base == PlaceBase::root) place.relative = root.substr(1) + "/" + place.relative;
        });
    const std::string home = root == "/" ? userHomeFolder() : root + "/home";
    PosixFileServices files;
    const PlaceFolders folders = resolvePlaceFolders(places, home, files);
    // The mount table is read only for this computer; a made root gets an empty one.
    const std::vector<mounts::MountEntry> table = root == "/"
                                                      ? mounts::readMounts().value_or(std::vector<mounts::MountEntry>{})
                                                      : std::vector<mounts::MountEntry>{};
    CancellationFlag flag;
    const auto start = std::chrono::steady_clock::now();
    const SystemClutter clutter = findSystemClutter(
        systemSources(system, folders, files, runningKernelRelease(), table, ::geteuid()), files, flag);
    const double elapsed = seconds(start);
    std::printf("findings=%zu bytes=%lld unreadable=%zu seconds=%.3f maxrss_kb=%ld\n", clutter.findings.size(),
                static_cast<long long>(totalBytes(clutter)), clutter.unreadable.size(), elapsed, maxRssKilobytes());
    return 0;
}

// Reads the files as verification does: two at a time, or one at a time
// with DUSTWANE_THREADS=1.
int digestFiles(int count, char** files) {
    // Files whose stat fails count as failed and are never digested.
    CancellationFlag flag;
    const int threads = diskThreadsFromEnvironment();
    DigesterPair digesters(threads);
    // paths is not changed afterwards, so the path pointers kept in requests stay valid.
    std::vector<std::string> paths(files, files + count);
    std::vector<DigestRequest> requests;
    int failed = 0;
    for (const std::string& path : paths) {
        struct stat status;
        if (::stat(path.c_str(), &status) != 0)
            ++failed;
        else
            requests.push_back(DigestRequest{&path, status.st_size, std::nullopt, std::nullopt});
    }
    std::int64_t bytes = 0;
    // Two threads digest a pair at a time; with an odd count the last file goes alone with a null
    // second.
    const std::size_t step = threads > 1 ? 2 : 1;
    std::optional<std::string> digests[2];
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < requests.size(); i += step) {
        const DigestRequest* second = step > 1 && i + 1 < requests.size() ? &requests[i + 1] : nullptr;
        digesters.digest(requests[i], second, flag, digests[0], digests[1]);
        for (std::size_t k = 0; k < (second != nullptr ? 2u : 1u); ++k) {
            if (!digests[k])
                ++failed;
            else
                bytes += requests[i + k].size;
        }
    }
    const double elapsed = seconds(start);
    std::printf("bytes=%lld seconds=%.3f mb_per_s=%.0f failed=%d\n", static_cast<long long>(bytes), elapsed,
                bytes / elapsed / 1e6, failed);
    // Any failed file makes the exit status 1.
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Each mode needs its exact argument count (digest needs at least one file); anything else
    // prints the usage and exits 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    // atol and atoi turn a non-numeric count into 0.
    if (mode == "make" && argc == 4) return makeTree(argv[2], std::atol(argv[3]));
    if (mode == "make-sha" && argc == 5) return makeShaSet(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "run" && argc == 3) return runDeep(argv[2]);
    if (mode == "digest" && argc >= 3) return digestFiles(argc - 2, argv + 2);
    if (mode == "floor" && argc == 3) return runFloor(argv[2]);
    if (mode == "map" && argc == 3) return runMap(argv[2]);
    if (mode == "growth") return treeGrowth();
    if (mode == "make-system" && argc == 4) return makeSystem(argv[2], std::atol(argv[3]));
    if (mode == "system" && argc == 3) return runSystemGroup(argv[2]);
    std::fprintf(stderr,
                 "usage: bench_deep make TREE ENTRIES | make-sha DIR COUNT MIB | run TREE | digest FILE... | "
                 "make-system ROOT FILES | system ROOT | floor TREE | map FOLDER | growth\n");
    return 2;
}
