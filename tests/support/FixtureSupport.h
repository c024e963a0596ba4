#pragma once
// Small helpers for tests that build trees in a temporary folder: writing
// files and links by raw byte path, fixing times, pointing HOME at a fixture
// home, and running a piece of code as an unprivileged user so that
// permission bits bite even under root.
#include <QtTest>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(std::string)

// Readable failure messages for byte strings: non-ASCII bytes as \xNN.
namespace QTest {
template <>
inline char* toString(const std::string& text) {
    QByteArray out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f)
            out.append(static_cast<char>(c));
        else
            out.append("\\x").append(QByteArray::number(c, 16).rightJustified(2, '0'));
    }
    out.append('"');
    return qstrdup(out.constData());
}
template <>
inline char* toString(const std::vector<std::string>& list) {
    QByteArray out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        char* one = toString(list[i]);
        if (i) out.append(",\n ");
        out.append(one);
        delete[] one;
    }
    out.append(']');
    return qstrdup(out.constData());
}
}  // namespace QTest

namespace fixture {

bool runningAsRoot();

// A temporary folder that an unprivileged user can reach when the tests run
// as root (the default temporary location may sit below a private home).
class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::string& path() const { return path_; }
    bool isValid() const { return dir_->isValid(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::string path_;
};

// Creates each missing component in turn, readable by everyone.
void makeFolder(const std::string& path);

// A file of `bytes` copies of `fill`.
void writeFile(const std::string& path, std::int64_t bytes, char fill = 'x');
// A file holding `content`; false when it could not be written.
bool writeFile(const std::string& path, const std::string& content);
// A file holding `bytes`, its missing folders created first.
void writeFile(const QString& path, const QByteArray& bytes);

// A file of the given length that occupies (almost) no blocks.
void writeSparseFile(const std::string& path, std::int64_t length);

void makeLink(const std::string& target, const std::string& path);

// Allocated bytes of one file as the kernel reports them.
std::int64_t allocatedBytes(const std::string& path);

void setModified(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds);

// The names in a folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> namesIn(const std::string& folder);

// HOME and XDG_DATA_HOME (the freedesktop Trash's home) for what the test
// runs next.
void pointHomeAt(const std::string& home, const std::string& dataHome);
// The Trash of the fixture's data home as the environment names it
// (XDG_DATA_HOME, else ~/.local/share), which fixtures may keep outside
// their home where the application would refuse it.
std::string dataHomeTrash();

// Runs work in a forked child and returns what it produced; "!child failed"
// when the child did not end normally.
std::string runInChild(const std::function<std::string()>& work);

// Runs work where permission bits apply: directly for an ordinary user, in a
// forked child that drops to "nobody" under root. The returned text is what
// work produced; a child that could not drop privileges fails the test.
std::string runUnprivileged(const std::function<std::string()>& work);

}  // namespace fixture
