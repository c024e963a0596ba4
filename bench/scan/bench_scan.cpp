// Times the standard scan's size assessment against du and ncdu on one
// synthetic tree, interleaved round by round, and checks the sums against du;
// then the standard scan of a folder chain far deeper than any path limit;
// then the whole standard scan of a developer's home on the Linux profile,
// the search for build products included, against du over the same home.
//
//   bench_scan make <tree> <entries>   build a synthetic tree (skipped when present)
//   bench_scan measure <tree>          assessSize over each child; prints "<bytes> <complete>"
//   bench_scan run <tree> <rounds>     the comparison (spawns measure, du and ncdu)
//   bench_scan make-chain <dir> <depth>  <dir>/chain: <depth> folders of 255-byte names,
//                                      an empty sibling folder at every level
//   bench_scan chain <dir>             scans <dir> as a chosen folder; prints time and peak memory
//   bench_scan make-home <home> <entries> <projects>
//                                      a developer's home: projects with their build
//                                      products, caches, documents (skipped when present)
//   bench_scan scan-home <home>        the standard scan with HOME there; prints "<candidates>
//                                      <build products> <seconds to the places' list> <seconds>"
//   bench_scan run-home <home> <rounds>  the comparison (spawns scan-home and du)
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

// A Linux developer's home: `projects` projects below ~/code, ~/work and
// ~/Documents, each with its sources, a Git folder and the build products of
// its kind (Node.js, Rust, Python, CMake, Gradle), and beside them the cache,
// config and data folders, a download folder and documents. About 70% of the
// entries lie in the projects, most of those in their products.
struct HomeBuilder : TreeBuilder {
    std::int64_t perProject = 0;

    void files(const std::string& folder, int count, const char* prefix, const char* suffix) {
        for (int i = 0; i < count; ++i) file(folder + "/" + prefix + std::to_string(i) + suffix, smallFileBytes());
    }

    // `perFolder` files, then up to `width` folders made the same way, until
    // `budget` entries are made.
    void tree(const std::string& base, int width, int perFolder, std::int64_t budget, const char* suffix) {
        const std::int64_t start = entries;
        files(base, static_cast<int>(std::min<std::int64_t>(perFolder, budget)), "f", suffix);
        for (int i = 0; i < width && entries - start < budget; ++i) {
            const std::string sub = base + "/d" + std::to_string(i);
            folder(sub);
            tree(sub, width, perFolder, (budget - (entries - start)) / (width - i), suffix);
        }
    }

    void sources(const std::string& project, const char* suffix) {
        folder(project + "/src");
        tree(project + "/src", 4, 6, perProject / 10, suffix);
        folder(project + "/.git");
        folder(project + "/.git/objects");
        for (int i = 0; i < 16; ++i) {
            const std::string objects = project + "/.git/objects/" + std::to_string(10 + i);
            folder(objects);
            files(objects, static_cast<int>(perProject / 200), "o", "");
        }
        file(project + "/.git/HEAD", 23);
        file(project + "/README.md", 1200);
    }

    // node_modules: packages of a few files, some with their own nested
    // node_modules, a .bin of links.
    void nodeModules(const std::string& project, std::int64_t budget) {
        const std::string modules = project + "/node_modules";
        folder(modules);
        folder(modules + "/.bin");
        const std::int64_t start = entries;
        for (int i = 0; entries - start < budget; ++i) {
            const std::string package = modules + "/pkg-" + std::to_string(i);
            folder(package);
            file(package + "/package.json", 600);
            file(package + "/index.js", 2000);
            folder(package + "/lib");
            files(package + "/lib", 4, "m", ".js");
            if (i % 10 == 0)
                link("../pkg-" + std::to_string(i) + "/index.js", modules + "/.bin/tool-" + std::to_string(i));
            if (i % 25 == 0) {
                folder(package + "/node_modules");
                folder(package + "/node_modules/inner");
                file(package + "/node_modules/inner/package.json", 300);
                file(package + "/node_modules/inner/index.js", 900);
            }
        }
    }

