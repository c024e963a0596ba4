/*
 * Finds the runtimes in a Flatpak installation that nothing uses and sizes what uninstalling them
 * would free. readFlatpakInstallation goes through the app and runtime folders by ID, arch and
 * branch. It keeps each ref whose active link leads to an openable deploy, along with that
 * deploy's metadata and the repository's pins. UsedRefs then works breadth first from the
 * installation's apps and pinned runtimes through their runtime, sdk, extension and extra-data
 * references. For a system installation, a second pass starts from the user's installation, which
 * shadows it. findUnusedFlatpakRuntimes turns the runtimes never reached into a finding and counts
 * a hard-linked file only when no deploy in use keeps it.
 */
#include "FlatpakRuntimes.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "ByteSums.h"
#include "Paths.h"

namespace dustwane {
namespace {

// Empty parts are kept, so the callers' count checks see them: "a//c" gives three parts with an
// empty middle, and "" gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// "ID/ARCH/BRANCH" as a runtime ref (runtime=, sdk=).
std::optional<FlatpakRef> runtimeFromPartial(std::string_view value) {
    const std::vector<std::string> parts = split(value, '/');
    // There must be exactly three non-empty parts, as in "ID/ARCH/BRANCH"; a full ref with its
    // kind in front has four parts and is rejected.
    if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) return std::nullopt;
    return FlatpakRef{"runtime", parts[0], parts[1], parts[2]};
}

// "KIND/ID/ARCH/BRANCH".
std::optional<FlatpakRef> refFromFull(std::string_view value) {
    const std::vector<std::string> parts = split(value, '/');
    // Only the app and runtime kinds are accepted, and each of the four parts must be non-empty.
    if (parts.size() != 4 || (parts[0] != "app" && parts[0] != "runtime")) return std::nullopt;
    for (const std::string& part : parts)
        if (part.empty()) return std::nullopt;
    return FlatpakRef{parts[0], parts[1], parts[2], parts[3]};
}

bool isComponent(std::string_view name) {
    // A single path component, so the active link's target names an entry directly inside the
    // ref's folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// The target of the `active` link of a ref's folder: the deployed commit's
// folder beside it.
std::optional<std::string> activeDeploy(int refFolder) {
    char target[256];
    const ssize_t length = ::readlinkat(refFolder, "active", target, sizeof target);
    // A length that fills the 256-byte buffer may have been cut short, so it is refused rather
    // than used.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
    std::string name(target, static_cast<std::size_t>(length));
    if (!isComponent(name)) return std::nullopt;
    return name;
}

// Each subfolder of an open folder, opened; refused ones make the reading incomplete.
template <typename Visit>
void forEachSubfolder(int folder, bool& complete, Visit visit) {
    int error = 0;
    const bool listed = listEntries(
        folder,
        [&](std::string_view name, const struct stat& status) {
            // Entries that are not folders are passed over.
            if (!S_ISDIR(status.st_mode)) return true;
            UniqueFd child;
            const PlaceOpening opening = openChild(folder, name, child);
            // Only a refused child marks the reading incomplete; any other outcome besides opened
            // is passed over silently.
            if (opening == PlaceOpening::refused) complete = false;
            if (opening == PlaceOpening::opened) return visit(name, child.get());
            return true;
        },
        &error);
    // A listing that fails with a permission error also marks the reading incomplete; other
    // failures leave the flag as it is.
    if (!listed && isPermissionError(error)) complete = false;
}

class UsedRefs {
public:
    UsedRefs(const FlatpakInstallation& self, const FlatpakInstallation* shadow) : self_(self), shadow_(shadow) {}

    // Follows every root of the installation (or of the one shadowing it),
    // adding what it reaches in `self` to `used`.
    void collect(std::set<std::string>& used) {
        // With a shadow, the roots are the shadow's deploys, and every runtime there counts as a
        // root, not just the pinned ones; without one, the roots are self's apps and pinned
        // runtimes.
        const FlatpakInstallation& roots = shadow_ ? *shadow_ : self_;
        for (const FlatpakDeploy& deploy : roots.deploys)
            if (deploy.ref.kind == "app") queue(deploy.ref);
        for (const FlatpakDeploy& deploy : roots.deploys)
            if (deploy.ref.kind == "runtime" && (shadow_ || roots.isPinned(deploy.ref))) queue(deploy.ref);

        while (!pending_.empty()) {
            // Breadth first over pending_; analyzed_ lets each full ref be queued at most once, so
            // cycles between runtimes and extensions end.
            const FlatpakRef ref = pending_.front();
            pending_.pop_front();
            // A ref the shadowing installation has is used from there.
            const FlatpakDeploy* deploy = shadow_ ? shadow_->find(ref.full()) : nullptr;
            // A ref whose metadata the shadow holds is followed from there but not marked used,
            // since that deploy is the shadow's own.
            const bool shadowed = deploy && deploy->metadata;
            if (!shadowed) deploy = self_.find(ref.full());
            if (!deploy || !deploy->metadata) continue;  // not here: an sdk nobody installed, say
            if (!shadowed) used.insert(ref.full());
            follow(ref, *deploy->metadata);
        }
    }

private:
    void queue(const FlatpakRef& ref) {
        if (analyzed_.insert(ref.full()).second) pending_.push_back(ref);
    }

    void queuePartial(const std::optional<std::string>& value) {
        if (!value) return;
        if (const auto runtime = runtimeFromPartial(*value)) queue(*runtime);
    }

    void follow(const FlatpakRef& ref, const KeyFile& metadata) {
        const bool isApp = ref.kind == "app";
        // Only an app names a runtime; both apps and runtimes may name an sdk, each under its own
        // group.
        if (isApp) queuePartial(metadata.value("Application", "runtime"));
        queuePartial(metadata.value(isApp ? "Application" : "Runtime", "sdk"));
        // An extension with extra data needs its runtime to be installed again.
        if (!isApp && metadata.group("Extra Data") && !metadata.isTrue("Extra Data", "NoRuntime")) {
            if (const auto runtime = metadata.value("ExtensionOf", "runtime"))
                if (const auto parsed = refFromFull(*runtime)) queue(*parsed);
        }
        for (const KeyFileGroup& group : metadata.groups) followExtension(ref, metadata, group);
    }

    // An [Extension NAME] group: the extension at each of its versions, or,
    // with subdirectories=true and none such installed, every installed
    // NAME.* of that version. Those with autoprune-unless= are kept too:
    // whether their condition (the active GL driver, say) holds is not
    // known here.
    void followExtension(const FlatpakRef& ref, const KeyFile& metadata, const KeyFileGroup& group) {
        constexpr std::string_view prefix = "Extension ";
        if (!group.name.starts_with(prefix) || group.name.size() == prefix.size()) return;
        std::string extension = group.name.substr(prefix.size());
        extension = extension.substr(0, extension.find('@'));  // a tag after '@' is not part of the name
        if (extension.empty()) return;
        std::vector<std::string> branches;
        // versions= lists several branches; otherwise version= is used, or the ref's own branch
        // when neither key is set.
        if (const auto versions = metadata.value(group.name, "versions"))
            branches = keyFileList(*versions);
        else
            branches = {metadata.value(group.name, "version").value_or(ref.branch)};
        const bool subdirectories = metadata.isTrue(group.name, "subdirectories");
        for (const std::string& branch : branches) {
            const FlatpakRef exact{"runtime", extension, ref.arch, branch};
            // An exactly matching installed extension is queued; only when it is absent does
            // subdirectories=true widen the search to every runtime whose ID starts with NAME and
            // a dot, at the same arch and branch.
            if (self_.find(exact.full())) {
                queue(exact);
            } else if (subdirectories) {
                const std::string idPrefix = extension + ".";
                for (const FlatpakDeploy& deploy : self_.deploys)
                    if (deploy.ref.kind == "runtime" && deploy.ref.arch == ref.arch && deploy.ref.branch == branch &&
                        deploy.ref.id.starts_with(idPrefix))
                        queue(deploy.ref);
            }
        }
    }

    const FlatpakInstallation& self_;
    const FlatpakInstallation* shadow_;
    // Full refs ever queued, so that each one is followed once.
    std::set<std::string> analyzed_;
    // Refs still to be followed, oldest first.
    std::deque<FlatpakRef> pending_;
};

// One multiply linked file met in the unused deploys.
struct SharedFile {
    // The file's link count; compared with found to tell whether any link outside the unused
    // deploys remains.
    std::uint64_t links = 0;
    // How many of the file's links were met while walking the unused deploys.
    std::uint64_t found = 0;
    std::int64_t allocated = 0;
    // Index of the item whose walk met the file first; that item receives its bytes.
    std::size_t firstItem = 0;
};

}  // namespace

// The form used as a key throughout, as in "runtime/ID/ARCH/BRANCH".
std::string FlatpakRef::full() const { return kind + "/" + id + "/" + arch + "/" + branch; }

const FlatpakDeploy* FlatpakInstallation::find(const std::string& fullRef) const {
    // Linear search that rebuilds each deploy's full ref; the reader caps the list at
    // flatpakMaxRefs.
    for (const FlatpakDeploy& deploy : deploys)
        if (deploy.ref.full() == fullRef) return &deploy;
    return nullptr;
}

bool FlatpakInstallation::isPinned(const FlatpakRef& ref) const {
    return std::any_of(pins.begin(), pins.end(), [&](const std::string& pin) { return pinMatches(pin, ref); });
}

bool pinMatches(const std::string& pattern, const FlatpakRef& ref) {
    std::string_view rest = pattern;
    // The "runtime/" prefix is optional, while any pattern starting with "app/" never matches.
    if (rest.starts_with("runtime/"))
        rest.remove_prefix(8);
    else if (rest.starts_with("app/"))
        return false;  // only runtimes are pinned
    const std::vector<std::string> parts = split(rest, '/');
    // Up to three parts match ID, ARCH and BRANCH in that order; fewer parts leave the rest free,
    // so "ID" alone matches every arch and branch.
    if (parts.size() > 3) return false;
    const std::string* values[] = {&ref.id, &ref.arch, &ref.branch};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;  // "ID//BRANCH": any arch
        // Each part is a shell glob; FNM_PATHNAME stops a wildcard from matching a slash.
        if (::fnmatch(parts[i].c_str(), values[i]->c_str(), FNM_PATHNAME) != 0) return false;
    }
    // Even a matching pattern pins nothing but runtimes.
    return ref.kind == "runtime";
}

