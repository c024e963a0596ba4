#include "BoundedLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "BoundedRead.h"
#include "Encodings.h"
#include "NoFollowFolders.h"

namespace dustwane {
namespace {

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
        if (!skip && line.size() <= bounds_.maxLineBytes && isValidUtf8(line)) step = onLine_(line);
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
    std::size_t total = 0;
    bool stopped = false;
    bool cut = false;
    // One byte past the limit tells a file that grew since fstat. A failed
    // read ends the file where it failed.
    readInPieces(file.get(), bounds.maxFileBytes + 1, [&](std::string_view piece) {
        cut = total + piece.size() > bounds.maxFileBytes;
        if (cut) piece = piece.substr(0, bounds.maxFileBytes - total);
        total += piece.size();
        if (cut && bounds.wholeFileOnly) return false;
        stopped = !splitter.feed(piece);
        return !stopped && !cut;
    });
    if (cut && bounds.wholeFileOnly) return false;
    if (!stopped) splitter.finish(cut);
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
