// Times the standard scan's size assessment against du and ncdu on one
// synthetic tree, interleaved round by round, and checks the sums against du;
// then the standard scan of a folder chain far deeper than any path limit.
//
//   bench_scan make <tree> <entries>   build a synthetic tree (skipped when present)
//   bench_scan measure <tree>          assessSize over each child; prints "<bytes> <complete>"
//   bench_scan run <tree> <rounds>     the comparison (spawns measure, du and ncdu)
//   bench_scan make-chain <dir> <depth>  <dir>/chain: <depth> folders of 255-byte names,
//                                      an empty sibling folder at every level
//   bench_scan chain <dir>             scans <dir> as a chosen folder; prints time and peak memory
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DirectoryWalker.h"
#include "FileServices.h"
#include "Paths.h"
#include "Places.h"
#include "RadazarEngine.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "bench_scan: %s\n", message.c_str());
    std::exit(2);
}

// ---- building the tree ---------------------------------------------------

struct TreeBuilder {
    std::mt19937_64 random{20240607};
    std::int64_t entries = 0;

    void folder(const std::string& path) {
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) die("mkdir " + path);
        ++entries;
    }
    void file(const std::string& path, std::size_t bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) die("create " + path);
        if (bytes > 0) {
            static const std::string fill(65536, 'q');
            std::size_t left = bytes;
            while (left > 0) {
                const auto n = ::write(fd, fill.data(), std::min(left, fill.size()));
                if (n <= 0) die("write " + path);
                left -= static_cast<std::size_t>(n);
            }
        }
        ::close(fd);
        ++entries;
    }
    void sparse(const std::string& path, std::int64_t length) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::ftruncate(fd, length) != 0) die("sparse " + path);
        // A little real data at both ends so the file occupies some blocks.
        ::pwrite(fd, "head", 4, 0);
        ::pwrite(fd, "tail", 4, length - 4);
        ::close(fd);
        ++entries;
    }
    void link(const std::string& target, const std::string& path) {
        if (::symlink(target.c_str(), path.c_str()) != 0 && errno != EEXIST) die("symlink " + path);
        ++entries;
    }

    // Mostly empty files, every eighth with a few hundred bytes to several
    // kilobytes: the shape of caches and build folders.
    std::size_t smallFileBytes() {
        const auto roll = random() % 8;
        if (roll != 0) return 0;
        return static_cast<std::size_t>(random() % 9000);
    }

    // A folder of files and subfolders with hidden entries and links.
    void fill(const std::string& base, int depth, std::int64_t budget) {
        const int filesHere = 20 + static_cast<int>(random() % 40);
        for (int i = 0; i < filesHere && budget > 0; ++i, --budget) {
            const bool hidden = random() % 10 == 0;
            file(base + (hidden ? "/.f" : "/f") + std::to_string(i) + ".o", smallFileBytes());
        }
        if (random() % 6 == 0) link("f0.o", base + "/link-to-file");
        if (random() % 15 == 0) link("/nonexistent/target", base + "/dangling");
        if (random() % 20 == 0) link("..", base + "/link-to-parent");  // a loop if followed
        if (depth <= 0 || budget <= 0) return;
        const int subfolders = 2 + static_cast<int>(random() % 4);
        for (int i = 0; i < subfolders && budget > 0; ++i) {
            const bool hidden = random() % 8 == 0;
            const std::string sub = base + (hidden ? "/.d" : "/d") + std::to_string(i);
            folder(sub);
            const std::int64_t share = budget / (subfolders - i);
            const std::int64_t before = entries;
            fill(sub, depth - 1, share);
            budget -= entries - before;
        }
    }

    void build(const std::string& root, std::int64_t target) {
        folder(root);
        const int children = 24;
        for (int c = 0; c < children; ++c) {
            const std::string child = root + "/child-" + std::to_string(c) + (c % 5 == 0 ? ".noindex" : "");
            folder(child);
            const std::int64_t share = (target - entries) / (children - c);
            const std::int64_t start = entries;
            // A spine of deep folders, each with a few files.
            std::string spine = child;
            for (int level = 0; level < 60; ++level) {
                spine += "/level" + std::to_string(level);
                folder(spine);
                file(spine + "/marker", smallFileBytes());
            }
            // Sparse big files: gigabytes long, a few blocks on disk.
            for (int s = 0; s < 2; ++s) {
                sparse(child + "/disk-" + std::to_string(s) + ".img",
                       static_cast<std::int64_t>(1 + random() % 8) * 1'000'000'000);
            }
            link(spine, child + "/link-to-deep");
            fill(child, 6, share - (entries - start));
        }
    }
};

