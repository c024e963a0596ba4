/*
 * Gathers the names of installed applications from desktop-entry folders, Flatpak app folders,
 * snap folders, package status files and program folders, passing each name to a sink.
 * installedNameSources first resolves each configured place through the checked place folders,
 * standardizing the paths and dropping duplicates. gatherInstalledNames then visits these sources
 * in a fixed order and checks the stop callback before each source. Folder listings go through
 * forEachEntry, which skips hidden names, caps the count, and fills in unknown entry types from a
 * status read without following links.
 */
#include "InstalledNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "DesktopEntryReader.h"
#include "NoFollowFolders.h"
#include "PackageStatusReader.h"
#include "Paths.h"
#include "UniqueFd.h"

namespace dustwane {
namespace {

constexpr std::string_view desktopSuffix = ".desktop";

// The entries of a folder, hidden ones left out, at most
// installedNamesMaxEntriesPerFolder of them. The folder given may be a
// link (/snap is one on some systems); nothing below it is followed.
template <typename Visit>
void forEachEntry(int folderFd, Visit visit) {
    // The listing works on a duplicate so that closedir can own and close it, while folderFd stays
    // open for fstatat here and for the caller afterwards.
    UniqueFd listingFd(::dup(folderFd));
    if (!listingFd) return;
    DIR* listing = ::fdopendir(listingFd.get());
    if (listing == nullptr) return;
    listingFd.release();  // closedir closes it now
    std::size_t count = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        // Only entries that are not hidden are counted, so the first visible entry past the cap
        // ends the listing.
        if (++count > installedNamesMaxEntriesPerFolder) break;
        unsigned char type = entry->d_type;
        struct stat status {};
        // The status is read for every entry without following a link, so visitors can check its
        // mode. DT_UNKNOWN, which some file systems report, is resolved from the status; other
        // file types stay as they are.
        const bool haveStatus = ::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0;
        if (type == DT_UNKNOWN && haveStatus) {
            if (S_ISREG(status.st_mode))
                type = DT_REG;
            else if (S_ISDIR(status.st_mode))
                type = DT_DIR;
            else if (S_ISLNK(status.st_mode))
                type = DT_LNK;
        }
        // A visitor that returns false ends the listing early, which is how a stop request takes
        // effect.
        if (!visit(std::string_view(entry->d_name), type, haveStatus ? &status : nullptr)) break;
    }
    ::closedir(listing);
}

UniqueFd openFolder(const std::string& path) {
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

void addDesktopEntries(int folderFd, const std::string& idPrefix, int depth, const NameSink& add,
                       const StopCheck& stopped) {
    forEachEntry(folderFd, [&](std::string_view name, unsigned char type, const struct stat*) {
        if (stopped()) return false;
        if (type == DT_DIR) {
            // Subfolders are entered with O_NOFOLLOW to at most desktopEntryMaxDepth levels. The
            // folder name and a dash are appended to the id prefix, so kde4/okular.desktop yields
            // kde4-okular.
            if (depth < desktopEntryMaxDepth) {
                const UniqueFd child(
                    ::openat(folderFd, std::string(name).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (child) addDesktopEntries(child.get(), idPrefix + std::string(name) + "-", depth + 1, add, stopped);
            }
            return true;
        }
        // The name must be longer than the suffix and end with it. For example, "a.desktop" gives
        // the id "a".
        if (name.size() <= desktopSuffix.size() || !name.ends_with(desktopSuffix)) return true;
        // The desktop-file id ("kde4/okular.desktop" is kde4-okular.desktop)
        // counts for every entry, a link too: Flatpak exports its entries as
        // links, and a name alone is no outside content.
        add(idPrefix + std::string(name.substr(0, name.size() - desktopSuffix.size())));
        // Only regular files are opened and parsed; links and other types contribute their id
        // alone.
        if (type != DT_REG) return true;
        const std::optional<DesktopEntry> entry = readDesktopEntry(folderFd, std::string(name).c_str());
        if (!entry) return true;
        // The entry's name, the program of its Exec line, its window class and its icon name are
        // each added when not empty.
        for (const std::string& named :
             {entry->name, programOfExec(entry->exec), entry->startupWMClass, iconName(entry->icon)})
            if (!named.empty()) add(named);
        return true;
    });
}

template <typename Visit>
void forEachEntryOf(const std::string& folder, Visit visit) {
    const UniqueFd fd = openFolder(folder);
    if (fd) forEachEntry(fd.get(), visit);
}

std::vector<std::string> resolved(const std::vector<PlacePath>& places, const PlaceFolders& folders,
                                  const FileServices& files) {
    std::vector<std::string> paths;
    for (const PlacePath& place : places) {
        // Places that the folders do not confine to an accepted path are skipped.
        const std::optional<std::string> found = folders.confinedPath(place, files);
        if (!found) continue;
        std::string path = paths::standardize(*found);
        // Paths that are equal after standardizing are kept once, in the order first seen.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace

InstalledNameSources installedNameSources(const InstalledNamePlaces& places, const PlaceFolders& folders,
                                          const FileServices& files) {
    return {resolved(places.desktopEntryFolders, folders, files), resolved(places.flatpakAppFolders, folders, files),
            resolved(places.snapFolders, folders, files), resolved(places.packageStatusFiles, folders, files),
            resolved(places.programFolders, folders, files)};
}

void addDesktopEntryNames(const std::string& applicationsFolder, const NameSink& add, const StopCheck& stopped) {
    const UniqueFd fd = openFolder(applicationsFolder);
    if (fd) addDesktopEntries(fd.get(), std::string(), 0, add, stopped);
}

void addFlatpakAppNames(const std::string& appFolder, const NameSink& add) {
    forEachEntryOf(appFolder, [&](std::string_view id, unsigned char type, const struct stat*) {
        if (type != DT_DIR) return true;
        add(id);
        const std::size_t dot = id.rfind('.');
        // Besides the full id, the part after the last dot is added, so "org.example.App" also
        // adds "App". An id ending in a dot adds nothing more.
        if (dot != std::string_view::npos && dot + 1 < id.size()) add(id.substr(dot + 1));
        return true;
    });
}

void addSnapNames(const std::string& snapFolder, const NameSink& add) {
    forEachEntryOf(snapFolder, [&](std::string_view name, unsigned char type, const struct stat*) {
        if (type == DT_DIR) add(name);
        return true;
    });
}

void addPackageNames(const std::string& statusFile, const NameSink& add) { readInstalledPackages(statusFile, add); }

void addProgramNames(const std::string& folder, const NameSink& add) {
    forEachEntryOf(folder, [&](std::string_view name, unsigned char type, const struct stat* status) {
        // Any link counts without being followed; a regular file counts only when its status shows
        // at least one execute bit.
        const bool program = type == DT_LNK || (type == DT_REG && status != nullptr && S_ISREG(status->st_mode) &&
                                                (status->st_mode & 0111) != 0);
        if (program) add(name);
        return true;
    });
}

void gatherInstalledNames(const InstalledNameSources& sources, const NameSink& add, const NameSink& addProgram,
                          const StopCheck& stopped) {
    for (const std::string& folder : sources.desktopEntryFolders) {
        if (stopped()) return;
        addDesktopEntryNames(folder, add, stopped);
    }
    // The stop check runs before each path. Package names go to add, while program-folder names go
    // to addProgram.
    const auto each = [&](const std::vector<std::string>& paths, void (*source)(const std::string&, const NameSink&),
                          const NameSink& sink) {
        for (const std::string& path : paths) {
            if (stopped()) return;
            source(path, sink);
        }
    };
    each(sources.flatpakAppFolders, addFlatpakAppNames, add);
    each(sources.snapFolders, addSnapNames, add);
    each(sources.packageStatusFiles, addPackageNames, add);
    each(sources.programFolders, addProgramNames, addProgram);
}

}  // namespace dustwane
