#pragma once
// What the system keeps that its own tools can reclaim, as the deep report's
// group shows it: each finding's kind and reason as codes, its size counted
// once per file, its items, and the commands a person would run (shown,
// never run). Words are made at the screen's edge.
#include <cstdint>
#include <string>
#include <vector>

#include "SystemCommand.h"

namespace dustwane {

// What a finding is; each kind has its own title and count noun.
enum class SystemFindingKind {
    flatpakSystemRuntimes,  // unused runtimes and extensions of the system installation
    flatpakUserRuntimes,    // … of the user's installation
    snapRevisions,          // disabled revisions
    aptCache,               // downloaded packages
    dnfCache,
    journal,  // the systemd journal beyond its limit
    rotatedLogs,
    coreDumps,
    crashReports,
    oldKernels,
    dockerStorage,      // container storage, sized only
    podmanStorage,      // rootful
    podmanUserStorage,  // rootless, the user's own
    trash,              // the home Trash and every volume's
};

// Why it can be reclaimed.
enum class SystemReason {
    unusedRuntimes,         // no installed app uses them and none is pinned
    disabledRevisions,      // kept to roll back to, not in use
    downloadedPackages,     // kept after installation, downloaded again when needed
    beyondConfiguredLimit,  // the journal holds more than journald.conf allows
    beyondDefaultLimit,     // … more than journald's default limit
    rotatedCopies,          // old copies logrotate keeps beside the live logs
    crashMemoryImages,      // memory images of crashed programs
    crashReportFiles,       // reports kept for sending to the developers
    kernelsBeyondKept,      // neither running nor among those apt keeps
    containerToolDecides,   // only the tool knows what is unused inside
    trashedItems,           // space stays taken until the Trash is emptied
};

// Every kind and reason, for those that need them all (the texts' test).
inline constexpr SystemFindingKind allSystemFindingKinds[] = {
    SystemFindingKind::flatpakSystemRuntimes,
    SystemFindingKind::flatpakUserRuntimes,
    SystemFindingKind::snapRevisions,
    SystemFindingKind::aptCache,
    SystemFindingKind::dnfCache,
    SystemFindingKind::journal,
    SystemFindingKind::rotatedLogs,
    SystemFindingKind::coreDumps,
    SystemFindingKind::crashReports,
    SystemFindingKind::oldKernels,
    SystemFindingKind::dockerStorage,
    SystemFindingKind::podmanStorage,
    SystemFindingKind::podmanUserStorage,
    SystemFindingKind::trash,
};
inline constexpr SystemReason allSystemReasons[] = {
    SystemReason::unusedRuntimes,        SystemReason::disabledRevisions,  SystemReason::downloadedPackages,
    SystemReason::beyondConfiguredLimit, SystemReason::beyondDefaultLimit, SystemReason::rotatedCopies,
    SystemReason::crashMemoryImages,     SystemReason::crashReportFiles,   SystemReason::kernelsBeyondKept,
    SystemReason::containerToolDecides,  SystemReason::trashedItems,
};

// One part of a finding: a runtime, a revision, a kernel, a file, a Trash.
struct SystemFindingItem {
    std::string name;  // raw bytes: a ref ("runtime/org.gnome.Platform/x86_64/45"), "foo 12", a release, a path
    std::string path;  // raw bytes; empty when it has no single place
    std::int64_t bytes = 0;
    bool operator==(const SystemFindingItem&) const = default;
};

struct SystemFinding {
    SystemFindingKind kind = SystemFindingKind::trash;
    SystemReason reason = SystemReason::trashedItems;
    std::string place;  // where it is kept (raw bytes)
    // Allocated bytes that go when it is reclaimed, each file counted once
    // in the whole group; for the journal, the part beyond its limit.
    std::int64_t bytes = 0;
    std::int64_t count = 0;                // packages, runtimes, revisions, files, kernels, items
    std::int64_t limitBytes = 0;           // the journal's limit
    std::int64_t totalBytes = 0;           // the journal's whole size
    bool partial = false;                  // some of it could not be read: the size is a lower bound
    std::vector<SystemFindingItem> items;  // largest first
    std::vector<ShellCommand> commands;    // in the order to run them
    bool operator==(const SystemFinding&) const = default;
};

// A place that exists but cannot be read without administrator rights.
struct SystemUnreadable {
    SystemFindingKind kind = SystemFindingKind::trash;
    std::string path;
    bool operator==(const SystemUnreadable&) const = default;
};

struct SystemClutter {
    std::vector<SystemFinding> findings;  // largest first
    std::vector<SystemUnreadable> unreadable;
    bool operator==(const SystemClutter&) const = default;
};

// Each finding's bytes added, saturating.
std::int64_t totalBytes(const SystemClutter& clutter);

}  // namespace dustwane
