/*
 * Builds mount placements from a device plus any mount id the kernel gives, and compares two
 * placements.
 */
#include "SameMount.h"

#include "DirectoryAccess.h"

namespace dustwane {

MountPlacement mountPlacementAt(const DirectoryAccess& access, int folder, const char* name, std::uint64_t device) {
    MountPlacement placement{device, std::nullopt};
    std::uint64_t id = 0;
    // Any failure, including ENOSYS on older kernels, leaves mountId empty.
    if (access.mountIdAt(folder, name, id) == 0) placement.mountId = id;
    return placement;
}

bool sameMount(const MountPlacement& a, const MountPlacement& b) {
    if (a.mountId && b.mountId) return *a.mountId == *b.mountId;
    return a.device == b.device;
}

}  // namespace dustwane