    void project(const std::string& path, int kind) {
        folder(path);
        const std::int64_t products = perProject * 3 / 4;
        switch (kind % 5) {
            case 0:
                file(path + "/package.json", 800);
                sources(path, ".ts");
                nodeModules(path, products);
                break;
            case 1:
                file(path + "/Cargo.toml", 400);
                sources(path, ".rs");
                folder(path + "/target");
                tree(path + "/target", 5, 12, products, ".o");
                break;
            case 2:
                file(path + "/pyproject.toml", 700);
                sources(path, ".py");
                folder(path + "/.venv");
                file(path + "/.venv/pyvenv.cfg", 120);
                tree(path + "/.venv", 4, 8, products * 4 / 5, ".py");
                folder(path + "/.pytest_cache");
                files(path + "/.pytest_cache", 3, "v", "");
                folder(path + "/src/__pycache__");
                files(path + "/src/__pycache__", 6, "m", ".pyc");
                file(path + "/src/__init__.py", 10);
                folder(path + "/.mypy_cache");
                tree(path + "/.mypy_cache", 4, 10, products / 5, ".json");
                break;
            case 3:
                file(path + "/CMakeLists.txt", 900);
                sources(path, ".cpp");
                folder(path + "/build");
                file(path + "/build/CMakeCache.txt", 40000);
                folder(path + "/build/CMakeFiles");
                tree(path + "/build/CMakeFiles", 5, 12, products, ".o");
                break;
            default:
                file(path + "/settings.gradle.kts", 300);
                sources(path, ".kt");
                folder(path + "/.gradle");
                tree(path + "/.gradle", 4, 10, products / 3, ".bin");
                // Gradle's build/ holds no build-tree marker: searched, not offered.
                folder(path + "/build");
                tree(path + "/build", 4, 10, products * 2 / 3, ".class");
                break;
        }
    }

