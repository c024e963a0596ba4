#pragma once
// The mounted local disks a person may dive into: file systems of block
// devices from the mount table, with their size, used and free space.
// Network, FUSE, pseudo (proc, tmpfs, overlays…) and read-only image mounts
// are not offered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MountTable.h"

namespace dustwane::mounts {

struct DiskSpace {
    std::int64_t size = 0;
    std::int64_t used = 0;
    std::int64_t available = 0;  // free to an unprivileged user
};

struct LocalDisk {
    std::string point;
    std::string source;
    std::string type;
    DiskSpace space;
};

// What a mount point holds; nothing when it cannot be measured (gone, not a
// folder, refused).
using DiskMeasure = std::function<std::optional<DiskSpace>(const std::string& point)>;

// statvfs of the folder at `point`.
std::optional<DiskSpace> measureWithStatvfs(const std::string& point);

// A local disk: its source is a device node ("/dev/…") and it is neither a
// network, FUSE nor image mount.
bool isLocalDisk(const MountEntry& mount);

// The table's local disks in table order, each mount point once, those
// `measure` cannot measure left out.
std::vector<LocalDisk> localDisks(const std::vector<MountEntry>& table, const DiskMeasure& measure);

}  // namespace dustwane::mounts
