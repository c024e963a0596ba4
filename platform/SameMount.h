#pragma once
// Whether two open entries lie on one mount, which is what a rename between
// them needs. The mount id decides where the kernel tells it: an overlay
// whose layers are separate file systems reports each file's layer device,
// so the device alone would take every file there for a mounted volume.
// Without mount ids (kernels before 5.8) the device decides.
#include <cstdint>
#include <optional>

namespace dustwane {

class DirectoryAccess;

struct MountPlacement {
    std::uint64_t device = 0;
    std::optional<std::uint64_t> mountId;
};

// Of the entry `name` of an open folder (the folder itself for ""), whose
// status gave `device`.
MountPlacement mountPlacementAt(const DirectoryAccess& access, int folder, const char* name, std::uint64_t device);

// By mount id when both have one, otherwise by device.
bool sameMount(const MountPlacement& a, const MountPlacement& b);

}  // namespace dustwane
