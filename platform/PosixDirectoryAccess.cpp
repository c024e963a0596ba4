// The walk's steps over raw POSIX calls. A listing is read with getdents64
// until it returns 0: a shorter read than the buffer allows says nothing
// about the end, as the kernel also ends a read early when a signal is
// pending for the reading thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "DirectoryAccess.h"
#include "FileServices.h"

namespace dustwane {

namespace {
// The high bit of an entry's type byte carries its read-ahead mark.
constexpr unsigned char readAheadMark = 0x80;
}  // namespace

DirectoryListing::Entry DirectoryListing::next(std::size_t& offset) const {
    const char* at = bytes_.get() + offset;
    const auto byte = static_cast<unsigned char>(at[0]);
    const std::size_t length = std::strlen(at + 1);
    offset += 1 + length + 1;
    return Entry{static_cast<EntryType>(byte & ~readAheadMark), std::string_view(at + 1, length),
                 (byte & readAheadMark) != 0};
}

void DirectoryListing::markReadAhead(std::size_t offset) {
    bytes_[offset] = static_cast<char>(static_cast<unsigned char>(bytes_[offset]) | readAheadMark);
}

void DirectoryListing::append(const DirectoryListing& other) {
    if (other.size_ == 0) return;
    std::memcpy(reserveTail(other.size_), other.bytes_.get(), other.size_);
    commit(other.size_);
}

char* DirectoryListing::reserveTail(std::size_t bytes) {
    if (capacity_ - size_ < bytes) {
        const std::size_t capacity = std::max(capacity_ * 2, size_ + bytes);
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
        bytes_ = std::move(grown);
        capacity_ = capacity;
    }
    return bytes_.get() + size_;
}

void DirectoryListing::append(EntryType type, std::string_view name) {
    char* at = reserveTail(name.size() + 2);
    at[0] = static_cast<char>(type);
    std::memcpy(at + 1, name.data(), name.size());
    at[1 + name.size()] = '\0';
    commit(name.size() + 2);
}

namespace {

// Entry types of getdents64 (the values of <dirent.h>).
EntryType entryTypeOf(unsigned char type) {
    switch (type) {
        case 0:
            return EntryType::unknown;
        case 4:
            return EntryType::directory;
        case 8:
            return EntryType::regular;
        case 10:
            return EntryType::symlink;
        default:
            return EntryType::other;
    }
}

// The fixed head of a getdents64 record, before its zero-terminated name.
constexpr std::size_t recordHead = 8 + 8 + 2 + 1;
// Room for one read: large enough that most folders are read in one call
// (and their end confirmed in a second), and for a few hundred names.
constexpr std::size_t readBytes = 64 * 1024;

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

int opened(int fd, int& folder) {
    if (fd < 0) return errno;
    folder = fd;
    return 0;
}

class PosixDirectoryAccess final : public DirectoryAccess {
public:
    int openFolder(const std::string& path, bool followLink, int& folder) const override {
        return opened(::open(path.c_str(), folderFlags | (followLink ? 0 : O_NOFOLLOW)), folder);
    }

    int openSubfolder(int folder, const char* name, int& subfolder) const override {
        return opened(::openat(folder, name, folderFlags | O_NOFOLLOW), subfolder);
    }

    int openParent(int folder, int& parent) const override {
        return opened(::openat(folder, "..", folderFlags), parent);
    }

    int readListing(int folder, DirectoryListing& listing) const override {
        for (;;) {
            // Read into the listing's own tail and pack the records there:
            // a packed entry is never longer than its record.
            char* tail = listing.reserveTail(readBytes);
            const long got = ::syscall(SYS_getdents64, folder, tail, readBytes);
            if (got == 0) return 0;
            if (got < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            std::size_t packed = 0;
            for (long position = 0; position < got;) {
                const char* record = tail + position;
                unsigned short length;
                std::memcpy(&length, record + 16, sizeof length);
                const unsigned char type = static_cast<unsigned char>(record[18]);
                const char* name = record + recordHead;
                position += length;
                if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
                const std::size_t nameLength = std::strlen(name);
                tail[packed] = static_cast<char>(entryTypeOf(type));
                std::memmove(tail + packed + 1, name, nameLength + 1);
                packed += nameLength + 2;
            }
            listing.commit(packed);
        }
    }

    int statusAt(int folder, const char* name, FileStatus& status) const override {
        struct stat st;
        if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
        status = fileStatusFrom(st);
        return 0;
    }

    int folderStatus(int folder, FileStatus& status) const override {
        struct stat st;
        if (::fstat(folder, &st) != 0) return errno;
        status = fileStatusFrom(st);
        return 0;
    }

    int mountIdAt(int folder, const char* name, std::uint64_t& id) const override {
        struct statx st;
        const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
        if (::statx(folder, name, flags, STATX_MNT_ID, &st) != 0) return errno;
        // Kernels before 5.8 leave the mount id out.
        if (!(st.stx_mask & STATX_MNT_ID)) return ENOSYS;
        id = st.stx_mnt_id;
        return 0;
    }

    void closeFolder(int folder) const override { ::close(folder); }

    bool exists(const std::string& path) const override {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
};

}  // namespace

const DirectoryAccess& posixDirectoryAccess() {
    static const PosixDirectoryAccess access;
    return access;
}

}  // namespace dustwane
