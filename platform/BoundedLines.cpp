#include "BoundedLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "FreedesktopTrash.h"
#include "NoFollowFolders.h"

namespace dustwane {
namespace {

constexpr std::size_t chunkBytes = 64 * 1024;

// Gathers lines across reads. A line past the limit is dropped as soon as it
// grows beyond it, so that memory stays bounded whatever the file holds.
class LineSplitter {
public:
    LineSplitter(const LineBounds& bounds, const LineVisitor& onLine) : bounds_(bounds), onLine_(onLine) {}

    // False once the visitor asked to stop.
    bool feed(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            const std::string_view piece = bytes.substr(0, end);
            if (!overlong_) {
                if (pending_.size() + piece.size() > bounds_.maxLineBytes + 1) {  // +1: a final '\r'
                    overlong_ = true;
                    pending_.clear();
                } else {
                    pending_.append(piece);
                }
            }
            if (end == std::string_view::npos) return true;
            bytes.remove_prefix(end + 1);
            if (!finishLine()) return false;
        }
        return true;
    }

    // The last line, when the file ends without a line end.
    void finish(bool cut) {
        if (!cut && !pending_.empty()) finishLine();
    }

private:
    bool finishLine() {
        const bool skip = overlong_;
        overlong_ = false;
        std::string_view line = pending_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        LineStep step = LineStep::next;
        if (!skip && line.size() <= bounds_.maxLineBytes && trashformat::isValidUtf8(line)) step = onLine_(line);
        pending_.clear();
        return step == LineStep::next;
    }

    const LineBounds& bounds_;
    const LineVisitor& onLine_;
    std::string pending_;
    bool overlong_ = false;
};

}  // namespace

bool readBoundedLines(int folderFd, const char* name, const LineBounds& bounds, const LineVisitor& onLine) {
    // O_NONBLOCK: a FIFO planted in place of the file is not waited on;
    // fstat then refuses anything but a regular file.
    const UniqueFd file(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file) return false;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (bounds.wholeFileOnly && static_cast<std::uint64_t>(status.st_size) > bounds.maxFileBytes) return false;

    LineSplitter splitter(bounds, onLine);
    const auto buffer = std::make_unique<char[]>(chunkBytes);
    std::size_t total = 0;
    for (;;) {
        // One byte past the limit tells a file that grew since fstat.
        const std::size_t room = bounds.maxFileBytes + 1 - total;
        const ssize_t got = ::read(file.get(), buffer.get(), room < chunkBytes ? room : chunkBytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        std::size_t usable = static_cast<std::size_t>(got);
        const bool cut = total + usable > bounds.maxFileBytes;
        if (cut) {
            if (bounds.wholeFileOnly) return false;
            usable = bounds.maxFileBytes - total;
        }
        total += usable;
        if (!splitter.feed(std::string_view(buffer.get(), usable))) return true;
        if (cut) {
            splitter.finish(true);
            return true;
        }
    }
    splitter.finish(false);
    return true;
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool readBoundedLines(const std::string& path, const LineBounds& bounds, const LineVisitor& onLine) {
    return readBoundedLines(AT_FDCWD, path.c_str(), bounds, onLine);
}

}  // namespace dustwane