    void build(const std::string& home, std::int64_t target, int projects) {
        folder(home);
        perProject = target * 7 / 10 / projects;
        for (const char* base : {"/code", "/work", "/work/clients", "/Documents", "/Documents/projects"})
            folder(home + base);
        for (int p = 0; p < projects; ++p) {
            const char* base = p % 4 == 0 ? "/work/clients" : p % 7 == 0 ? "/Documents/projects" : "/code";
            project(home + base + "/project-" + std::to_string(p), p);
        }
        const std::int64_t rest = target - entries;
        // The places: caches (developer tools' and applications'), config
        // and data folders, the download folder.
        for (const char* folderName : {"/.cache", "/.cache/pip", "/.cache/ccache", "/.cache/thumbnails",
                                       "/.cache/mozilla", "/.config", "/.local", "/.local/share", "/Downloads"})
            folder(home + folderName);
        tree(home + "/.cache/pip", 6, 10, rest * 8 / 100, "");
        tree(home + "/.cache/ccache", 16, 20, rest * 8 / 100, ".o");
        tree(home + "/.cache/thumbnails", 2, 400, rest * 3 / 100, ".png");
        tree(home + "/.cache/mozilla", 6, 12, rest * 8 / 100, "");
        tree(home + "/.config", 12, 8, rest * 5 / 100, ".conf");
        tree(home + "/.local/share", 6, 10, rest * 10 / 100, "");
        files(home + "/Downloads", 40, "setup-", ".deb");
        files(home + "/Downloads", 40, "archive-", ".tar.gz");
        files(home + "/Downloads", 100, "note-", ".pdf");
        sparse(home + "/Downloads/disk.iso", 4'000'000'000);
        file(home + "/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
        // Hidden folders of their own, documents and a large source tree
        // without products.
        folder(home + "/.mozilla");
        tree(home + "/.mozilla", 6, 12, rest * 8 / 100, "");
        for (const char* folderName : {"/Pictures", "/Music", "/src", "/src/kernel"}) folder(home + folderName);
        tree(home + "/Documents", 8, 12, rest * 15 / 100, ".odt");
        tree(home + "/Pictures", 10, 40, rest * 10 / 100, ".jpg");
        tree(home + "/Music", 10, 20, rest * 5 / 100, ".flac");
        tree(home + "/src/kernel", 4, 10, target - entries, ".c");
    }

    void file(const std::string& path, std::size_t bytes) { TreeBuilder::file(path, bytes); }
    void file(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
        ++entries;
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

// The whole standard scan of the home at `home` on the Linux profile, the
// build products included, as the application runs it.
int scanHome(const std::string& home) {
    ::setenv("HOME", home.c_str(), 1);
    for (const char* variable : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) ::unsetenv(variable);
    dustwane::PosixFileServices files;
    const auto start = Clock::now();
    double placesSeconds = 0;
    const dustwane::ScanReport report =
        dustwane::scanRadazar(std::nullopt, dustwane::linuxPlaces({}), files, std::chrono::system_clock::now(),
                              dustwane::diskThreadsFromEnvironment(), [&](const dustwane::ScanReport&) {
                                  placesSeconds = std::chrono::duration<double>(Clock::now() - start).count();
                              });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto products = std::count_if(report.items.begin(), report.items.end(), [&](const auto& item) {
        return report.productParents.count(dustwane::paths::parent(item.id)) > 0;
    });
    std::printf("%zu %zu %.3f %.3f\n", report.items.size(), static_cast<std::size_t>(products), placesSeconds, seconds);
    for (const dustwane::Notice& notice : report.notices)
        std::fprintf(stderr, "notice %d: %s\n", static_cast<int>(notice.kind), notice.path.c_str());
    // LIST=1 names every candidate, with its size and risk.
    if (const char* list = std::getenv("LIST"); list && std::string(list) == "1")
        for (const dustwane::RadazarItem& item : report.items)
            std::fprintf(stderr, "%12lld %s %s %s\n", static_cast<long long>(item.bytes),
                         item.risk == dustwane::Risk::rebuildable ? "rebuildable" : "review     ",
                         item.name.name.c_str(), item.name.project.c_str());
    return 0;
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

// One command timed against the others: its wall and CPU times, peak
// memory and output, round by round.
struct Tool {
    Tool(std::string name, std::vector<std::string> argv) : name(std::move(name)), argv(std::move(argv)) {}
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> times;
    std::vector<double> cpu;
    long maxRss = 0;
    std::vector<std::string> outputs;
    std::string lastOutput;
};

// Runs each tool once to warm the cache, then `rounds` rounds, each in
// another order; then says how many rounds ran and how loaded the machine was.
void runInterleaved(std::vector<Tool>& tools, int rounds) {
    for (auto& tool : tools) tool.lastOutput = runCommand(tool.argv).output;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < tools.size(); ++k) {
            Tool& tool = tools[(k + static_cast<std::size_t>(round)) % tools.size()];
            const RunResult result = runCommand(tool.argv);
            tool.times.push_back(result.seconds);
            tool.cpu.push_back(result.cpuSeconds);
            tool.maxRss = std::max(tool.maxRss, result.maxRssKilobytes);
            tool.outputs.push_back(result.output);
            tool.lastOutput = result.output;
        }
    }
    double load[3] = {0, 0, 0};
    ::getloadavg(load, 3);
    std::printf(
        "%d interleaved rounds, warm cache, medians; %ld processors shared with other work, load average "
        "%.2f %.2f %.2f\n",
        rounds, ::sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
}

int run(const std::string& self, const std::string& root, int rounds) {
    const std::int64_t entries = countEntries(root);
    std::printf("tree: %s (%lld entries)\n", root.c_str(), static_cast<long long>(entries));

    std::vector<Tool> tools{
        {"assessSize", {self, "measure", root}},
        {"assessSize --threads=1", {"env", "DUSTWANE_THREADS=1", self, "measure", root}},
        {"du -s -B1", {"du", "-s", "-B1", root}},
        {"ncdu -0 -o /dev/null", {"ncdu", "-0", "-o", "/dev/null", root}},
    };
    runInterleaved(tools, rounds);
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

int runHome(const std::string& self, const std::string& home, int rounds) {
    const std::int64_t entries = countEntries(home);
    std::printf("home: %s (%lld entries)\n", home.c_str(), static_cast<long long>(entries));
    std::vector<Tool> tools{
        {"standard scan", {self, "scan-home", home}},
        {"standard scan --threads=1", {"env", "DUSTWANE_THREADS=1", self, "scan-home", home}},
        {"du -s -B1", {"du", "-s", "-B1", home}},
    };
    runInterleaved(tools, rounds);
    // When the places' candidates were listed, in each round.
    std::vector<std::vector<double>> firstList(tools.size());
    for (std::size_t t = 0; t < tools.size(); ++t)
        for (const std::string& output : tools[t].outputs) {
            unsigned long items = 0, products = 0;
            double places = 0, total = 0;
            if (std::sscanf(output.c_str(), "%lu %lu %lf %lf", &items, &products, &places, &total) == 4)
                firstList[t].push_back(places);
        }
    std::printf("  %-28s %10s %10s %14s %10s\n", "", "wall s", "cpu s", "places listed", "peak MB");
    for (std::size_t t = 0; t < tools.size(); ++t) {
        const Tool& tool = tools[t];
        const std::string listed = firstList[t].empty() ? "" : std::to_string(median(firstList[t])).substr(0, 5);
        std::printf("  %-28s %10.3f %10.3f %14s %10.1f\n", tool.name.c_str(), median(tool.times), median(tool.cpu),
                    listed.c_str(), tool.maxRss / 1024.0);
    }
    unsigned long items = 0, products = 0;
    double places = 0, total = 0;
    std::sscanf(tools[0].lastOutput.c_str(), "%lu %lu %lf %lf", &items, &products, &places, &total);
    std::printf("candidates %lu, of them %lu build products\n", items, products);
    const double du = median(tools[2].times);
    bool met = true;
    for (std::size_t t = 0; t < 2; ++t) {
        const double ratio = median(tools[t].times) / du;
        met = met && (t != 0 || ratio <= 1.5);
        std::printf("%s / du: %.3f (target <= 1.5) %s; the places' candidates listed after %.0f%% of it\n",
                    tools[t].name.c_str(), ratio, ratio <= 1.5 ? "met" : "NOT MET",
                    100 * median(firstList[t]) / median(tools[t].times));
    }
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        die("usage: bench_scan make <tree> <entries> | measure <tree> | run <tree> <rounds> | "
            "make-chain <dir> <depth> | chain <dir> | make-home <home> <entries> <projects> | scan-home <home> | "
            "run-home <home> <rounds>");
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
    if (mode == "make-home") {
        const std::int64_t target = argc > 3 ? std::atoll(argv[3]) : 1'000'000;
        const int projects = argc > 4 ? std::atoi(argv[4]) : 200;
        const std::string marker = root + "/.bench-home-" + std::to_string(target) + "-" + std::to_string(projects);
        if (std::filesystem::exists(marker)) {
            std::printf("reusing %s\n", root.c_str());
            return 0;
        }
        std::filesystem::remove_all(root);
        HomeBuilder builder;
        builder.build(root, target, projects);
        std::ofstream(marker) << builder.entries << "\n";
        std::printf("built %s with %lld entries and %d projects\n", root.c_str(),
                    static_cast<long long>(builder.entries), projects);
        return 0;
    }
    if (mode == "scan-home") return scanHome(root);
    if (mode == "run-home") {
        char self[4096];
        const auto n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) die("cannot find own executable");
        self[n] = '\0';
        return runHome(self, root, std::max(argc > 3 ? std::atoi(argv[3]) : 9, 1));
    }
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
