#include "FreedesktopTrash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "DirectoryAccess.h"
#include "Encodings.h"
#include "FileIdentity.h"
#include "MountTable.h"
#include "NoFollowFolders.h"
#include "Paths.h"
#include "SameMount.h"
#include "TrashFolders.h"
#include "TrashTexts.h"

namespace dustwane {

using nofollow::OpenFailure;
using trashfolders::OpenedTrash;

namespace {

// A name collision is retried with a new name this many times at most.
constexpr unsigned kMaxNameAttempts = 64;
// The first attempts count up (".2", ".3", …); later ones use random suffixes.
constexpr unsigned kCountingAttempts = 16;

std::string describe(int error) { return nofollow::describe(error); }

// The mount on which the folder lies or, while parts of it are still to be
// made, the mount of its deepest existing ancestor (new folders land there).
std::optional<MountPlacement> placementFor(std::string_view path, const DirectoryAccess& access) {
    UniqueFd current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current) return std::nullopt;
    for (std::string_view part : paths::components(path)) {
        OpenFailure failure;
        UniqueFd next = nofollow::openChildFolder(current.get(), std::string(part), false, failure);
        if (!next) {
            if (failure.error == ENOENT) break;
            return std::nullopt;
        }
        current = std::move(next);
    }
    struct stat st {};
    if (::fstat(current.get(), &st) != 0) return std::nullopt;
    return mountPlacementAt(access, current.get(), "", st.st_dev);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Removes the info file this move created, and only that one: if someone
// replaced it meanwhile, it stays.
void removeOwnInfo(int infoDir, const std::string& infoName, const struct stat& created) {
    struct stat now {};
    if (::fstatat(infoDir, infoName.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameIdentity(fileStatusFrom(now), fileStatusFrom(created), IdentityCheck::sameObject))
        ::unlinkat(infoDir, infoName.c_str(), 0);
}

TrashOutcome changed() { return TrashOutcome{TrashOutcome::Kind::changed, {}, {}}; }
TrashOutcome failed(std::string description) {
    return TrashOutcome{TrashOutcome::Kind::failed, std::move(description), {}};
}

}  // namespace

namespace trashformat {

std::string trashInfoContents(std::string_view originalPath, std::time_t deletionTime) {
    struct tm local {};
    ::localtime_r(&deletionTime, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::string text = "[Trash Info]\nPath=";
    text += percentEncodePath(originalPath);
    text += "\nDeletionDate=";
    text += date;
    text += "\n";
    return text;
}

std::string trashName(std::string_view name, unsigned attempt) {
    std::string suffix;
    if (attempt > 0 && attempt < kCountingAttempts) {
        suffix = "." + std::to_string(attempt + 1);
    } else if (attempt >= kCountingAttempts) {
        thread_local std::mt19937_64 generator{std::random_device{}()};
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, ".%08llx", static_cast<unsigned long long>(generator() & 0xFFFFFFFFull));
        suffix = buffer;
    }

    // A short extension stays at the end so the Trash still shows the type.
    std::string_view extension;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0 && name.size() - dot > 1 && name.size() - dot <= 16)
        extension = name.substr(dot);
    std::string_view stem = name.substr(0, name.size() - extension.size());

