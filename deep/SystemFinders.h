#pragma once
// One finder per source of the system group (Flatpak has its own header).
// Each reads only the places it is given, sizes through the group's tally,
// records places that refuse to be read, and answers nothing when there is
// nothing to reclaim.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "SystemSizing.h"

namespace dustwane {

// Snap: every <name>_<revision>.snap whose revision is not the one the
// <mount>/<name>/current link names (parallel instances are "name_key"),
// with that revision's copy of the user's data (<userData>/<name>/<revision>).
std::optional<SystemFinding> findDisabledSnapRevisions(SystemReading& reading, const std::string& revisions,
                                                       const std::vector<std::string>& mounts,
                                                       const std::string& userData);

// apt's downloaded packages (*.deb directly in the archives folder), and
// dnf's cache folders (their *.rpm files counted).
std::optional<SystemFinding> findAptCache(SystemReading& reading, const std::string& archives);
std::optional<SystemFinding> findDnfCache(SystemReading& reading, const std::vector<std::string>& caches);

// The journal beyond its limit: SystemMaxUse= of journald's settings (the
// main file, then the drop-ins by name, a later one deciding), otherwise
// 10 % of the journal's file system, at most 4 GiB.
struct JournalPlaces {
    std::string folder;
    std::vector<std::string> settings;  // main files, the first that exists counts
    std::vector<std::string> dropIns;   // folders, lowest rank first
};
inline constexpr std::int64_t journalDefaultCap = std::int64_t{4} << 30;
// SystemMaxUse= as bytes ("500M", "4G", "1073741824"; K, M, G, T, P, E of
// 1024); nothing when it is not such a size.
std::optional<std::int64_t> parseJournalSize(std::string_view value);
std::optional<SystemFinding> findJournalBeyondLimit(SystemReading& reading, const JournalPlaces& places);

// Rotated logs directly in the logs folder and one level below ("x.1",
// "x.2.gz", "x.old", "x-20240101.gz"); the journal's folder is left out.
bool isRotatedLogName(std::string_view name);
std::optional<SystemFinding> findRotatedLogs(SystemReading& reading, const std::string& logs,
                                             const std::string& journal);

// systemd-coredump's "core.*" files, and crash reports ("*.crash"): the
// user's own removed without sudo.
std::optional<SystemFinding> findCoreDumps(SystemReading& reading, const std::string& folder);
std::optional<SystemFinding> findCrashReports(SystemReading& reading, const std::string& folder, uid_t user);

// Kernels dpkg lists as installed (linux-image-<release>), apt installed as
// dependencies, neither running nor among the two apt keeps (the running
// one, then the newest); their /boot files and module folders.
struct KernelPlaces {
    std::string boot;
    std::vector<std::string> modules;
    std::string packageStatus;
    std::string extendedStates;
    std::string running;  // the running kernel's release
};
std::optional<SystemFinding> findOldKernels(SystemReading& reading, const KernelPlaces& places);

// Container storage, sized only.
std::optional<SystemFinding> findContainerStorage(SystemReading& reading, SystemFindingKind kind,
                                                  const std::string& folder);

// The home Trash and the volumes' Trash folders, each an item.
std::optional<SystemFinding> findTrashes(SystemReading& reading, const std::string& homeTrash,
                                         const std::vector<std::string>& volumeTrashes);

}  // namespace dustwane
