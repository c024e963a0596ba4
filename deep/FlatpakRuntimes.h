#pragma once
// Unused Flatpak runtimes and extensions, decided from the installed refs'
// metadata as `flatpak uninstall --unused` decides: every app and every
// pinned runtime is used, and so is what they reach through runtime=, sdk=,
// the runtime an extra-data extension is for, and their [Extension …]
// groups; the system installation also counts the user's installation as
// using it. Sized by the blocks that removing them frees: deploys are hard
// links into the repository, so a file shared with a deploy still in use is
// not counted.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "KeyFileReader.h"
#include "SystemSizing.h"

namespace dustwane {

// Refs read per installation at most.
inline constexpr std::size_t flatpakMaxRefs = 10'000;

// "app/ID/ARCH/BRANCH" or "runtime/ID/ARCH/BRANCH".
struct FlatpakRef {
    std::string kind;
    std::string id;
    std::string arch;
    std::string branch;

    std::string full() const;
    bool operator==(const FlatpakRef&) const = default;
};

// One deployed ref: its folder (<installation>/<kind>/<id>/<arch>/<branch>)
// and the metadata of its active deploy (absent when it has none).
struct FlatpakDeploy {
    FlatpakRef ref;
    std::string folder;
    std::optional<KeyFile> metadata;
};

struct FlatpakInstallation {
    std::string path;
    std::vector<FlatpakDeploy> deploys;
    std::vector<std::string> pins;  // patterns of [core] xa.pinned in repo/config
    bool complete = true;           // false when something could not be read for lack of rights

    const FlatpakDeploy* find(const std::string& fullRef) const;
    bool isPinned(const FlatpakRef& ref) const;
};

// Whether a pin pattern ("org.some.Runtime", "org.some.Runtime//unstable",
// "runtime/org.domain.*", "org.some.Runtime/arm") holds the ref; "*" matches
// anything within one part.
bool pinMatches(const std::string& pattern, const FlatpakRef& ref);

// The installation's deployed refs and pins; nothing when it is not there
// or cannot be listed (then recorded as unreadable under `kind`).
std::optional<FlatpakInstallation> readFlatpakInstallation(SystemReading& reading, const std::string& path,
                                                           SystemFindingKind kind);

// The full refs of the installation's runtimes that nothing uses, in the
// installation's order; `user` is the user's installation when `installation`
// is the system's.
std::vector<std::string> unusedFlatpakRuntimes(const FlatpakInstallation& installation,
                                               const FlatpakInstallation* user);

// The finding of one installation; nothing when all its runtimes are used
// or it could not be read whole.
std::optional<SystemFinding> findUnusedFlatpakRuntimes(SystemReading& reading, const std::string& installation,
                                                       const std::string& userInstallation, bool system);

}  // namespace dustwane
