// Disabled snap revisions: each retained revision's .snap file, and the copy
// of the user's data snapd keeps beside it. The revision in use is the one
// the current link names; without it nothing of that snap is judged.
#include <unistd.h>

#include <map>

#include "ByteSums.h"
#include "Paths.h"
#include "SystemFinders.h"

namespace dustwane {
namespace {

// A usable single path component: not empty, not "." or "..", and free of slashes, so appending it
// to a folder's path stays directly inside that folder.
bool isComponent(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The revision <mount>/<instance>/current names, from the first mount folder that has it.
std::optional<std::string> currentRevision(const std::vector<std::string>& mounts, const std::string& instance) {
    // Mounts are tried in order; one that cannot be opened, lacks the instance's folder, or whose
    // link is missing, empty, too long or not a single component, passes to the next.
    for (const std::string& mount : mounts) {
        UniqueFd mountFolder;
        UniqueFd snapFolder;
        if (openPlace(mount, mountFolder) != PlaceOpening::opened ||
            openChild(mountFolder.get(), instance, snapFolder) != PlaceOpening::opened)
            continue;
        char target[256];
        const ssize_t length = ::readlinkat(snapFolder.get(), "current", target, sizeof target);
        // readlinkat does not end the target with a null byte, so the string is built from the
        // returned length; a length filling the whole buffer may be cut short and is refused.
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) continue;
        const std::string revision(target, static_cast<std::size_t>(length));
        if (isComponent(revision)) return revision;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SystemFinding> findDisabledSnapRevisions(SystemReading& reading, const std::string& revisions,
                                                       const std::vector<std::string>& mounts,
                                                       const std::string& userData) {
    // Each instance's current revision is read once, however many of its .snap files are listed;
    // an unknown one is cached as nullopt too, so every file of that snap is passed over.
    std::map<std::string, std::optional<std::string>> current;
    std::vector<std::pair<std::string, std::string>> disabled;  // instance, revision
    const auto items =
        filesIn(reading, revisions, SystemFindingKind::snapRevisions, [&](std::string_view name, const struct stat&) {
            constexpr std::string_view suffix = ".snap";
            if (!name.ends_with(suffix)) return false;
            const std::string_view stem = name.substr(0, name.size() - suffix.size());
            // The revision follows the last '_': an instance may hold one itself.
            const std::size_t underscore = stem.rfind('_');
            // Example: "foo_12.snap" gives stem "foo_12", instance "foo", revision "12";
            // "foo_bar_3.snap" gives instance "foo_bar", revision "3". A stem without '_', or
            // starting or ending with it, is passed over.
            if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == stem.size()) return false;
            const std::string instance(stem.substr(0, underscore));
            const std::string revision(stem.substr(underscore + 1));
            if (!isComponent(instance) || !isComponent(revision)) return false;
            auto known = current.find(instance);
            if (known == current.end()) known = current.emplace(instance, currentRevision(mounts, instance)).first;
            if (!known->second || *known->second == revision) return false;
            disabled.emplace_back(instance, revision);
            return true;
        });
    if (!items || items->empty()) return std::nullopt;
    std::vector<SystemFindingItem> found = *items;
    std::vector<ShellCommand> commands;
    bool partial = false;
    // found[i] is paired with disabled[i], so the items must come back in the order and number the
    // filter accepted them.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& [instance, revision] = disabled[i];
        const std::string data = paths::append(paths::append(userData, instance), revision);
        // The copy of the user's data is optional: without it the item keeps only its .snap file's
        // size. Sizes add saturating, and any unreadable part makes the finding partial, its size
        // a lower bound.
        if (::access(data.c_str(), F_OK) == 0) {
            const TreeSize size = sizeTree(reading, data);
            found[i].bytes = saturatingAdd(found[i].bytes, size.bytes);
            partial = partial || size.partial;
        }
        // One removal command per disabled revision, in the items' order.
        commands.push_back(ShellCommand{true, {"snap", "remove", instance, "--revision=" + revision}});
    }
    auto finding =
        findingOf(SystemFindingKind::snapRevisions, SystemReason::disabledRevisions, revisions, std::move(found));
    finding->commands = std::move(commands);
    finding->partial = partial;
    return finding;
}

}  // namespace dustwane
