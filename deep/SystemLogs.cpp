// What the system writes down and keeps after the fact: rotated copies of
// logs, core dumps of crashed programs, crash reports. The live logs and
// the journal are left out.
#include "Paths.h"
#include "SystemFinders.h"

namespace dustwane {
namespace {

// Empty text is not all digits, so a name ending in "." or "-" is not taken as rotated.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

ShellCommand removal(bool administrator, const std::vector<std::string>& paths) {
    // "--" ends rm's options, so a path beginning with "-" is still treated as a path.
    ShellCommand command{administrator, {"rm", "--"}};
    command.words.insert(command.words.end(), paths.begin(), paths.end());
    return command;
}

std::vector<std::string> pathsOf(const std::vector<SystemFindingItem>& items) {
    std::vector<std::string> paths;
    for (const SystemFindingItem& item : items) paths.push_back(item.path);
    return paths;
}

}  // namespace

bool isRotatedLogName(std::string_view name) {
    // At most one compression suffix is stripped, and only when something remains before it, so a
    // bare ".gz" is kept whole.
    for (std::string_view compression : {".gz", ".xz", ".bz2", ".zst", ".lz4"}) {
        if (name.size() > compression.size() && name.ends_with(compression)) {
            name.remove_suffix(compression.size());
            break;
        }
    }
    // "syslog.old" matches; the length check keeps a bare ".old" out.
    if (name.size() > 4 && name.ends_with(".old")) return true;
    const std::size_t dot = name.rfind('.');
    // One to four digits after the last dot, where the dot is not the first character: "syslog.1"
    // and "history.log.12" match, but ".1" and a five-digit suffix do not.
    if (dot != std::string_view::npos && dot > 0 && name.size() - dot - 1 <= 4 && allDigits(name.substr(dot + 1)))
        return true;
    // logrotate's dateext: "-YYYYMMDD".
    const std::size_t dash = name.rfind('-');
    // Exactly eight digits after the last dash, where the dash is not the first character.
    return dash != std::string_view::npos && dash > 0 && name.size() - dash - 1 == 8 &&
           allDigits(name.substr(dash + 1));
}

std::optional<SystemFinding> findRotatedLogs(SystemReading& reading, const std::string& logs,
                                             const std::string& journal) {
    UniqueFd folder;
    const PlaceOpening opening = openPlace(logs, folder);
    if (opening == PlaceOpening::refused) reading.refused(SystemFindingKind::rotatedLogs, logs);
    if (opening != PlaceOpening::opened) return std::nullopt;
    std::vector<SystemFindingItem> items;
    bool partial = false;
    // Named below the logs folder ("apt/history.log.1.gz").
    const auto offer = [&](const std::string& relative, std::string_view name, const struct stat& status) {
        if (S_ISREG(status.st_mode) && isRotatedLogName(name))
            items.push_back(SystemFindingItem{relative, paths::append(logs, relative), reading.tally.claim(status)});
    };
    listEntries(folder.get(), [&](std::string_view name, const struct stat& status) {
        // Anything not a folder, links included, goes to offer, which keeps only regular files.
        if (!S_ISDIR(status.st_mode)) {
            offer(std::string(name), name, status);
            return true;
        }
        // Standardized paths are compared so the journal folder is skipped however either path is
        // spelled; its bytes belong to the journal finding.
        if (paths::standardize(paths::append(logs, name)) == paths::standardize(journal)) return true;
        UniqueFd below;
        const PlaceOpening inner = openChild(folder.get(), name, below);
        // Any refused subfolder marks the result partial; absent ones are passed over.
        partial = partial || inner == PlaceOpening::refused;
        if (inner == PlaceOpening::opened)
            listEntries(below.get(), [&](std::string_view file, const struct stat& fileStatus) {
                offer(paths::append(name, file), file, fileStatus);
                return true;
            });
        // Only the top-level listing stops on cancellation; an inner listing runs to its end.
        return !reading.stopped();
    });
    // Folders only root may list (private/, audit/) are common: one word for them all.
    if (partial) reading.refused(SystemFindingKind::rotatedLogs, logs);
    // findingOf answers nothing when there are no items, so a logs folder that is only refused
    // still has its refusal recorded above.
    auto finding = findingOf(SystemFindingKind::rotatedLogs, SystemReason::rotatedCopies, logs, std::move(items));
    if (!finding) return std::nullopt;
    finding->partial = partial;
    // All rotated copies go in one rm run as administrator.
    finding->commands = {removal(true, pathsOf(finding->items))};
    return finding;
}

std::optional<SystemFinding> findCoreDumps(SystemReading& reading, const std::string& folder) {
    auto items = filesIn(reading, folder, SystemFindingKind::coreDumps,
                         [](std::string_view name, const struct stat&) { return name.starts_with("core."); });
    if (!items) return std::nullopt;
    auto finding = findingOf(SystemFindingKind::coreDumps, SystemReason::crashMemoryImages, folder, *items);
    // Listing the dumps needs no sudo; removing them does.
    if (finding) finding->commands = {ShellCommand{false, {"coredumpctl", "list"}}, removal(true, pathsOf(*items))};
    return finding;
}

std::optional<SystemFinding> findCrashReports(SystemReading& reading, const std::string& folder, uid_t user) {
    // own runs parallel to items: the filter pushes exactly when it accepts, and filesIn adds an
    // item for each accepted file, so index i matches.
    std::vector<bool> own;
    auto items = filesIn(reading, folder, SystemFindingKind::crashReports,
                         [&](std::string_view name, const struct stat& status) {
                             if (!paths::hasExtension(name, "crash")) return false;
                             own.push_back(status.st_uid == user);
                             return true;
                         });
    if (!items) return std::nullopt;
    std::vector<std::string> mine;
    std::vector<std::string> others;
    // Split by owner: the user's own reports are removed without sudo, and everyone else's with
    // it.
    for (std::size_t i = 0; i < items->size(); ++i) ((own[i] ? mine : others)).push_back((*items)[i].path);
    auto finding =
        findingOf(SystemFindingKind::crashReports, SystemReason::crashReportFiles, folder, std::move(*items));
    if (!finding) return std::nullopt;
    if (!mine.empty()) finding->commands.push_back(removal(false, mine));
    if (!others.empty()) finding->commands.push_back(removal(true, others));
    return finding;
}

}  // namespace dustwane