std::optional<FlatpakInstallation> readFlatpakInstallation(SystemReading& reading, const std::string& path,
                                                           SystemFindingKind kind) {
    UniqueFd root;
    const PlaceOpening opening = openPlace(path, root);
    // Only a refused root is reported; a root that is simply not there gives nothing, silently.
    if (opening == PlaceOpening::refused) reading.refused(kind, path);
    if (opening != PlaceOpening::opened) return std::nullopt;

    FlatpakInstallation installation;
    installation.path = path;
    for (const char* refKind : {"app", "runtime"}) {
        UniqueFd kindFolder;
        const PlaceOpening kindOpening = openChild(root.get(), refKind, kindFolder);
        if (kindOpening == PlaceOpening::refused) installation.complete = false;
        if (kindOpening != PlaceOpening::opened) continue;
        bool& complete = installation.complete;
        // Three nested levels go through ID, ARCH and BRANCH, all updating the same
        // installation.complete.
        forEachSubfolder(kindFolder.get(), complete, [&](std::string_view id, int idFolder) {
            forEachSubfolder(idFolder, complete, [&](std::string_view arch, int archFolder) {
                forEachSubfolder(archFolder, complete, [&](std::string_view branch, int branchFolder) {
                    // Returns false to the listing once the refs limit is reached or a stop is
                    // requested.
                    if (installation.deploys.size() >= flatpakMaxRefs || reading.stopped()) return false;
                    const std::optional<std::string> active = activeDeploy(branchFolder);
                    UniqueFd deployFolder;
                    // A branch with no usable active link, or whose target does not open, counts
                    // as not deployed and is not recorded.
                    if (!active || openChild(branchFolder, *active, deployFolder) != PlaceOpening::opened)
                        return true;  // not deployed
                    FlatpakDeploy deploy;
                    deploy.ref = FlatpakRef{refKind, std::string(id), std::string(arch), std::string(branch)};
                    // The recorded folder is the branch folder, not the commit folder the link
                    // leads to, so the later walk sizes the whole branch.
                    deploy.folder =
                        paths::append(paths::append(paths::append(paths::append(path, refKind), id), arch), branch);
                    deploy.metadata = readKeyFile(deployFolder.get(), "metadata");
                    // Metadata that is missing just leaves the deploy without it; only metadata
                    // refused for lack of permission marks the installation incomplete.
                    if (!deploy.metadata &&
                        ::faccessat(deployFolder.get(), "metadata", R_OK, AT_SYMLINK_NOFOLLOW) != 0 &&
                        isPermissionError(errno))
                        complete = false;
                    // A runtime deploy without metadata is still recorded; UsedRefs cannot follow
                    // it, so it never becomes used.
                    installation.deploys.push_back(std::move(deploy));
                    return true;
                });
                return true;
            });
            return true;
        });
    }
    UniqueFd repo;
    if (openChild(root.get(), "repo", repo) == PlaceOpening::opened) {
        // Pins come from the key xa.pinned in the core group of the repository config; a missing
        // repo or config leaves no pins.
        if (const auto config = readKeyFile(repo.get(), "config"))
            if (const auto pinned = config->value("core", "xa.pinned")) installation.pins = keyFileList(*pinned);
    }
    // Reported once for the whole installation, and still returned so callers can see what was
    // read.
    if (!installation.complete) reading.refused(kind, path);
    return installation;
}

