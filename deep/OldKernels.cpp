// Kernels apt's autoremove would take: installed as dependencies, neither the
// running one nor among the two apt keeps (the running kernel first, then the
// newest by package version). Manually installed kernels are never taken.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "ByteSums.h"
#include "PackageStatusReader.h"
#include "Paths.h"
#include "SystemFinders.h"

namespace dustwane {
namespace {

// The running kernel counts toward these two places.
constexpr std::size_t keptKernels = 2;

struct InstalledKernel {
    std::string release;
    std::string version;
    bool automatic = true;  // every one of its packages installed as a dependency
};

// The release a kernel image package is named for ("linux-image-6.1.0-18-amd64",
// "linux-image-unsigned-6.5.0-14-generic"); none for metapackages ("linux-image-amd64").
std::optional<std::string> releaseOf(std::string_view package) {
    constexpr std::string_view prefix = "linux-image-";
    if (!package.starts_with(prefix)) return std::nullopt;
    package.remove_prefix(prefix.size());
    // Nine is the length of "unsigned-", so "linux-image-unsigned-6.5.0-14-generic" and its signed
    // package both map to release "6.5.0-14-generic".
    if (package.starts_with("unsigned-")) package.remove_prefix(9);
    // A release must start with a digit: "linux-image-amd64" leaves "amd64" and is rejected as a
    // metapackage.
    if (package.empty() || package.front() < '0' || package.front() > '9') return std::nullopt;
    return std::string(package);
}

}  // namespace

std::optional<SystemFinding> findOldKernels(SystemReading& reading, const KernelPlaces& places) {
    if (places.running.empty()) return std::nullopt;  // without it the running kernel could look old
    std::set<std::string> automatic;
    // Extended states are read first so the status pass can test each package; if they cannot be
    // read the set stays empty and every kernel counts as manual, so none is taken.
    readPackageStanzas(places.extendedStates, [&](const PackageStanza& stanza) {
        if (stanza.autoInstalled == "1") automatic.insert(stanza.package);
    });
    std::map<std::string, InstalledKernel> kernels;
    const bool read = readPackageStanzas(places.packageStatus, [&](const PackageStanza& stanza) {
        const std::optional<std::string> release = releaseOf(stanza.package);
        if (!release || !packageIsInstalled(stanza.status)) return;
        // Several packages can share a release; an empty release marks the entry operator[] has
        // just created.
        InstalledKernel& kernel = kernels[*release];
        if (kernel.release.empty()) kernel = InstalledKernel{*release, stanza.version, true};
        // The release keeps the highest version among its packages, and stays automatic only if
        // each of them is automatically installed.
        if (compareDebianVersions(stanza.version, kernel.version) > 0) kernel.version = stanza.version;
        kernel.automatic = kernel.automatic && automatic.contains(stanza.package);
    });
    if (!read) {
        // Only a permission failure is recorded as refused; any other read failure gives no
        // finding silently.
        if (isPermissionError(errno)) reading.refused(SystemFindingKind::oldKernels, places.packageStatus);
        return std::nullopt;
    }

    std::vector<const InstalledKernel*> newestFirst;
    for (const auto& entry : kernels) newestFirst.push_back(&entry.second);
    // Map order is release-string order, so the stable sort leaves kernels of equal version in
    // that order.
    std::stable_sort(newestFirst.begin(), newestFirst.end(), [](const InstalledKernel* a, const InstalledKernel* b) {
        return compareDebianVersions(a->version, b->version) > 0;
    });
    // With running 6.1.0-18 and versions newest first 21, 20, 18: kept starts as {18}, 21 fills
    // the second place, and only 20 remains a candidate; if the running kernel is the newest, its
    // insert is a no-op and the next newest is kept.
    std::set<std::string> kept{places.running};
    for (const InstalledKernel* kernel : newestFirst)
        if (kept.size() < keptKernels) kept.insert(kernel->release);

    std::vector<SystemFindingItem> items;
    bool partial = false;
    for (const InstalledKernel* kernel : newestFirst) {
        if (kept.contains(kernel->release) || !kernel->automatic) continue;
        SystemFindingItem item{kernel->release, {}, 0};
        UniqueFd boot;
        // The boot folder is opened anew for each kernel; when it cannot be opened, only the
        // module folders are sized.
        if (openPlace(places.boot, boot) == PlaceOpening::opened) {
            for (std::string_view file : {"vmlinuz-", "initrd.img-", "System.map-", "config-"}) {
                const std::string name = std::string(file) + kernel->release;
                struct stat status {};
                // Links and anything but regular files named like the kernel's boot files are not
                // sized.
                if (::fstatat(boot.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
                    continue;
                item.bytes = saturatingAdd(item.bytes, reading.tally.claim(status));
                // The item's path is the first boot file found, replaced below by a module folder
                // when one exists.
                if (item.path.empty()) item.path = paths::append(places.boot, name);
            }
        }
        // /lib/modules is /usr/lib/modules on a merged /usr: the same folder once.
        std::set<std::pair<dev_t, ino_t>> sized;
        for (const std::string& modules : places.modules) {
            const std::string folder = paths::append(modules, kernel->release);
            struct stat status {};
            // stat follows links, so both module roots resolve to the same device and inode when
            // one links to the other, and the second is skipped.
            if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
                !sized.emplace(status.st_dev, status.st_ino).second)
                continue;
            const TreeSize size = sizeTree(reading, folder);
            item.bytes = saturatingAdd(item.bytes, size.bytes);
            partial = partial || size.partial;
            item.path = folder;
        }
        items.push_back(std::move(item));
    }
    auto finding =
        findingOf(SystemFindingKind::oldKernels, SystemReason::kernelsBeyondKept, places.boot, std::move(items));
    if (!finding) return std::nullopt;
    finding->partial = partial;
    // One command removes every listed kernel together.
    finding->commands = {ShellCommand{true, {"apt", "autoremove", "--purge"}}};
    return finding;
}

}  // namespace dustwane
