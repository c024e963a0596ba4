// Putting a trashed item back where it was: only the very item a move left in
// the Trash, with the very .trashinfo written for it, and never over anything
// that stands at its original place now.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileIdentity.h"
#include "FreedesktopTrash.h"
#include "NoFollowFolders.h"
#include "Paths.h"

namespace dustwane {

using nofollow::OpenFailure;

namespace {

PutBackOutcome outcome(PutBackOutcome::Kind kind, std::string description = {}) {
    return PutBackOutcome{kind, std::move(description)};
}

// The .trashinfo the move wrote, by device and serial number.
FileStatus recordedInfo(const TrashedItem& item) {
    FileStatus info;
    info.device = item.infoDevice;
    info.inode = item.infoInode;
    return info;
}

// True when the info file is still the one written at the move: the same
// file, holding the same bytes.
bool isRecordedInfo(int infoDir, const std::string& infoName, const TrashedItem& item) {
    UniqueFd file(::openat(infoDir, infoName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !sameIdentity(fileStatusFrom(st), recordedInfo(item), IdentityCheck::sameObject))
        return false;
    // One byte more than expected tells a longer file apart.
    std::string contents(item.infoContents.size() + 1, '\0');
    std::size_t got = 0;
    while (got < contents.size()) {
        const ssize_t n = ::read(file.get(), contents.data() + got, contents.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    contents.resize(got);
    return contents == item.infoContents;
}

void removeRecordedInfo(int infoDir, const std::string& infoName, const TrashedItem& item) {
    struct stat st {};
    if (::fstatat(infoDir, infoName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameIdentity(fileStatusFrom(st), recordedInfo(item), IdentityCheck::sameObject))
        ::unlinkat(infoDir, infoName.c_str(), 0);
}

}  // namespace

PutBackOutcome FreedesktopTrash::putBack(const TrashedItem& item) {
    using Kind = PutBackOutcome::Kind;
    const std::string original = paths::standardize(item.originalPath);
    const std::string name = paths::lastComponent(original);
    if (original.size() < 2 || original.front() != '/' || name.empty() || item.trashName.empty() ||
        item.trashName.find('/') != std::string::npos)
        return outcome(Kind::changed);

    // The Trash that took it, reached without links and still the user's.
    OpenFailure failure;
    UniqueFd trash = nofollow::openFolderNoFollow(item.trashFolder, false, failure);
    if (!trash || !nofollow::isOwnedFolder(trash.get())) return outcome(Kind::changed);
    UniqueFd files = nofollow::openChildFolder(trash.get(), "files", false, failure);
    UniqueFd info = files ? nofollow::openChildFolder(trash.get(), "info", false, failure) : UniqueFd();
    if (!files || !info) return outcome(Kind::changed);

    struct stat inTrash {};
    if (::fstatat(files.get(), item.trashName.c_str(), &inTrash, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameIdentity(fileStatusFrom(inTrash), item.identity))
        return outcome(Kind::changed);
    const std::string infoName = item.trashName + ".trashinfo";
    if (!isRecordedInfo(info.get(), infoName, item)) return outcome(Kind::changed);

    // The folder it came from, reached without links; it is not made anew.
    UniqueFd parent = nofollow::openFolderNoFollow(paths::parent(original), false, failure);
    if (!parent) {
        const int e = failure.error;
        if (failure.symlink || e == ENOENT || e == ENOTDIR || e == ELOOP) return outcome(Kind::originMissing);
        return outcome(Kind::failed, nofollow::describe(e));
    }

    if (::renameat2(files.get(), item.trashName.c_str(), parent.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        const int e = errno;
        if (e == EEXIST) return outcome(Kind::placeTaken);
        if (e == ENOENT) return outcome(Kind::changed);
        return outcome(Kind::failed, nofollow::describe(e));
    }

    // Prove that what came back is the item; otherwise return it to the Trash.
    struct stat back {};
    if (::fstatat(parent.get(), name.c_str(), &back, AT_SYMLINK_NOFOLLOW) != 0) return outcome(Kind::changed);
    if (!sameIdentity(fileStatusFrom(back), item.identity)) {
        ::renameat2(parent.get(), name.c_str(), files.get(), item.trashName.c_str(), RENAME_NOREPLACE);
        return outcome(Kind::changed);
    }
    removeRecordedInfo(info.get(), infoName, item);
    return outcome(Kind::putBack);
}

}  // namespace dustwane
