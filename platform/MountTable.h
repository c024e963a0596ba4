#pragma once
// The mount points of /proc/self/mountinfo, read through a bounded reader:
// the table is outside input, so its size and line count are capped and its
// octal escapes ("\040" for a space) are decoded strictly.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dustwane::mounts {

inline constexpr std::size_t maxTableBytes = 16 * 1024 * 1024;
inline constexpr std::size_t maxTableLines = 200000;

// Decodes the kernel's "\ooo" escapes; anything else is kept as written.
std::string unescape(std::string_view field);

struct MountEntry {
    std::string point;      // where it is mounted
    std::string type;       // the file-system type ("ext4", "nfs4", "fuse.sshfs")
    std::string source;     // what is mounted ("/dev/sda1", "/dev/loop3", "server:/export")
    bool readOnly = false;  // mounted read-only, or its file system is
};

// Every well-formed line, in table order. Nothing for a table of more than
// maxTableLines lines.
std::optional<std::vector<MountEntry>> parseMounts(std::string_view mountinfo);
// Reads and parses the table; nothing when it cannot be read or is larger
// than maxTableBytes.
std::optional<std::vector<MountEntry>> readMounts(const char* table = "/proc/self/mountinfo");

// A network file system, a FUSE one (a cloud drive, sshfs, the document
// portal; not fuseblk, which is a local disk), or a read-only image (a
// squashfs such as a snap, an ISO, a read-only loop device): what a walk of
// the local disks leaves alone.
bool isNetworkFuseOrImage(const MountEntry& mount);

// Reads and parses the table. Nothing when it cannot be read or is larger
// than maxTableBytes (a cut table could hide the mount that matters).
std::optional<std::vector<std::string>> readMountPoints(const char* table = "/proc/self/mountinfo");

// The longest mount point that is `path` or holds it; nothing when none does.
std::optional<std::string> mountPointHolding(std::string_view path, const std::vector<std::string>& points);

}  // namespace dustwane::mounts