// A chain `depth` folders deep below dir/chain, every name 255 bytes long, an
// empty sibling folder at every level, so that the walk must come back up to
// each level, and one small file at the bottom. Built through descriptors:
// its paths are far beyond PATH_MAX.
void makeChain(const std::string& dir, int depth) {
    const std::string marker = dir + "/.chain-" + std::to_string(depth);
    if (std::filesystem::exists(marker)) {
        std::printf("reusing %s\n", dir.c_str());
        return;
    }
    std::filesystem::create_directories(dir);
    ::mkdir((dir + "/chain").c_str(), 0755);
    int level = ::open((dir + "/chain").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string down(255, 'c');
    const std::string side(255, 's');
    for (int k = 0; k < depth && level >= 0; ++k) {
        if (::mkdirat(level, side.c_str(), 0755) != 0 && errno != EEXIST) die("mkdir sibling");
        if (::mkdirat(level, down.c_str(), 0755) != 0 && errno != EEXIST) die("mkdir chain");
        const int next = ::openat(level, down.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(level);
        level = next;
    }
    if (level < 0) die("open chain");
    // One byte at the bottom, so that the chain is a candidate of its own.
    const int file = ::openat(level, "end", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0 || ::write(file, "x", 1) != 1) die("write end");
    ::close(file);
    ::close(level);
    std::ofstream(marker) << depth << "\n";
    std::printf("built a chain %d folders deep in %s\n", depth, dir.c_str());
}

int scanChain(const std::string& dir) {
    const auto start = Clock::now();
    dustwane::PosixFileServices files;
    const dustwane::ScanReport report =
        dustwane::scanRadazar(dir, dustwane::macosPlaces(), files, dustwane::diskThreadsFromEnvironment());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const bool complete = report.items.size() == 1 && report.items[0].sizeComplete;
    std::printf("chain scanned in %.3f s, peak memory %.1f MB, %zu candidate, size %s (targets: < 1 s, < 64 MB)\n",
                seconds, usage.ru_maxrss / 1024.0, report.items.size(), complete ? "complete" : "INCOMPLETE");
    return complete ? 0 : 1;
}

// ---- measuring -------------------------------------------------------------

struct Measured {
    std::int64_t bytes = 0;
    bool complete = true;
};

Measured measureTree(const std::string& root) {
    dustwane::PosixFileServices files;
    std::vector<dustwane::ChildEntry> children;
    if (!files.listChildren(root, children)) die("cannot list " + root);
    const int threads = dustwane::diskThreadsFromEnvironment();
    Measured total;
    for (const auto& child : children) {
        const dustwane::SizeAssessment size = dustwane::assessSize(child.path, files, threads);
        total.bytes += size.bytes;
        total.complete = total.complete && size.complete;
    }
    return total;
}

// Blocks of everything du counts that the assessment leaves out: folders
// (the root included) and links, plus entries the listing hides at the top.
std::int64_t blocksBesidesFolderFiles(const std::string& root) {
    namespace fs = std::filesystem;
    std::int64_t bytes = 0;
    struct stat st;
    if (::lstat(root.c_str(), &st) == 0) bytes += st.st_blocks * 512;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        const bool topHidden = it.depth() == 0 && it->path().filename().native().front() == '.';
        if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode) || topHidden) bytes += st.st_blocks * 512;
        if (topHidden && S_ISDIR(st.st_mode)) it.disable_recursion_pending();
    }
    return bytes;
}

struct RunResult {
    double seconds = 0;
    double cpuSeconds = 0;
    long maxRssKilobytes = 0;
    std::string output;
};

RunResult runCommand(const std::vector<std::string>& argv) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) die("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) die("spawn " + argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    RunResult result;
    char buffer[4096];
    for (;;) {
        const auto n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuSeconds =
        usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    result.maxRssKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) die(argv[0] + " failed");
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::int64_t countEntries(const std::string& root) {
    std::int64_t count = 0;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        ++count;
    }
    return count;
}

