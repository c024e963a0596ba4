// Container storage, sized only: which images, containers and volumes are
// unused only Docker or Podman can tell, so the finding is the whole size
// and the tool's own prune command. Docker's folder is root's alone.
#include "SystemFinders.h"

namespace dustwane {
namespace {

ShellCommand pruneCommand(SystemFindingKind kind) {
    switch (kind) {
        case SystemFindingKind::dockerStorage:
            return ShellCommand{false, {"docker", "system", "prune"}};
        case SystemFindingKind::podmanStorage:
            return ShellCommand{true, {"podman", "system", "prune"}};
        default:
            return ShellCommand{false, {"podman", "system", "prune"}};
    }
}

}  // namespace

std::optional<SystemFinding> findContainerStorage(SystemReading& reading, SystemFindingKind kind,
                                                  const std::string& folder) {
    // Layers owned by subordinate users refuse even their owner: recorded, the rest counted.
    const std::optional<TreeSize> size = sizePlace(reading, kind, folder);
    if (!size || size->bytes <= 0) return std::nullopt;
    SystemFinding finding;
    finding.kind = kind;
    finding.reason = SystemReason::containerToolDecides;
    finding.place = folder;
    finding.bytes = size->bytes;
    finding.count = size->files;
    finding.partial = size->partial;
    finding.commands = {pruneCommand(kind)};
    return finding;
}

}  // namespace dustwane
