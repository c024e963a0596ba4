// Putting a trashed item back where it was: only the very item a move left in
// the Trash, with the very .trashinfo written for it, only into the very
// folder it left, and never over anything that stands at its original place
// now.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileIdentity.h"
#include "BoundedRead.h"
#include "FreedesktopTrash.h"
#include "NoFollowFolders.h"
#include "Paths.h"

namespace dustwane {

using nofollow::OpenFailure;

namespace {

// The .trashinfo the move wrote, by device and serial number.
FileStatus recordedInfo(const TrashedItem& item) {
    FileStatus info;
    info.device = item.infoDevice;
    info.inode = item.infoInode;
    return info;
}

// Whether the info file is still the one written at the move: the same
// file, holding the same bytes.
enum class InfoCheck { same, missing, changed };
InfoCheck checkRecordedInfo(int infoDir, const std::string& infoName, const TrashedItem& item) {
    UniqueFd file(::openat(infoDir, infoName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file && errno == ENOENT) return InfoCheck::missing;
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !sameIdentity(fileStatusFrom(st), recordedInfo(item), IdentityCheck::sameObject))
        return InfoCheck::changed;
    // One byte more than expected tells a longer file apart.
    const std::optional<std::string> contents = readAtMost(file.get(), item.infoContents.size() + 1);
    return contents == item.infoContents ? InfoCheck::same : InfoCheck::changed;
}

void removeRecordedInfo(int infoDir, const std::string& infoName, const TrashedItem& item) {
    struct stat st {};
    if (::fstatat(infoDir, infoName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameIdentity(fileStatusFrom(st), recordedInfo(item), IdentityCheck::sameObject))
        ::unlinkat(infoDir, infoName.c_str(), 0);
}

// Why the system refused a step, for the errors a user can act on.
PutBackOutcome::Kind kindForError(int error) {
    using Kind = PutBackOutcome::Kind;
    switch (error) {
        case EACCES:
        case EPERM:
            return Kind::notPermitted;
        case EROFS:
            return Kind::readOnly;
        case ENOSPC:
        case EDQUOT:
            return Kind::diskFull;
        case EXDEV:
            return Kind::originOtherDisk;
        default:
            return Kind::failed;
    }
}

// The folder the item left, and only that one: reached from "/" without
// links, and by device, serial number and owner the folder the move found.
// A descriptor names the folder itself, so whatever is renamed or made at
// its path afterwards cannot receive the item.
UniqueFd openOriginFolder(const std::string& path, const FolderIdentity& recorded, PutBackOutcome::Kind& why,
                          int& error) {
    using Kind = PutBackOutcome::Kind;
    OpenFailure failure;
    UniqueFd folder = nofollow::openFolderNoFollow(path, false, failure);
    if (!folder) {
        error = failure.error;
        if (failure.symlink || error == ELOOP)
            why = Kind::originLink;
        else if (error == ENOENT || error == ENOTDIR)
            why = Kind::originMissing;
        else
            why = kindForError(error);
        return UniqueFd();
    }
    struct stat st {};
    if (::fstat(folder.get(), &st) != 0) {
        error = errno;
        why = kindForError(error);
        return UniqueFd();
    }
    const FolderIdentity now{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), st.st_uid};
    if (now == recorded) return folder;
    why = now.device != recorded.device ? Kind::originOtherDisk : Kind::originReplaced;
    return UniqueFd();
}

}  // namespace

PutBackOutcome FreedesktopTrash::putBack(const TrashedItem& item) {
    using Kind = PutBackOutcome::Kind;
    const std::string original = paths::standardize(item.originalPath);
    const std::string name = paths::lastComponent(original);
    const std::string folder = original.size() < 2 ? std::string() : paths::parent(original);
    auto outcome = [&folder](Kind kind, int error = 0) {
        return PutBackOutcome{kind, kind == Kind::failed ? nofollow::describe(error) : std::string(), folder};
    };
    auto refusal = [&outcome](int error) { return outcome(kindForError(error), error); };
    if (original.size() < 2 || original.front() != '/' || name.empty() || item.trashName.empty() ||
        item.trashName.find('/') != std::string::npos || !item.originFolder)
        return outcome(Kind::recordIncomplete);

    // The Trash that took it, reached without links and still the user's.
    OpenFailure failure;
    UniqueFd trash = nofollow::openFolderNoFollow(item.trashFolder, false, failure);
    if (!trash || !nofollow::isOwnedFolder(trash.get())) return outcome(Kind::trashUnsafe);
    UniqueFd files = nofollow::openChildFolder(trash.get(), "files", false, failure);
    if (!files) return outcome(failure.error == ENOENT ? Kind::itemGone : Kind::trashUnsafe);
    UniqueFd info = nofollow::openChildFolder(trash.get(), "info", false, failure);
    if (!info) return outcome(failure.error == ENOENT ? Kind::recordMissing : Kind::trashUnsafe);

    struct stat inTrash {};
    if (::fstatat(files.get(), item.trashName.c_str(), &inTrash, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? outcome(Kind::itemGone) : refusal(errno);
    if (!sameIdentity(fileStatusFrom(inTrash), item.identity)) return outcome(Kind::itemChanged);
    const std::string infoName = item.trashName + ".trashinfo";
    switch (checkRecordedInfo(info.get(), infoName, item)) {
        case InfoCheck::same:
            break;
        case InfoCheck::missing:
            return outcome(Kind::recordMissing);
        case InfoCheck::changed:
            return outcome(Kind::recordChanged);
    }

    Kind why = Kind::failed;
    int error = 0;
    UniqueFd parent = openOriginFolder(folder, *item.originFolder, why, error);
    if (!parent) return outcome(why, error);

    if (::renameat2(files.get(), item.trashName.c_str(), parent.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        const int e = errno;
        if (e == EEXIST) return outcome(Kind::placeTaken);
        // Either end may have gone: the item from the Trash, or the folder
        // (removed after it was opened).
        if (e == ENOENT) {
            struct stat still {};
            const bool inTrashStill = ::fstatat(files.get(), item.trashName.c_str(), &still, AT_SYMLINK_NOFOLLOW) == 0;
            return outcome(inTrashStill ? Kind::originMissing : Kind::itemGone);
        }
        return refusal(e);
    }

    // Prove that what came back is the item; otherwise return it to the Trash.
    struct stat back {};
    if (::fstatat(parent.get(), name.c_str(), &back, AT_SYMLINK_NOFOLLOW) != 0) return outcome(Kind::itemChanged);
    if (!sameIdentity(fileStatusFrom(back), item.identity)) {
        ::renameat2(parent.get(), name.c_str(), files.get(), item.trashName.c_str(), RENAME_NOREPLACE);
        return outcome(Kind::itemChanged);
    }
    removeRecordedInfo(info.get(), infoName, item);
    return outcome(Kind::putBack);
}

}  // namespace dustwane
