/*
 * Finds the mounted local disks and their space. localDisks passes each mount table entry through
 * isLocalDisk, keeps the first local entry per mount point, and asks the caller's measure function
 * (normally measureWithStatvfs) for the disk's size, used and available bytes. Each byte count is
 * clamped so it fits a signed 64-bit value.
 */
#include "LocalDisks.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <climits>
#include <set>
#include <string_view>

#include "UniqueFd.h"

namespace dustwane::mounts {

namespace {

// A product that overflows, or that exceeds INT64_MAX, becomes INT64_MAX. For example, 2^40 blocks
// of 2^30 bytes gives INT64_MAX.
std::int64_t blocksToBytes(unsigned long long blocks, unsigned long long blockSize) {
    unsigned long long bytes = 0;
    if (__builtin_mul_overflow(blocks, blockSize, &bytes) || bytes > static_cast<unsigned long long>(INT64_MAX))
        return INT64_MAX;
    return static_cast<std::int64_t>(bytes);
}

}  // namespace

std::optional<DiskSpace> measureWithStatvfs(const std::string& point) {
    const UniqueFd fd(::open(point.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    struct statvfs info {};
    if (::fstatvfs(fd.get(), &info) != 0) return std::nullopt;
    // f_blocks counts units of f_frsize, and f_bsize is used when a file system reports f_frsize
    // as zero.
    const unsigned long long unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    DiskSpace space;
    space.size = blocksToBytes(info.f_blocks, unit);
    // Example: 1000 blocks with 400 free and a 4096-byte unit gives 600 × 4096 = 2,457,600 bytes
    // used. More free blocks than total blocks gives 0.
    space.used = blocksToBytes(info.f_blocks >= info.f_bfree ? info.f_blocks - info.f_bfree : 0, unit);
    space.available = blocksToBytes(info.f_bavail, unit);
    return space;
}

bool isLocalDisk(const MountEntry& mount) {
    return std::string_view(mount.source).starts_with("/dev/") && !isNetworkFuseOrImage(mount);
}

std::vector<LocalDisk> localDisks(const std::vector<MountEntry>& table, const DiskMeasure& measure) {
    std::vector<LocalDisk> disks;
    std::set<std::string> points;
    for (const MountEntry& mount : table) {
        // The point is recorded before measuring, so a later entry for the same point is skipped
        // even when the first could not be measured.
        if (!isLocalDisk(mount) || !points.insert(mount.point).second) continue;
        const std::optional<DiskSpace> space = measure(mount.point);
        // A disk measuring zero bytes is left out, like one that cannot be measured.
        if (!space || space->size <= 0) continue;
        disks.push_back(LocalDisk{mount.point, mount.source, mount.type, *space});
    }
    return disks;
}

}  // namespace dustwane::mounts
