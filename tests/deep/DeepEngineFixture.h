#pragma once
// Fixture trees and a recording sink for the deep-run tests. Big files are
// sparse, so gigabyte sizes cost no disk and little time.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DeepInspection.h"
#include "FixtureSupport.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"

namespace dustwane::test {

// HOME and XDG_DATA_HOME point into a private folder before anything reads
// them, so no test can touch the real home folder.
inline void isolateHome() {
    static QTemporaryDir home;
    const std::string path = home.path().toStdString();
    fixture::pointHomeAt(path, path + "/.local/share");
}

inline void makeFolder(const std::string& path) {
    std::string partial;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            partial = path.substr(0, i);
            ::mkdir(partial.c_str(), 0755);
        }
    }
}

inline std::string parentOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// A file of `size` bytes: zeros (sparse) unless `content` is given, in which
// case it is repeated to fill the size.
inline void writeFile(const std::string& path, std::int64_t size, const std::string& content = {}) {
    makeFolder(parentOf(path));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY2(fd >= 0, path.c_str());
    if (!content.empty()) {
        std::string block;
        while (block.size() < 65536) block += content;
        std::int64_t written = 0;
        while (written < size) {
            const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(size - written, block.size()));
            QCOMPARE(::write(fd, block.data(), chunk), static_cast<ssize_t>(chunk));
            written += static_cast<std::int64_t>(chunk);
        }
    } else {
        QCOMPARE(::ftruncate(fd, size), 0);
    }
    ::close(fd);
}

// Overwrites one byte in place (the size stays).
inline void patchByte(const std::string& path, std::int64_t offset, char value) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::pwrite(fd, &value, 1, offset), ssize_t{1});
    ::close(fd);
}

inline void setModified(const std::string& path, long seconds, long nanoseconds = 0) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

inline void makeLink(const std::string& target, const std::string& path) {
    makeFolder(parentOf(path));
    QCOMPARE(::symlink(target.c_str(), path.c_str()), 0);
}

// Answers bundle values from a table; bundles not in it have none.
class FakeInfoReader final : public InfoDictionaryReader {
public:
    std::map<std::string, InfoDictionary> bundles;
    mutable std::vector<std::string> asked;
    std::function<void()> onRead;
    InfoDictionary readBundle(const std::string& bundlePath) const override {
        asked.push_back(bundlePath);
        if (onRead) onRead();
        const auto found = bundles.find(bundlePath);
        return found == bundles.end() ? InfoDictionary{} : found->second;
    }
    InfoDictionary readFile(const std::string&) const override { return {}; }
};

// Everything a run reported, in order.
struct RunRecord {
    std::vector<DeepProgress> progress;
    std::vector<std::int64_t> verificationStarts;
    std::vector<std::int64_t> verificationProgress;
    int finishCount = 0;
    DeepResult result;
};

struct RunHooks {
    std::function<void(const DeepProgress&)> onProgress;
    std::function<void(std::int64_t)> onVerificationStart;
    std::function<void(std::int64_t)> onVerificationProgress;
};

// A configuration confined to one fixture folder: its home, its areas, its
// application folders; nothing of the real machine is read.
struct Fixture {
    QTemporaryDir dir;
    std::string root;
    std::string home;
    std::string area;  // the one area walked unless a test names others
    std::string apps;
    std::shared_ptr<FakeInfoReader> reader = std::make_shared<FakeInfoReader>();

    Fixture() {
        root = dir.path().toStdString();
        home = root + "/home";
        area = root + "/area";
        apps = root + "/Applications";
        makeFolder(home + "/Library/Application Support");
        makeFolder(area);
        makeFolder(apps);
        ::chmod(root.c_str(), 0755);
    }

    DeepConfiguration configuration(std::vector<std::string> areas = {}) const {
        DeepConfiguration configuration;
        configuration.places = macosPlaces();
        configuration.homeFolder = home;
        configuration.areas = areas.empty() ? std::vector<std::string>{area} : std::move(areas);
        configuration.applicationFolders = {apps, home + "/Applications"};
        configuration.infoReader = reader;
        configuration.files = std::make_shared<PosixFileServices>();
        return configuration;
    }
};

inline RunRecord runDeep(const DeepConfiguration& configuration, const CancellationFlag& flag,
                         const RunHooks& hooks = {}) {
    RunRecord record;
    DeepSink sink;
    sink.walkProgress = [&](const DeepProgress& progress) {
        record.progress.push_back(progress);
        if (hooks.onProgress) hooks.onProgress(progress);
    };
    sink.verificationStarted = [&](std::int64_t total) {
        record.verificationStarts.push_back(total);
        if (hooks.onVerificationStart) hooks.onVerificationStart(total);
    };
    sink.verificationProgress = [&](std::int64_t checked) {
        record.verificationProgress.push_back(checked);
        if (hooks.onVerificationProgress) hooks.onVerificationProgress(checked);
    };
    sink.finished = [&](DeepResult&& result) {
        ++record.finishCount;
        record.result = std::move(result);
    };
    runDeepInspection(configuration, flag, sink);
    return record;
}

inline RunRecord runDeep(const DeepConfiguration& configuration, const RunHooks& hooks = {}) {
    CancellationFlag flag;
    return runDeep(configuration, flag, hooks);
}

// Runs `body` in a forked child and returns what it wrote to the pipe.
inline std::string inChild(const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string out = body();
        (void)!::write(pipeFds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " child failed";
    return out;
}

}  // namespace dustwane::test

#define DEEP_ENGINE_TEST_MAIN(TestClass)        \
    int main(int argc, char** argv) {           \
        dustwane::test::isolateHome();          \
        QCoreApplication app(argc, argv);       \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
