// File services over raw POSIX calls. Directories are read with getdents64
// through open descriptors and every entry is examined relative to its
// folder's descriptor, so a walk never re-resolves a full path per entry.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "FileServices.h"
#include "Paths.h"

namespace dustwane {

bool FileStatus::isDirectory() const { return S_ISDIR(mode); }
bool FileStatus::isRegular() const { return S_ISREG(mode); }
bool FileStatus::isSymlink() const { return S_ISLNK(mode); }
std::uint32_t FileStatus::fileType() const { return mode & S_IFMT; }

FileStatus fileStatusFrom(const struct stat& st) {
    FileStatus status;
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.inode = static_cast<std::uint64_t>(st.st_ino);
    status.mode = static_cast<std::uint32_t>(st.st_mode);
    status.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    status.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    status.size = static_cast<std::int64_t>(st.st_size);
    // A file system may report any block count; an allocation that does not
    // fit is treated as unknown, which falls back to the length.
    std::int64_t allocated = -1;
    if (st.st_blocks < 0 || __builtin_mul_overflow(static_cast<std::int64_t>(st.st_blocks), 512, &allocated))
        allocated = -1;
    status.allocatedBytes = allocated;
    return status;
}

std::optional<std::int64_t> EnumeratedEntry::allocatedSize() const {
    if (status == nullptr || status->allocatedBytes < 0) return std::nullopt;
    return status->allocatedBytes;
}

std::optional<std::int64_t> EnumeratedEntry::fileSize() const {
    if (status == nullptr) return std::nullopt;
    return status->size;
}

std::string EnumeratedEntry::fullPath() const { return paths::append(parentPath, name); }

namespace {

// Entry types of getdents64 (the values of <dirent.h>, spelled out so that
// this file does not mix the libc reader in).
constexpr unsigned char kTypeUnknown = 0;
constexpr unsigned char kTypeDirectory = 4;
constexpr unsigned char kTypeRegular = 8;
constexpr unsigned char kTypeLink = 10;

struct RawDirent {
    std::uint64_t inode;
    std::int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

constexpr std::size_t kDirentBufferBytes = 64 * 1024;
// Descriptors one deep walk keeps open at most; shallower folders are closed
// and reopened on demand when a tree is deeper than this.
constexpr std::size_t kMaxOpenFolders = 32;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Reads the entries of one open folder in chunks.
class DirentReader {
public:
    DirentReader(int fd, char* buffer, std::size_t capacity)
        : fd_(fd), buffer_(buffer), capacity_(capacity) {}

    // 1 with an entry, 0 at the end, -1 on failure (errno set).
    int next(const RawDirent*& entry) {
        if (position_ >= filled_) {
            const long n = ::syscall(SYS_getdents64, fd_, buffer_, capacity_);
            if (n < 0) return -1;
            if (n == 0) return 0;
            filled_ = static_cast<std::size_t>(n);
            position_ = 0;
        }
        entry = reinterpret_cast<const RawDirent*>(buffer_ + position_);
        position_ += entry->length;
        return 1;
    }

private:
    int fd_;
    char* buffer_;
    std::size_t capacity_;
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
};

class Walker {
public:
    Walker(const EnumerationVisitor& visit, const EnumerationErrorHandler& fail,
           const EnumerationOptions& options)
        : visit_(visit),
          fail_(fail),
          options_(options),
          storage_(new std::uint64_t[kDirentBufferBytes / sizeof(std::uint64_t)]) {}

    ~Walker() {
        for (Frame& frame : stack_) closeFrame(frame);
    }