int run(const std::string& self, const std::string& root, int rounds) {
    const std::int64_t entries = countEntries(root);
    std::printf("tree: %s (%lld entries)\n", root.c_str(), static_cast<long long>(entries));

    struct Tool {
        std::string name;
        std::vector<std::string> argv;
        std::vector<double> times;
        std::vector<double> cpu;
        long maxRss = 0;
        std::string lastOutput;
    };
    std::vector<Tool> tools{
        {"assessSize", {self, "measure", root}, {}, {}, 0, {}},
        {"assessSize --threads=1", {"env", "DUSTWANE_THREADS=1", self, "measure", root}, {}, {}, 0, {}},
        {"du -s -B1", {"du", "-s", "-B1", root}, {}, {}, 0, {}},
        {"ncdu -0 -o /dev/null", {"ncdu", "-0", "-o", "/dev/null", root}, {}, {}, 0, {}},
    };
    for (auto& tool : tools) tool.lastOutput = runCommand(tool.argv).output;  // warm the cache
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < tools.size(); ++k) {
            Tool& tool = tools[(k + static_cast<std::size_t>(round)) % tools.size()];
            const RunResult result = runCommand(tool.argv);
            tool.times.push_back(result.seconds);
            tool.cpu.push_back(result.cpuSeconds);
            tool.maxRss = std::max(tool.maxRss, result.maxRssKilobytes);
            tool.lastOutput = result.output;
        }
    }

    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf(
        "%d interleaved rounds, warm cache, medians; %ld processors shared with other work, load average "
        "%.2f %.2f %.2f\n",
        rounds, ::sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    // A spawned child starts on this process's pages, so its peak is never
    // below this process's own size.
    std::printf("  %-24s %10s %10s %10s\n", "", "wall s", "cpu s", "peak MB (>= the bench's own)");
    for (const auto& tool : tools)
        std::printf("  %-24s %10.3f %10.3f %10.1f\n", tool.name.c_str(), median(tool.times), median(tool.cpu),
                    tool.maxRss / 1024.0);
    const double du = median(tools[2].times);
    const double ncdu = median(tools[3].times);
    const double fastest = std::min(du, ncdu);
    for (std::size_t t = 0; t < 2; ++t) {
        const double ours = median(tools[t].times);
        std::printf("%s: / du %.3f, / ncdu %.3f, / faster peer %.3f (target <= 0.55) %s\n", tools[t].name.c_str(),
                    ours / du, ours / ncdu, ours / fastest, ours / fastest <= 0.55 ? "met" : "NOT MET");
    }
    std::printf("two threads / one thread: wall %.3f, cpu %.3f\n", median(tools[0].times) / median(tools[1].times),
                median(tools[0].cpu) / median(tools[1].cpu));

    long long oursBytes = 0;
    int complete = 0;
    std::sscanf(tools[0].lastOutput.c_str(), "%lld %d", &oursBytes, &complete);
    const long long duBytes = std::strtoll(tools[2].lastOutput.c_str(), nullptr, 10);
    const long long besides = blocksBesidesFolderFiles(root);
    std::printf("assessSize total %lld (complete %s); du %lld = files %lld + folders and links %lld: %s\n", oursBytes,
                complete ? "yes" : "no", duBytes, duBytes - besides, besides,
                oursBytes + besides == duBytes ? "sums agree" : "SUMS DIFFER");
    return oursBytes + besides == duBytes ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        die("usage: bench_scan make <tree> <entries> | measure <tree> | run <tree> <rounds> | "
            "make-chain <dir> <depth> | chain <dir>");
    const std::string mode = argv[1];
    const std::string root = dustwane::paths::standardize(argv[2]);
    if (mode == "make") {
        const std::int64_t target = argc > 3 ? std::atoll(argv[3]) : 300000;
        const std::string marker = root + "/.bench-tree-" + std::to_string(target);
        if (std::filesystem::exists(marker)) {
            std::printf("reusing %s\n", root.c_str());
            return 0;
        }
        std::filesystem::remove_all(root);
        TreeBuilder builder;
        builder.build(root, target);
        std::ofstream(marker) << builder.entries << "\n";
        std::printf("built %s with %lld entries\n", root.c_str(), static_cast<long long>(builder.entries));
        return 0;
    }
    if (mode == "make-chain") {
        makeChain(root, argc > 3 ? std::atoi(argv[3]) : 10000);
        return 0;
    }
    if (mode == "chain") return scanChain(root);
    if (mode == "measure") {
        const Measured total = measureTree(root);
        std::printf("%lld %d\n", static_cast<long long>(total.bytes), total.complete ? 1 : 0);
        return 0;
    }
    if (mode == "run") {
        const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
        char self[4096];
        const auto n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) die("cannot find own executable");
        self[n] = '\0';
        return run(self, root, std::max(rounds, 1));
    }
    die("unknown mode " + mode);
}
