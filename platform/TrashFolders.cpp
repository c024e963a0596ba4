/*
 * Finds and opens the Trash folder that a move will use, holding each folder by descriptor and
 * never following a link. openHomeTrash opens the folder above the home Trash and then the Trash
 * itself; openVolumeTrash takes the mount point holding the item's folder, confirms it by its
 * mount, and tries $top/.Trash/$uid before falling back to $top/.Trash-$uid. Both finish in
 * openParts, which checks ownership, opens or makes files/ and info/, and notes the mount of
 * files/. Each folder made on the way goes into OpenedTrash::made, so removeMadeFolders can undo
 * it if the move does not happen.
 */
#include "TrashFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "DirectoryAccess.h"
#include "FileIdentity.h"
#include "MountTable.h"
#include "Paths.h"
#include "TrashTexts.h"

namespace dustwane::trashfolders {

using nofollow::OpenFailure;

namespace {

// Opens (or makes) one folder of a Trash and notes it when it was made here.
UniqueFd openPart(int dir, const std::string& name, OpenedTrash& out, OpenFailure& failure) {
    bool made = false;
    // `made` is set only when this call created the folder, so folders that were already there are
    // never listed for removal.
    UniqueFd fd = nofollow::openChildFolder(dir, name, true, failure, &made);
    struct stat st {};
    if (made && fd && ::fstat(fd.get(), &st) == 0)
        out.made.push_back({UniqueFd(::fcntl(dir, F_DUPFD_CLOEXEC, 0)), name, fileStatusFrom(st)});
    return fd;
}

std::string describeHomeFailure(const OpenFailure& failure) {
    // O_NOFOLLOW reports a link as ELOOP, so that error counts as a link too.
    return failure.symlink || failure.error == ELOOP ? trashtexts::unsafeTrash : nofollow::describe(failure.error);
}

std::string describeVolumeFailure(const OpenFailure& failure) {
    // Same as for the home Trash, except that read-only, full and permission errors get the volume
    // sentences.
    return failure.symlink || failure.error == ELOOP ? trashtexts::unsafeTrash : describeVolumeError(failure.error);
}

bool isOnMount(const DirectoryAccess& access, int folder, const MountPlacement& mount) {
    struct stat st {};
    // Compares the folder's own mount (empty name) with `mount`. A failed fstat counts as not on
    // it.
    return ::fstat(folder, &st) == 0 && sameMount(mountPlacementAt(access, folder, "", st.st_dev), mount);
}

// files/ and info/ inside an opened Trash folder, which must be the user's.
template <typename Describe>
bool openParts(int trash, const DirectoryAccess& access, OpenedTrash& out, std::string& description,
               Describe describe) {
    if (!nofollow::isOwnedFolder(trash)) {
        description = trashtexts::unsafeTrash;
        return false;
    }
    OpenFailure failure;
    UniqueFd files = openPart(trash, "files", out, failure);
    // info/ is opened only after files/, so `failure` holds the error of whichever one failed.
    UniqueFd info = files ? openPart(trash, "info", out, failure) : UniqueFd();
    if (!files || !info) {
        description = describe(failure);
        return false;
    }
    // Checked after opening, because a folder that already existed may belong to someone else.
    if (!nofollow::isOwnedFolder(files.get()) || !nofollow::isOwnedFolder(info.get())) {
        description = trashtexts::unsafeTrash;
        return false;
    }
    struct stat st {};
    if (::fstat(files.get(), &st) != 0) {
        description = nofollow::describe(errno);
        return false;
    }
    out.mount = mountPlacementAt(access, files.get(), "", st.st_dev);
    out.files = std::move(files);
    out.info = std::move(info);
    return true;
}

// $top/.Trash/$uid, only when $top/.Trash is a real folder with the sticky
// bit, and $uid in it a real folder of the user's that no one else may write
// in, all on the volume's own mount (a volume mounted over any of them is
// not its Trash). False (with nothing left made) when it cannot be used.
bool openSharedTrash(int top, const MountPlacement& volume, const std::string& uid, const DirectoryAccess& access,
                     OpenedTrash& out) {
    OpenFailure failure;
    // The shared .Trash is never made here; only an existing one is used.
    UniqueFd shared = nofollow::openChildFolder(top, ".Trash", false, failure);
    struct stat st {};
    if (!shared || ::fstat(shared.get(), &st) != 0 || !(st.st_mode & S_ISVTX) ||
        !isOnMount(access, shared.get(), volume))
        return false;
    UniqueFd mine = openPart(shared.get(), uid, out, failure);
    // Its wording is dropped, because a failure here only leads to the .Trash-$uid fallback.
    std::string ignored;
    if (mine && ::fstat(mine.get(), &st) == 0 && !(st.st_mode & (S_IWGRP | S_IWOTH)) &&
        isOnMount(access, mine.get(), volume) && openParts(mine.get(), access, out, ignored, describeVolumeFailure) &&
        sameMount(out.mount, volume) && isOnMount(access, out.info.get(), volume))
        return true;
    // This also undoes an $uid, files/ or info/ made by this attempt. The descriptors are reset
    // because openParts may have set them before a later mount check failed.
    out.removeMadeFolders();
    out.files.reset();
    out.info.reset();
    return false;
}

}  // namespace

bool isVolumeTrashName(std::string_view name) {
    if (name == ".Trash") return true;
    constexpr std::string_view prefix = ".Trash-";
    // A bare ".Trash-" is refused. ".Trash-1000" passes, ".Trash-10a" does not.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void OpenedTrash::removeMadeFolders() {
    // Innermost first, so that a made folder is empty when its turn comes.
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        struct stat st {};
        // Removed only while it is still a folder with the recorded identity. AT_REMOVEDIR fails
        // on a folder that is not empty, so anything put in it stays.
        if (it->parent && ::fstatat(it->parent.get(), it->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(st.st_mode) && sameIdentity(fileStatusFrom(st), it->identity, IdentityCheck::sameObject))
            ::unlinkat(it->parent.get(), it->name.c_str(), AT_REMOVEDIR);
    }
    // The list is emptied even for folders left in place, so a second call does nothing.
    made.clear();
}

std::string describeVolumeError(int error) {
    switch (error) {
        case EROFS:
            return trashtexts::volumeReadOnly;
        case ENOSPC:
        case EDQUOT:
            return trashtexts::volumeFull;
        case EACCES:
        case EPERM:
            return trashtexts::volumeNoPermission;
        default:
            return nofollow::describe(error);
    }
}

bool openHomeTrash(const std::string& folder, const DirectoryAccess& access, OpenedTrash& out,
                   std::string& description) {
    const std::string trash = paths::standardize(folder);
    // "/" is refused because it has no parent in which to open a Trash.
    if (trash.empty() || trash.front() != '/' || trash == "/") {
        description = nofollow::describe(ENOENT);
        return false;
    }
    OpenFailure failure;
    UniqueFd base = nofollow::openFolderNoFollow(paths::parent(trash), true, failure);
    UniqueFd trashFd = base ? openPart(base.get(), paths::lastComponent(trash), out, failure) : UniqueFd();
    if (!trashFd) {
        description = describeHomeFailure(failure);
        return false;
    }
    if (!openParts(trashFd.get(), access, out, description, describeHomeFailure)) return false;
    out.folder = trash;
    // An empty topFolder marks the home Trash.
    out.topFolder.clear();
    return true;
}

bool openVolumeTrash(std::string_view parentPath, const MountPlacement& parent,
                     const std::vector<std::string>& mountPoints, const DirectoryAccess& access, OpenedTrash& out,
                     std::string& description) {
    const std::optional<std::string> top = mounts::mountPointHolding(parentPath, mountPoints);
    OpenFailure failure;
    UniqueFd topFd = top ? nofollow::openFolderNoFollow(*top, false, failure) : UniqueFd();
    // The table may be stale or the folder over-mounted: only the mount
    // tells that this is the item's volume.
    if (!topFd || !isOnMount(access, topFd.get(), parent)) {
        description = trashtexts::volumeNotFound;
        return false;
    }
    // The effective uid names both forms: for uid 1000, .Trash/1000 and .Trash-1000.
    const std::string uid = std::to_string(::geteuid());
    // On failure, openSharedTrash has already removed what it made, so the fallback starts clean.
    if (openSharedTrash(topFd.get(), parent, uid, access, out)) {
        out.folder = paths::append(*top, ".Trash/" + uid);
        out.topFolder = *top;
        return true;
    }
    const std::string own = ".Trash-" + uid;
    UniqueFd ownFd = openPart(topFd.get(), own, out, failure);
    if (!ownFd) {
        description = describeVolumeFailure(failure);
        return false;
    }
    if (!openParts(ownFd.get(), access, out, description, describeVolumeFailure)) return false;
    out.folder = paths::append(*top, own);
    out.topFolder = *top;
    return true;
}

bool isInVolumeTrash(std::string_view path, const std::vector<std::string>* mountPoints) {
    std::string prefix;
    for (std::string_view part : paths::components(path)) {
        if (isVolumeTrashName(part)) {
            // An empty prefix means the name lies directly under "/".
            const std::string holder = prefix.empty() ? "/" : prefix;
            // A Trash name counts only in a folder that is a mount point. For
            // "/media/usb/.Trash-1000/files/a", the holder is "/media/usb".
            if (!mountPoints || std::find(mountPoints->begin(), mountPoints->end(), holder) != mountPoints->end())
                return true;
        }
        prefix += '/';
        prefix += part;
    }
    return false;
}

}  // namespace dustwane::trashfolders