    bool run(const std::string& root) {
        int flags = kFolderFlags;
        if (options_.followRootLink) flags &= ~O_NOFOLLOW;
        const int fd = ::open(root.c_str(), flags);
        if (fd < 0) return false;
        Frame frame;
        frame.fd = fd;
        frame.path = root;
        frame.nameOffset = root.size();
        frame.depth = 0;
        stack_.push_back(std::move(frame));
        ++openCount_;
        list(0);

        while (!stack_.empty() && !stopped_) {
            const std::size_t top = stack_.size() - 1;
            if (stack_[top].next >= stack_[top].pending.size()) {
                closeFrame(stack_[top]);
                stack_.pop_back();
                continue;
            }
            if (!ensureOpen(top)) {
                const int error = errno;
                fail_(stack_[top].path, error);
                stack_[top].next = stack_[top].pending.size();
                continue;
            }
            Frame& parent = stack_[top];
            const char* name = parent.pending.data() + parent.next;
            const std::size_t nameLength = std::strlen(name);
            parent.next += nameLength + 1;

            Frame child;
            child.path = paths::append(parent.path, std::string_view(name, nameLength));
            child.nameOffset = child.path.size() - nameLength;
            child.depth = parent.depth + 1;
            child.fd = ::openat(parent.fd, name, kFolderFlags);
            if (child.fd < 0) {
                const int error = errno;
                fail_(child.path, error);
                continue;
            }
            ++openCount_;
            stack_.push_back(std::move(child));
            releaseShallowFolders();
            list(stack_.size() - 1);
        }
        return true;
    }

private:
    struct Frame {
        int fd = -1;
        std::string path;
        std::size_t nameOffset = 0;  // where this folder's own name starts in path
        int depth = 0;
        std::uint64_t device = 0;    // recorded when the descriptor is given up
        std::uint64_t inode = 0;
        std::string pending;         // subfolders still to enter, each ended by '\0'
        std::size_t next = 0;
    };

    void closeFrame(Frame& frame) {
        if (frame.fd >= 0) {
            ::close(frame.fd);
            frame.fd = -1;
            --openCount_;
        }
    }

    // Keeps the number of open folders bounded by closing the shallowest
    // ones; they are reopened, and proven unchanged, when needed again.
    void releaseShallowFolders() {
        for (std::size_t i = 0; openCount_ > kMaxOpenFolders && i + 1 < stack_.size(); ++i) {
            Frame& frame = stack_[i];
            if (frame.fd < 0) continue;
            struct stat st;
            if (::fstat(frame.fd, &st) == 0) {
                frame.device = static_cast<std::uint64_t>(st.st_dev);
                frame.inode = static_cast<std::uint64_t>(st.st_ino);
            }
            closeFrame(frame);
        }
    }

    bool matchesRecorded(int fd, const Frame& frame) {
        struct stat st;
        if (::fstat(fd, &st) != 0) return false;
        if (static_cast<std::uint64_t>(st.st_dev) != frame.device ||
            static_cast<std::uint64_t>(st.st_ino) != frame.inode) {
            errno = ESTALE;  // replaced while the walk was elsewhere
            return false;
        }
        return true;
    }

    bool ensureOpen(std::size_t index) {
        if (stack_[index].fd >= 0) return true;
        std::size_t start = index;
        while (start > 0 && stack_[start - 1].fd < 0) --start;
        int base = start > 0 ? stack_[start - 1].fd : -1;
        for (std::size_t k = start; k <= index; ++k) {
            Frame& frame = stack_[k];
            int flags = kFolderFlags;
            int fd;
            if (k == 0) {
                if (options_.followRootLink) flags &= ~O_NOFOLLOW;
                fd = ::open(frame.path.c_str(), flags);
            } else {
                fd = ::openat(base, frame.path.c_str() + frame.nameOffset, flags);
            }
            const int error = errno;
            if (k > start) {
                ::close(base);  // an intermediate folder opened only to pass through
            }
            if (fd < 0) {
                errno = error;
                return false;
            }
            if (!matchesRecorded(fd, frame)) {
                const int mismatch = errno;
                ::close(fd);
                errno = mismatch;
                return false;
            }
            base = fd;
        }
        stack_[index].fd = base;
        ++openCount_;
        releaseShallowFolders();
        return true;
    }

