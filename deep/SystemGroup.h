#pragma once
// The deep run's group of what the system keeps: the places of the profile
// resolved to paths, then every source's finder in turn. Read-only: it
// sizes and names commands, and runs none.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "DeepModel.h"
#include "FileServices.h"
#include "MountTable.h"
#include "Places.h"
#include "SystemClutter.h"
#include "SystemFinders.h"

namespace dustwane {

struct SystemSources {
    std::string flatpakSystem;
    std::string flatpakUser;
    std::string snapRevisions;
    std::vector<std::string> snapMounts;
    std::string snapUserData;
    std::string aptArchives;
    std::vector<std::string> dnfCaches;
    JournalPlaces journal;
    std::string logs;
    std::string coreDumps;
    std::string crashReports;
    KernelPlaces kernels;
    std::string dockerStorage;
    std::string podmanStorage;
    std::string podmanUserStorage;
    std::string homeTrash;
    std::vector<std::string> volumeTrashes;  // candidates; missing ones are passed over
    uid_t user = 0;
};

// The Trash folders a volume mounted at each point may hold for `user`:
// $top/.Trash/$uid where $top/.Trash is a real folder with the sticky bit,
// and $top/.Trash-$uid. Network, FUSE and image mounts are left out.
std::vector<std::string> volumeTrashFolders(const std::vector<mounts::MountEntry>& table, uid_t user);

SystemSources systemSources(const SystemPlaces& places, const PlaceFolders& folders, const FileServices& files,
                            std::string kernelRelease, const std::vector<mounts::MountEntry>& table, uid_t user);

// Every source in turn; `entering` hears each place as its source starts.
// Findings come largest first.
SystemClutter findSystemClutter(const SystemSources& sources, const FileServices& files, const CancellationFlag& flag,
                                const std::function<void(const std::string& place)>& entering = {});

}  // namespace dustwane