    const std::size_t budget = maxTrashNameBytes - suffix.size() - extension.size();
    if (stem.size() > budget) {
        std::size_t cut = budget;
        if (isValidUtf8(name)) {
            while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        }
        stem = stem.substr(0, cut);
    }
    std::string result(stem);
    result += suffix;
    result += extension;
    return result;
}

}  // namespace trashformat

FreedesktopTrash::FreedesktopTrash(std::string trashFolder)
    : folder_(std::move(trashFolder)), access_(&posixDirectoryAccess()) {}

FreedesktopTrash::FreedesktopTrash(std::string trashFolder, const DirectoryAccess& access)
    : folder_(std::move(trashFolder)), access_(&access) {}

TrashOutcome FreedesktopTrash::moveToTrash(const TrashRequest& request) {
    const std::string itemPath = paths::standardize(request.path);
    if (itemPath.size() < 2 || itemPath.front() != '/') return changed();
    const std::string name = paths::lastComponent(itemPath);
    const std::string parent = paths::parent(itemPath);
    if (name.empty() || name == "." || name == ".." || request.allowedParents.count(parent) == 0) return changed();

    // The parent, reached without links, must be one of the allowed folders.
    OpenFailure failure;
    UniqueFd parentFd = nofollow::openFolderNoFollow(parent, false, failure);
    if (!parentFd) {
        const int e = failure.error;
        if (failure.symlink || e == ENOENT || e == ENOTDIR || e == ELOOP) return changed();
        return failed(describe(e));
    }
    struct stat parentSt {};
    if (::fstat(parentFd.get(), &parentSt) != 0) return failed(describe(errno));
    const FileStatus parentStatus = fileStatusFrom(parentSt);
    bool allowed = false;
    for (const FileStatus& identity : request.allowedParentIdentities)
        allowed = allowed || sameIdentity(identity, parentStatus, IdentityCheck::sameObject);
    if (!request.allowedParentIdentities.empty() && !allowed) return changed();
    for (const std::string& folder : request.allowedParents) {
        if (allowed) break;
        OpenFailure ignored;
        UniqueFd allowedFd = nofollow::openFolderNoFollow(folder, false, ignored);
        struct stat st {};
        if (allowedFd && ::fstat(allowedFd.get(), &st) == 0 &&
            sameIdentity(fileStatusFrom(st), parentStatus, IdentityCheck::sameObject)) {
            allowed = true;
            break;
        }
    }
    if (!allowed) return changed();

    struct stat before {};
    if (::fstatat(parentFd.get(), name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? changed() : failed(describe(errno));
    if (!(S_ISDIR(before.st_mode) || S_ISREG(before.st_mode)) ||
        !sameIdentity(fileStatusFrom(before), request.expected))
        return changed();

    // A mount point cannot be moved, and it would hold its volume's Trash.
    // A folder of another device on the same mount is a subvolume, left
    // alone too; only files report the device of their overlay layer.
    const MountPlacement itemMount = mountPlacementAt(*access_, parentFd.get(), name.c_str(), before.st_dev);
    const MountPlacement parentMount = mountPlacementAt(*access_, parentFd.get(), "", parentSt.st_dev);
    if (!sameMount(itemMount, parentMount) || (S_ISDIR(before.st_mode) && before.st_dev != parentSt.st_dev))
        return failed(trashtexts::mountedVolume);

    // The item was reached without links and a Trash is used only when it is
    // too, so their texts tell how they nest. Moving a Trash, a folder
    // holding it or its info/ would leave trashed items without their records.
    const std::string trashFolder = paths::standardize(folder_);
    if (paths::isAtOrUnder(trashFolder, itemPath) || paths::isAtOrUnder(itemPath, trashFolder))
        return failed(trashtexts::trashItself);

    // The mount table is read only when a volume's Trash may be involved.
    std::optional<std::vector<std::string>> mountPoints;
    bool mountsRead = false;
    auto mountTable = [&]() -> const std::vector<std::string>* {
        if (!mountsRead) mountPoints = mounts::readMountPoints();
        mountsRead = true;
        return mountPoints ? &*mountPoints : nullptr;
    };
    if (trashfolders::isInVolumeTrash(itemPath, nullptr) && trashfolders::isInVolumeTrash(itemPath, mountTable()))
        return failed(trashtexts::trashItself);

    // Items on the home Trash's mount go there; others to the Trash of their
    // own volume. Decided before anything is made.
    OpenedTrash trash;
    std::string description;
    const std::optional<MountPlacement> homeMount = placementFor(trashFolder, *access_);
    const bool onVolume = homeMount && !sameMount(*homeMount, itemMount);
    if (onVolume) {
        const std::vector<std::string>* points = mountTable();
        if (!points) return failed(trashtexts::volumeNotFound);
        if (!trashfolders::openVolumeTrash(parent, parentMount, *points, *access_, trash, description)) {
            trash.removeMadeFolders();
            return failed(description);
        }
    } else if (!trashfolders::openHomeTrash(folder_, *access_, trash, description)) {
        trash.removeMadeFolders();
        return failed(description);
    }
    // Folders made for this move go again unless the move happens.
    struct UndoMade {
        OpenedTrash& trash;
        bool keep = false;
        ~UndoMade() {
            if (!keep) trash.removeMadeFolders();
        }
    } undoMade{trash};

    // Moving between mounts would mean copy and delete; refuse instead.
    if (!sameMount(itemMount, trash.mount)) return failed(trashtexts::otherFileSystem);
    // Why a step failed, in the volume's words where the volume is the cause.
    auto trashError = [onVolume](int e) { return onVolume ? trashfolders::describeVolumeError(e) : describe(e); };
    auto moveError = [onVolume](int e) {
        return onVolume && (e == EROFS || e == ENOSPC || e == EDQUOT) ? trashfolders::describeVolumeError(e)
                                                                      : describe(e);
    };

    // A volume's Trash records the path from its top folder, as the
    // format asks; the home Trash the absolute path.
    std::string recordedPath = itemPath;
    if (onVolume) {
        recordedPath = trash.topFolder == "/" ? itemPath.substr(1) : itemPath.substr(trash.topFolder.size() + 1);
        if (recordedPath.empty()) return failed(trashtexts::mountedVolume);
    }
    const std::string info = trashformat::trashInfoContents(recordedPath, std::time(nullptr));
    for (unsigned attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const std::string newName = trashformat::trashName(name, attempt);
        const std::string infoName = newName + ".trashinfo";
        UniqueFd infoFile(
            ::openat(trash.info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!infoFile) {
            if (errno == EEXIST) continue;
            return failed(trashError(errno));
        }
        struct stat created {};
        if (::fstat(infoFile.get(), &created) != 0) {
            const int e = errno;
            infoFile.reset();
            return failed(trashError(e));
        }
        // The info file is complete on disk before anything moves.
        if (!writeAll(infoFile.get(), info) || ::fsync(infoFile.get()) != 0) {
            const int e = errno;
            infoFile.reset();
            removeOwnInfo(trash.info.get(), infoName, created);
            return failed(trashError(e));
        }
        infoFile.reset();

        if (::renameat2(parentFd.get(), name.c_str(), trash.files.get(), newName.c_str(), RENAME_NOREPLACE) != 0) {
            const int e = errno;
            removeOwnInfo(trash.info.get(), infoName, created);
            if (e == EEXIST) continue;
            if (e == EXDEV) return failed(trashtexts::otherFileSystem);
            if (e == ENOENT) return changed();
            return failed(moveError(e));
        }
        undoMade.keep = true;

        // Prove that what arrived is the inspected item; otherwise put it back.
        struct stat arrived {};
        if (::fstatat(trash.files.get(), newName.c_str(), &arrived, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) removeOwnInfo(trash.info.get(), infoName, created);
            return changed();
        }
        if (sameIdentity(fileStatusFrom(arrived), request.expected)) {
            TrashOutcome outcome{TrashOutcome::Kind::moved, {}, {}};
            outcome.trashedPath = paths::append(onVolume ? trash.folder : folder_, "files/" + newName);
            outcome.trashed = TrashedItem{itemPath,
                                          trash.folder,
                                          newName,
                                          fileStatusFrom(arrived),
                                          static_cast<std::uint64_t>(created.st_dev),
                                          static_cast<std::uint64_t>(created.st_ino),
                                          info,
                                          FolderIdentity{parentStatus.device, parentStatus.inode, parentSt.st_uid}};
            return outcome;
        }
        if (::renameat2(trash.files.get(), newName.c_str(), parentFd.get(), name.c_str(), RENAME_NOREPLACE) == 0)
            removeOwnInfo(trash.info.get(), infoName, created);
        return changed();
    }
    return failed(describe(EEXIST));
}

}  // namespace dustwane