    void list(std::size_t index) {
        Frame& frame = stack_[index];
        char* buffer = reinterpret_cast<char*>(storage_.get());
        DirentReader reader(frame.fd, buffer, kDirentBufferBytes);
        const RawDirent* raw = nullptr;
        for (;;) {
            const int got = reader.next(raw);
            if (got == 0) break;
            if (got < 0) {
                const int error = errno;
                fail_(frame.path, error);
                break;
            }
            if (isDotOrDotDot(raw->name)) continue;

            EnumeratedEntry entry;
            entry.parentPath = frame.path;
            entry.name = std::string_view(raw->name);
            entry.depth = frame.depth + 1;

            const unsigned char type = raw->type;
            const bool needsStatus = options_.statusForEveryEntry || type == kTypeRegular ||
                                     type == kTypeUnknown;
            if (needsStatus) {
                struct stat st;
                if (::fstatat(frame.fd, raw->name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    const int error = errno;
                    fail_(paths::append(frame.path, entry.name), error);
                    continue;
                }
                status_ = fileStatusFrom(st);
                entry.status = &status_;
                entry.isRegularFile = S_ISREG(st.st_mode);
                entry.isDirectory = S_ISDIR(st.st_mode);
                entry.isSymlink = S_ISLNK(st.st_mode);
            } else {
                entry.isDirectory = type == kTypeDirectory;
                entry.isSymlink = type == kTypeLink;
            }

            const EnumerationStep step = visit_(entry);
            if (step == EnumerationStep::stop) {
                stopped_ = true;
                return;
            }
            if (entry.isDirectory && step == EnumerationStep::proceed) {
                frame.pending.append(entry.name);
                frame.pending.push_back('\0');
            }
        }
    }

    const EnumerationVisitor& visit_;
    const EnumerationErrorHandler& fail_;
    const EnumerationOptions& options_;
    std::unique_ptr<std::uint64_t[]> storage_;
    std::vector<Frame> stack_;
    std::size_t openCount_ = 0;
    FileStatus status_;
    bool stopped_ = false;
};

}  // namespace

std::string PosixFileServices::homeFolder() const {
    std::call_once(homeOnce_, [this] {
        if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
            home_ = home;
            return;
        }
        struct passwd entry;
        struct passwd* found = nullptr;
        std::string buffer(16384, '\0');
        if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr) {
            home_ = found->pw_dir;
        }
    });
    return home_;
}

bool PosixFileServices::listChildren(const std::string& folder, std::vector<ChildEntry>& children,
                                     int* error) const {
    children.clear();
    // The folder as given may be reached through a link; its entries are not.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = errno;
        return false;
    }
    std::unique_ptr<std::uint64_t[]> storage(new std::uint64_t[kDirentBufferBytes / sizeof(std::uint64_t)]);
    DirentReader reader(fd, reinterpret_cast<char*>(storage.get()), kDirentBufferBytes);
    const RawDirent* raw = nullptr;
    bool ok = true;
    for (;;) {
        const int got = reader.next(raw);
        if (got == 0) break;
        if (got < 0) {
            if (error) *error = errno;
            ok = false;
            break;
        }
        if (raw->name[0] == '.') continue;  // hidden, and "." and ".."
        ChildEntry child;
        child.name = raw->name;
        child.path = paths::append(folder, child.name);
        if (raw->type == kTypeUnknown) {
            struct stat st;
            if (::fstatat(fd, raw->name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
                child.isDirectory = S_ISDIR(st.st_mode);
                child.isSymlink = S_ISLNK(st.st_mode);
            }
        } else {
            child.isDirectory = raw->type == kTypeDirectory;
            child.isSymlink = raw->type == kTypeLink;
        }
        children.push_back(std::move(child));
    }
    ::close(fd);
    if (!ok) children.clear();
    return ok;
}

std::optional<ItemAttributes> PosixFileServices::itemAttributes(const std::string& path) const {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    ItemAttributes attributes;
    attributes.isDirectory = S_ISDIR(st.st_mode);
    attributes.size = static_cast<std::int64_t>(st.st_size);
    return attributes;
}

bool PosixFileServices::enumerateDeep(const std::string& folder, const EnumerationVisitor& onEntry,
                                      const EnumerationErrorHandler& onError,
                                      const EnumerationOptions& options) const {
    Walker walker(onEntry, onError, options);
    return walker.run(folder);
}

std::optional<std::string> FileServices::realPath(const std::string& path) const {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return std::nullopt;
    std::string real(resolved);
    std::free(resolved);
    return real;
}

std::optional<FileStatus> PosixFileServices::statusNoFollow(const std::string& path) const {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return fileStatusFrom(st);
}

}  // namespace dustwane
