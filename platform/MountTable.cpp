/*
 * Turns a mountinfo-format table into MountEntry records and answers questions about them.
 * readMounts opens the file, reads at most maxTableBytes plus one byte, and hands the text to
 * parseMounts. parseMounts picks fields by position and decodes them with unescape.
 * readMountPoints keeps only the points, and mountPointHolding picks the longest point holding a
 * path. isNetworkFuseOrImage sorts entries by file-system type and source. A read failure or an
 * oversized table yields nothing rather than a partial list.
 */
#include "MountTable.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "BoundedRead.h"
#include "Paths.h"
#include "UniqueFd.h"

namespace dustwane::mounts {
namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The n-th space-separated field of a line (0-based), or nothing.
std::optional<std::string_view> field(std::string_view line, int n) {
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        while (start < line.size() && line[start] == ' ') ++start;
        if (start >= line.size()) return std::nullopt;
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (i == n) return line.substr(start, end - start);
        start = end;
    }
}

// Whether a comma-separated option list holds `option` on its own.
bool hasOption(std::string_view options, std::string_view option) {
    while (true) {
        const std::size_t comma = options.find(',');
        // Only whole items match: "rw,relatime" does not hold "ro", but "ro,noatime" does. With no
        // comma left, substr(0, npos) is the last item.
        if (options.substr(0, comma) == option) return true;
        if (comma == std::string_view::npos) return false;
        options.remove_prefix(comma + 1);
    }
}

std::optional<std::vector<std::string>> pointsOf(const std::optional<std::vector<MountEntry>>& mounts) {
    if (!mounts) return std::nullopt;
    std::vector<std::string> points;
    points.reserve(mounts->size());
    for (const MountEntry& mount : *mounts) points.push_back(mount.point);
    return points;
}

}  // namespace

std::string unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At most \377: a byte.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3' &&
            isOctal(text[i + 2]) && isOctal(text[i + 3])) {
            out.push_back(
                static_cast<char>(((text[i + 1] - '0') << 6) | ((text[i + 2] - '0') << 3) | (text[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<std::vector<MountEntry>> parseMounts(std::string_view table) {
    std::vector<MountEntry> mounts;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < table.size()) {
        // Every line counts toward the cap, including skipped ones. An empty table gives an empty
        // list, not nothing.
        if (++lines > maxTableLines) return std::nullopt;
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(start, end - start);
        // A last line without a trailing newline is still read.
        start = end + 1;
        // id parent major:minor root mount-point options [optional...] - type source super-options
        const std::size_t separator = line.find(" - ");
        // Lines without the " - " separator are skipped, as are lines whose mount point does not
        // start with '/'.
        if (separator == std::string_view::npos) continue;
        const auto point = field(line, 4);
        if (!point || point->front() != '/') continue;
        const std::string_view after = line.substr(separator + 3);
        const auto options = field(line, 5);
        const auto type = field(after, 0);
        const auto source = field(after, 1);
        const auto superOptions = field(after, 2);
        MountEntry mount;
        mount.point = unescape(*point);
        mount.type = type ? unescape(*type) : std::string();
        mount.source = source ? unescape(*source) : std::string();
        // A missing type or source becomes an empty string. The entry is read-only if either the
        // per-mount options or the super options hold "ro".
        mount.readOnly = (options && hasOption(*options, "ro")) || (superOptions && hasOption(*superOptions, "ro"));
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

bool isNetworkFuseOrImage(const MountEntry& mount) {
    const std::string_view type = mount.type;
    // "fuseblk" passes neither test, so it is not treated as FUSE here.
    if (type == "fuse" || type.starts_with("fuse.")) return true;
    for (const std::string_view network : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "coda", "9p", "ceph",
                                           "glusterfs", "lustre", "davfs", "sshfs", "gfs2", "ocfs2"})
        if (type == network) return true;
    for (const std::string_view image : {"squashfs", "iso9660", "udf", "erofs", "cramfs", "romfs"})
        if (type == image) return true;
    // Only a read-only loop device counts as an image; a writable one does not.
    return mount.readOnly && std::string_view(mount.source).starts_with("/dev/loop");
}

std::optional<std::vector<MountEntry>> readMounts(const char* table) {
    const UniqueFd fd(::open(table, O_RDONLY | O_CLOEXEC));
    if (!fd) return std::nullopt;
    // One byte past the limit tells a table too large to trust.
    const std::optional<std::string> text = readAtMost(fd.get(), maxTableBytes + 1);
    // A table of exactly maxTableBytes passes, and one byte more is refused.
    if (!text || text->size() > maxTableBytes) return std::nullopt;
    return parseMounts(*text);
}

std::optional<std::vector<std::string>> readMountPoints(const char* table) { return pointsOf(readMounts(table)); }

std::optional<std::string> mountPointHolding(std::string_view path, const std::vector<std::string>& points) {
    const std::string* best = nullptr;
    for (const std::string& point : points)
        if (paths::isAtOrUnder(path, point) && (!best || point.size() > best->size())) best = &point;
    if (!best) return std::nullopt;
    return *best;
}

}  // namespace dustwane::mounts
