/*
 * Helpers for tests that build file trees under a temporary root, written with raw POSIX calls so
 * byte paths, modes, times and sparse lengths come out exactly as asked. TempRoot, makeFolder and
 * writeFile open every mode with chmod so the user "nobody" can reach the tree. Failures go
 * through Qt Test checks, which mark the test failed and return from the helper. runUnprivileged
 * builds on runInChild: under root, work runs in a forked child that drops to "nobody", and its
 * text result comes back through a pipe.
 */
#include "FixtureSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixture {

bool runningAsRoot() { return ::geteuid() == 0; }

// Under root a fixed template in /tmp is used, and chmod opens the top folder to 0755 so that
// "nobody" can traverse it.
TempRoot::TempRoot()
    : dir_(runningAsRoot() ? std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/dustwane-test-XXXXXX"))
                           : std::make_unique<QTemporaryDir>()),
      path_(QFile::encodeName(dir_->path()).toStdString()) {
    ::chmod(path_.c_str(), 0755);
}

// This body runs before dir_ is destroyed, so the reopened folders are in place when the tree is
// removed. Links are not followed, so nothing outside the tree is changed.
TempRoot::~TempRoot() {
    // Give back permissions a test took away so that removal works.
    QDirIterator it(dir_->path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) ::chmod(QFile::encodeName(it.next()).constData(), 0755);
}

void makeFolder(const std::string& path) {
    // Each '/' ends a prefix that is tried in turn, starting at index 1 so a leading "/" is not
    // tried alone. For "/tmp/a/b" the prefixes are "/tmp", "/tmp/a" and "/tmp/a/b". Prefixes that
    // already exist give EEXIST and keep their modes.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string prefix = path.substr(0, i);
            if (::mkdir(prefix.c_str(), 0755) == 0) {
                ::chmod(prefix.c_str(), 0755);  // whatever the umask, "nobody" must get through
            } else if (errno != EEXIST) {
                QFAIL(qPrintable(QStringLiteral("mkdir failed: ") + QString::fromStdString(prefix)));
            }
        }
    }
}

void writeFile(const std::string& path, std::int64_t bytes, char fill) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY2(fd >= 0, path.c_str());
    ::fchmod(fd, 0644);
    // One chunk of at most 64 KiB is reused. For 150000 bytes the writes are 65536, 65536 and
    // 18928. For zero bytes the file is only created empty.
    std::string chunk(static_cast<std::size_t>(std::min<std::int64_t>(bytes, 65536)), fill);
    std::int64_t left = bytes;
    while (left > 0) {
        const auto n = ::write(fd, chunk.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, chunk.size())));
        QVERIFY(n > 0);
        // Short writes are handled by subtracting what was actually written.
        left -= n;
    }
    ::close(fd);
}

bool writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void writeSparseFile(const std::string& path, std::int64_t length) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY2(fd >= 0, path.c_str());
    // ftruncate extends the length without writing data, so allocatedBytes stays near zero.
    QVERIFY(::ftruncate(fd, length) == 0);
    ::close(fd);
}

void makeLink(const std::string& target, const std::string& path) {
    QVERIFY2(::symlink(target.c_str(), path.c_str()) == 0, path.c_str());
}

std::int64_t allocatedBytes(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return -1;
    // st_blocks counts 512-byte units whatever the filesystem's block size. lstat measures a link
    // itself, and -1 means it could not be read.
    return static_cast<std::int64_t>(st.st_blocks) * 512;
}

void setModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds) {
    struct timespec times[2];
    times[0].tv_sec = seconds;
    times[0].tv_nsec = nanoseconds;
    times[1].tv_sec = seconds;
    times[1].tv_nsec = nanoseconds;
    // Access and modification times get the same value. AT_SYMLINK_NOFOLLOW sets a link's own
    // times rather than its target's.
    QVERIFY(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        // Names come in readdir order, which is not sorted.
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

void pointHomeAt(const std::string& home, const std::string& dataHome) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
}

std::string dataHomeTrash() {
    // XDG_DATA_HOME takes precedence over HOME, matching where pointHomeAt puts the Trash.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME")) return std::string(dataHome) + "/Trash";
    const char* home = std::getenv("HOME");
    if (!home) qFatal("the fixture named no home");
    return std::string(home) + "/.local/share/Trash";
}

std::string runInChild(const std::function<std::string()>& work) {
    int channel[2];
    if (::pipe(channel) != 0) qFatal("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) qFatal("fork failed");
    if (child == 0) {
        ::close(channel[0]);
        const std::string out = work();
        std::size_t done = 0;
        while (done < out.size()) {
            const auto n = ::write(channel[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    // The pipe is drained before waitpid, so a child whose output exceeds the pipe's buffer is not
    // left blocked on write.
    for (;;) {
        const auto n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "!child failed";
    return result;
}

std::string runUnprivileged(const std::function<std::string()>& work) {
    if (!runningAsRoot()) return work();
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        qFatal("user nobody is missing; cannot check unreadable entries under root");
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    return runInChild([&]() -> std::string {
        // Groups go first, because setresgid is refused once the uid is no longer root. The final
        // geteuid check confirms root was given up.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0 ||
            ::geteuid() == 0)
            return "!could not drop privileges";
        return work();
    });
}

}  // namespace fixture