std::vector<std::string> unusedFlatpakRuntimes(const FlatpakInstallation& installation,
                                               const FlatpakInstallation* user) {
    std::set<std::string> used;
    // The first pass starts from this installation's own roots; the second, when a user
    // installation is given, starts from the user's deploys, which shadow this one.
    UsedRefs(installation, nullptr).collect(used);
    if (user) UsedRefs(installation, user).collect(used);
    std::vector<std::string> unused;
    for (const FlatpakDeploy& deploy : installation.deploys)
        if (deploy.ref.kind == "runtime" && !used.contains(deploy.ref.full())) unused.push_back(deploy.ref.full());
    return unused;
}

std::optional<SystemFinding> findUnusedFlatpakRuntimes(SystemReading& reading, const std::string& path,
                                                       const std::string& userPath, bool system) {
    const SystemFindingKind kind =
        system ? SystemFindingKind::flatpakSystemRuntimes : SystemFindingKind::flatpakUserRuntimes;
    const std::optional<FlatpakInstallation> installation = readFlatpakInstallation(reading, path, kind);
    // An incomplete installation gives no finding, since a deploy that could not be read might use
    // any runtime.
    if (!installation || !installation->complete) return std::nullopt;
    std::optional<FlatpakInstallation> user;
    if (system && !userPath.empty()) {
        SystemReading quiet{reading.files, reading.flag, {}, {}};  // the user's own finding reports its troubles
        user = readFlatpakInstallation(quiet, userPath, SystemFindingKind::flatpakUserRuntimes);
        // If the user's installation cannot be read in full, its apps might depend on a system
        // runtime, so no system finding is made.
        if (user && !user->complete) return std::nullopt;
    }
    const std::vector<std::string> unused = unusedFlatpakRuntimes(*installation, user ? &*user : nullptr);
    if (unused.empty()) return std::nullopt;

    SystemFinding finding;
    finding.kind = kind;
    finding.reason = SystemReason::unusedRuntimes;
    finding.place = path;
    finding.count = static_cast<std::int64_t>(unused.size());
    // One command covers every item: flatpak's own --unused pass, limited to this installation.
    finding.commands = {ShellCommand{false, {"flatpak", "uninstall", "--unused", system ? "--system" : "--user"}}};

    // A file linked from several deploys goes only with the last of them;
    // the repository's own link goes with the prune that uninstall does.
    std::map<std::pair<std::uint64_t, std::uint64_t>, SharedFile> shared;
    for (const std::string& full : unused) {
        const FlatpakDeploy* deploy = installation->find(full);
        const std::size_t index = finding.items.size();
        // The item's name drops the kind: "runtime/ID/ARCH/BRANCH" becomes "ID/ARCH/BRANCH".
        SystemFindingItem item{full.substr(full.find('/') + 1), deploy->folder, 0};
        const TreeSize walked = walkTree(reading, deploy->folder, [&](const FileStatus& status) {
            // Folders and singly linked files belong to this deploy alone and are claimed at once
            // through the shared tally.
            if (status.isDirectory() || status.links <= 1) {
                item.bytes = saturatingAdd(item.bytes, reading.tally.claim(status));
                return;
            }
            SharedFile& file = shared[{status.device, status.inode}];
            // The first meeting records the link count and allocated size and ties the file to
            // this item.
            if (file.found == 0) file = SharedFile{status.links, 0, status.allocatedBytes, index};
            ++file.found;
        });
        finding.partial = finding.partial || walked.partial;
        finding.items.push_back(std::move(item));
    }
    for (const auto& [key, file] : shared) {
        // A file with 3 links met in 2 unused deploys has 1 link left, the repository's, so it is
        // counted; with 4 links, 2 remain and it is left out.
        if (file.links - file.found > 1) continue;  // still linked from a deploy in use
        SystemFindingItem& item = finding.items[file.firstItem];
        // Its bytes go to the first unused deploy that met it, claimed through the same tally as
        // all the other files.
        item.bytes = saturatingAdd(item.bytes, reading.tally.claim(key.first, key.second, file.links, file.allocated));
    }
    // The finding's total is summed only after the shared files have been added to their items.
    for (const SystemFindingItem& item : finding.items) finding.bytes = saturatingAdd(finding.bytes, item.bytes);
    return finding;
}

}  // namespace dustwane
