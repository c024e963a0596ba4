// bench_names: builds hostile inputs for the readers of installed program
// names and runs the readers on them; bench/names/run.sh measures time and
// peak memory against dpkg-query reading the same status files.
//
//   bench_names make DIR        the hostile files below DIR
//   bench_names status FILE     installed packages of a dpkg status file
//   bench_names entry FILE...   desktop entries
//   bench_names remnants DIR STATUS   the remnant phase of a deep run over a
//                               home in DIR with 200 candidate folders, with
//                               STATUS as the only source of installed names
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "DeepInspection.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"
#include "DesktopEntryReader.h"
#include "PackageStatusReader.h"

using namespace dustwane;

namespace {

void fail(const std::string& what) {
    std::perror(what.c_str());
    std::exit(1);
}

void writeAll(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) fail(path);
    ::close(fd);
}

// A dpkg admin folder whose status file names `packages` packages, each in
// `status`.
void makeStatus(const std::string& folder, int packages, const std::string& status) {
    ::mkdir(folder.c_str(), 0755);
    ::mkdir((folder + "/info").c_str(), 0755);
    ::mkdir((folder + "/updates").c_str(), 0755);
    writeAll(folder + "/available", "");
    const int fd = ::open((folder + "/status").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail(folder);
    std::string text;
    for (int i = 0; i <= packages; ++i) {
        if (i < packages)
            text += "Package: pkg" + std::to_string(i) + "\nStatus: " + status +
                    "\nVersion: 1.0\nArchitecture: amd64\nDescription: package\n\n";
        if (text.size() > (8u << 20) || i == packages) {
            if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) fail(folder);
            text.clear();
        }
    }
    ::close(fd);
}

void make(const std::string& dir) {
    ::mkdir(dir.c_str(), 0755);
    makeStatus(dir + "/million", 1'000'000, "install ok installed");  // about 100 MB
    // None installed: read up to the size cap.
    makeStatus(dir + "/million-removed", 1'000'000, "deinstall ok config-files");
    const int status = ::open((dir + "/huge-status").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (status < 0 || ::ftruncate(status, 1'000'000'000) != 0) fail("huge-status");
    ::close(status);
    // A gigabyte of nothing, sparse.
    const int fd = ::open((dir + "/huge.desktop").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::ftruncate(fd, 1'000'000'000) != 0) fail("huge.desktop");
    ::close(fd);
    writeAll(dir + "/long-line.desktop", "[Desktop Entry]\nName=" + std::string(10'000'000, 'x') + "\nExec=x\n");
    ::unlink((dir + "/fifo.desktop").c_str());
    if (::mkfifo((dir + "/fifo.desktop").c_str(), 0644) != 0) fail("fifo");
    ::unlink((dir + "/link.desktop").c_str());
    if (::symlink("/dev/zero", (dir + "/link.desktop").c_str()) != 0) fail("link");
}

// A deep run whose walk has nothing to walk: its time is the remnant phase.
void remnants(const std::string& dir, const std::string& status) {
    const std::string home = dir + "/home";
    ::mkdir(home.c_str(), 0755);
    ::mkdir((home + "/.config").c_str(), 0755);
    for (int i = 0; i < 200; ++i) ::mkdir((home + "/.config/leftover-" + std::to_string(i)).c_str(), 0755);
    DeepConfiguration configuration;
    configuration.files = std::make_shared<PosixFileServices>();
    configuration.infoReader = std::make_shared<BoundedPlistReader>();
    configuration.places = linuxPlaces({});
    configuration.places.deep.installedNames = {};
    configuration.places.deep.installedNames.packageStatusFiles = {{PlaceBase::root, status.substr(1)}};
    configuration.homeFolder = home;
    configuration.areas = {home + "/.config/leftover-0"};
    configuration.mounts = std::vector<mounts::MountEntry>{};
    CancellationFlag flag;
    DeepSink sink;
    sink.finished = [](DeepResult&& result) {
        std::size_t leads = 0;
        for (const DeepFinding& finding : result.candidates) leads += finding.isPossibleRemnant;
        std::printf("%zu remnant leads (at most 45 published)\n", leads);
    };
    runDeepInspection(configuration, flag, sink);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_names make DIR | status FILE | entry FILE...\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "make") {
        make(argv[2]);
    } else if (command == "status") {
        std::size_t count = 0;
        const bool read = readInstalledPackages(argv[2], [&](std::string_view) { ++count; });
        std::printf("%s: %zu installed packages%s\n", argv[2], count, read ? "" : " (not read)");
    } else if (command == "remnants" && argc == 4) {
        remnants(argv[2], argv[3]);
    } else if (command == "entry") {
        for (int i = 2; i < argc; ++i) std::printf("%s: %s\n", argv[i], readDesktopEntry(argv[i]) ? "read" : "refused");
    } else {
        return 2;
    }
    return 0;
}
