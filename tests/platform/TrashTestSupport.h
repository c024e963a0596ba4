#pragma once
// Small helpers for trash tests: fixture files, status snapshots, and an
// independent reader of the .trashinfo format.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QtTest>

#include "FileServices.h"
#include "FixtureSupport.h"
#include "Trash.h"

namespace trashtest {

using fixture::namesIn;
using fixture::writeFile;

inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A file holding `content`, or a folder holding it as inner.txt.
inline bool makeItem(const std::string& path, bool isDirectory, const std::string& content) {
    if (!isDirectory) return writeFile(path, content);
    return ::mkdir(path.c_str(), 0755) == 0 && writeFile(path + "/inner.txt", content);
}

// What makeItem put there: the file's contents, or its folder's inner.txt.
inline std::optional<std::string> itemContent(const std::string& path, bool isDirectory) {
    return readFile(isDirectory ? path + "/inner.txt" : path);
}

inline std::optional<dustwane::FileStatus> statusOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    dustwane::FileStatus status;
    status.device = st.st_dev;
    status.inode = st.st_ino;
    status.mode = st.st_mode;
    status.modifiedSeconds = st.st_mtim.tv_sec;
    status.modifiedNanoseconds = st.st_mtim.tv_nsec;
    status.size = st.st_size;
    status.allocatedBytes = static_cast<std::int64_t>(st.st_blocks) * 512;
    return status;
}

// A request to trash `path` as it is now, from the allowed folder `parent`.
inline dustwane::TrashRequest requestFor(const std::string& path, const std::string& parent) {
    return dustwane::TrashRequest{path, statusOf(path).value_or(dustwane::FileStatus{}), {parent}, {}};
}

// The outcome's kind as a word, so that a failed comparison reads plainly.
inline std::string kindName(dustwane::TrashOutcome::Kind kind) {
    switch (kind) {
        case dustwane::TrashOutcome::Kind::moved:
            return "moved";
        case dustwane::TrashOutcome::Kind::changed:
            return "changed";
        case dustwane::TrashOutcome::Kind::failed:
            return "failed";
    }
    return "?";
}

// Why the Trash refused, as a word; a system error as the system's words.
inline std::string refusalName(dustwane::TrashRefusal refusal, const std::string& description) {
    using dustwane::TrashRefusal;
    switch (refusal) {
        case TrashRefusal::otherFileSystem:
            return "otherFileSystem";
        case TrashRefusal::trashItself:
            return "trashItself";
        case TrashRefusal::unsafeTrash:
            return "unsafeTrash";
        case TrashRefusal::mountedVolume:
            return "mountedVolume";
        case TrashRefusal::volumeNotFound:
            return "volumeNotFound";
        case TrashRefusal::volumeReadOnly:
            return "volumeReadOnly";
        case TrashRefusal::volumeFull:
            return "volumeFull";
        case TrashRefusal::volumeNoPermission:
            return "volumeNoPermission";
        case TrashRefusal::systemError:
            break;
    }
    return description;
}

inline std::string refusalName(const dustwane::TrashOutcome& outcome) {
    return refusalName(outcome.refusal, outcome.description);
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Percent-decoding as a reader of the format does it; nullopt on a bad escape.
inline std::optional<std::string> percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

struct TrashInfo {
    std::string header;
    std::map<std::string, std::string> values;
};

inline std::optional<TrashInfo> parseTrashInfo(const std::string& path) {
    const auto text = readFile(path);
    if (!text) return std::nullopt;
    TrashInfo info;
    std::istringstream lines(*text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first) {
            info.header = line;
            first = false;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        info.values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return info;
}

// Points HOME and XDG_DATA_HOME into a test's fixture root, which children
// that drop to an unprivileged user must be able to walk into.
inline void useFixtureRoot(const std::string& root) {
    ::chmod(root.c_str(), 0755);
    ::setenv("HOME", (root + "/home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
}

// Removes a fixture tree with POSIX calls; Qt's own removal cannot name
// entries whose names are not valid UTF-8.
inline void removeTree(const std::string& folder) {
    ::nftw(
        folder.c_str(),
        [](const char* path, const struct stat*, int type, FTW*) {
            if (type == FTW_DP)
                ::rmdir(path);
            else
                ::unlink(path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

// Runs `body` in a forked child. The child writes its verdict to a pipe; an
// exit status of 77 means the environment could not provide what the test
// needs (the verdict then says why).
struct ChildResult {
    int status = -1;
    std::string message;
};

inline ChildResult runInChild(const std::function<int(std::string&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {-1, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string message;
        const int status = body(message);
        (void)!::write(fds[1], message.data(), message.size());
        ::close(fds[1]);
        ::_exit(status);
    }
    ::close(fds[1]);
    std::string message;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, message};
}

// A private mount namespace, so that test mounts vanish with the process.
// Only a process with one thread can enter one.
inline bool enterPrivateMountNamespace(std::string& why) {
    if (::unshare(CLONE_NEWNS) != 0) {
        why = std::string("cannot create a private mount namespace: ") + std::strerror(errno);
        return false;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = std::string("cannot make mounts private: ") + std::strerror(errno);
        return false;
    }
    return true;
}

// File systems a test mounts in its private mount namespace, taken down
// again, innermost first, by unmountAll or at the end.
class TestMounts {
public:
    // Where a tmpfs could not be mounted, the reason goes to `unavailable`,
    // and later tmpfs mounts are not tried.
    explicit TestMounts(std::string& unavailable) : unavailable_(unavailable) {}
    ~TestMounts() { unmountAll(); }
    TestMounts(const TestMounts&) = delete;
    TestMounts& operator=(const TestMounts&) = delete;

    // Mounts at `point`, made first where missing; 0 or the errno value.
    int mount(const char* source, const std::string& point, const char* type, unsigned long flags,
              const std::string& options = {}) {
        ::mkdir(point.c_str(), 0755);
        if (::mount(source, point.c_str(), type, flags, options.empty() ? nullptr : options.c_str()) != 0) return errno;
        points_.push_back(point);
        return 0;
    }

    bool tmpfs(const std::string& point, const std::string& options = "size=1m,mode=0755") {
        if (!unavailable_.empty()) return false;
        if (const int error = mount("dustwane-test", point, "tmpfs", 0, options)) {
            unavailable_ = std::string("cannot mount a tmpfs: ") + std::strerror(error);
            return false;
        }
        return true;
    }

    void unmountAll() {
        for (auto it = points_.rbegin(); it != points_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
        points_.clear();
    }

private:
    std::string& unavailable_;
    std::vector<std::string> points_;
};

// A test's main that first enters a private mount namespace, which only a
// process with one thread can do; `unavailable` then says why it could not.
template <typename Test>
int runInPrivateMountNamespace(int argc, char** argv, std::string& unavailable) {
    if (!enterPrivateMountNamespace(unavailable) && unavailable.empty()) unavailable = "no private mount namespace";
    QCoreApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace trashtest
