#pragma once
// The names under which Linux programs are installed, gathered from the
// places a desktop keeps them without running anything: desktop entries,
// Flatpak's app folders, Snap's mount folders, dpkg's status file and the
// programs on the PATH. Every path is given by the caller, so tests point it
// at fixtures and never at the real system. Names come out raw (as found);
// the caller normalizes them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Places.h"

namespace dustwane {

struct InstalledNameSources {
    // "applications" folders: each *.desktop entry gives its desktop-file id
    // and its Name, Exec program, StartupWMClass and Icon.
    std::vector<std::string> desktopEntryFolders;
    // Folders with one folder per installed Flatpak app id.
    std::vector<std::string> flatpakAppFolders;
    // Folders with one folder per installed snap.
    std::vector<std::string> snapFolders;
    // dpkg status files.
    std::vector<std::string> packageStatusFiles;
    // The PATH's folders.
    std::vector<std::string> programFolders;
};

// The places' sources as paths, each once (a session's XDG_DATA_DIRS often
// names Flatpak's exports already); none below a folder the scan refused.
InstalledNameSources installedNameSources(const InstalledNamePlaces& places, const PlaceFolders& folders,
                                          const FileServices& files);

// Bounds on what a listing can make us do.
inline constexpr std::size_t installedNamesMaxEntriesPerFolder = 100'000;
inline constexpr int desktopEntryMaxDepth = 4;  // subfolders of an applications folder

using NameSink = std::function<void(std::string_view name)>;
using StopCheck = std::function<bool()>;

// Every source in the order above; a missing or unreadable one gives nothing.
// The PATH's programs go to `addProgram` (a generic program name such as
// "editor" or "install" names no application), every other name to `add`.
// `stopped` is asked between folders and files.
void gatherInstalledNames(const InstalledNameSources& sources, const NameSink& add, const NameSink& addProgram,
                          const StopCheck& stopped);

// Each source alone.
void addDesktopEntryNames(const std::string& applicationsFolder, const NameSink& add, const StopCheck& stopped);
// An app id and its last dotted part ("org.gnome.Maps" and "Maps").
void addFlatpakAppNames(const std::string& appFolder, const NameSink& add);
void addSnapNames(const std::string& snapFolder, const NameSink& add);
void addPackageNames(const std::string& statusFile, const NameSink& add);
// Regular files with an execute bit, and links (never followed).
void addProgramNames(const std::string& folder, const NameSink& add);

}  // namespace dustwane
