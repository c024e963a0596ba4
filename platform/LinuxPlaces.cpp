// The Linux desktop's places, after the freedesktop.org conventions: the XDG
// base folders (honoured when absolute), the download folder named in
// "user-dirs.dirs" (each used only inside the home and when the user's own),
// developer tools' caches, Flatpak's per-app caches, and the build products
// of the user's projects.
#include <algorithm>
#include <array>
#include <string_view>

#include "Paths.h"
#include "PlaceRules.h"
#include "PlaceText.h"

namespace dustwane {
namespace {

// One cache of a developer tool that the tool downloads or rebuilds on
// demand. Each holds nothing of the user's own: no settings, credentials,
// edit history or hand-installed files (those stay out of this table).
struct DeveloperCache {
    PlaceBase base;
    std::string_view path;  // below the base
    std::string_view kind;  // what it holds, to finish "Older …" and "Recently modified …"
};

constexpr DeveloperCache developerCaches[] = {
    {PlaceBase::cacheFolder, "pip", DUSTWANE_PLACE_TEXT("PlaceTexts", "pip download and wheel cache")},
    // Poetry's project virtualenvs live beside these and stay out.
    {PlaceBase::cacheFolder, "pypoetry/cache", DUSTWANE_PLACE_TEXT("PlaceTexts", "Poetry repository cache")},
    {PlaceBase::cacheFolder, "pypoetry/artifacts", DUSTWANE_PLACE_TEXT("PlaceTexts", "Poetry package downloads")},
    {PlaceBase::cacheFolder, "go-build", DUSTWANE_PLACE_TEXT("PlaceTexts", "Go build and test cache")},
    {PlaceBase::cacheFolder, "yarn", DUSTWANE_PLACE_TEXT("PlaceTexts", "Yarn package cache")},
    {PlaceBase::cacheFolder, "node-gyp",
     DUSTWANE_PLACE_TEXT("PlaceTexts", "node-gyp headers for native Node.js modules")},
    {PlaceBase::cacheFolder, "ms-playwright", DUSTWANE_PLACE_TEXT("PlaceTexts", "Playwright browser downloads")},
    {PlaceBase::cacheFolder, "electron", DUSTWANE_PLACE_TEXT("PlaceTexts", "Electron release downloads")},
    {PlaceBase::cacheFolder, "bazel", DUSTWANE_PLACE_TEXT("PlaceTexts", "Bazel build outputs and downloads")},
    {PlaceBase::cacheFolder, "ccache", DUSTWANE_PLACE_TEXT("PlaceTexts", "ccache compiler cache")},
    {PlaceBase::cacheFolder, "sccache", DUSTWANE_PLACE_TEXT("PlaceTexts", "sccache compiler cache")},
    // Only the indexes: the IDEs' Local History and the file caches it
    // depends on stay out.
    {PlaceBase::cacheFolder, "JetBrains/*/index", DUSTWANE_PLACE_TEXT("PlaceTexts", "JetBrains IDE index")},
    // Deno keeps localStorage and KV databases (location_data) beside these.
    {PlaceBase::cacheFolder, "deno/remote", DUSTWANE_PLACE_TEXT("PlaceTexts", "Deno remote module cache")},
    {PlaceBase::cacheFolder, "deno/deps", DUSTWANE_PLACE_TEXT("PlaceTexts", "Deno remote module cache")},
    {PlaceBase::cacheFolder, "deno/npm", DUSTWANE_PLACE_TEXT("PlaceTexts", "Deno npm package cache")},
    {PlaceBase::cacheFolder, "deno/gen", DUSTWANE_PLACE_TEXT("PlaceTexts", "Deno compiled code cache")},
    {PlaceBase::cacheFolder, "pnpm", DUSTWANE_PLACE_TEXT("PlaceTexts", "pnpm metadata cache")},
    {PlaceBase::home, ".npm/_cacache", DUSTWANE_PLACE_TEXT("PlaceTexts", "npm package cache")},
    {PlaceBase::home, ".cargo/registry/cache", DUSTWANE_PLACE_TEXT("PlaceTexts", "Cargo crate downloads")},
    {PlaceBase::home, ".cargo/registry/src", DUSTWANE_PLACE_TEXT("PlaceTexts", "Cargo unpacked crate sources")},
    {PlaceBase::home, ".cargo/git/checkouts", DUSTWANE_PLACE_TEXT("PlaceTexts", "Cargo git dependency checkouts")},
    {PlaceBase::home, ".gradle/caches", DUSTWANE_PLACE_TEXT("PlaceTexts", "Gradle dependency and build caches")},
    {PlaceBase::home, ".gradle/wrapper/dists", DUSTWANE_PLACE_TEXT("PlaceTexts", "Gradle wrapper distributions")},
    {PlaceBase::home, ".nuget/packages", DUSTWANE_PLACE_TEXT("PlaceTexts", "NuGet package folder")},
};

// Folders directly in the cache folder that keep credentials or the user's
// own data beside what a tool downloads or rebuilds: none is offered whole.
// Only the parts listed are offered, each its own candidate; the Development
// Wing offers the caches of those without parts here.
struct MixedCacheFolder {
    std::string_view name;
    std::array<std::string_view, 4> cacheParts;  // "" for none
};

constexpr MixedCacheFolder mixedCacheFolders[] = {
    // The Hugging Face access token (token, stored_tokens) and accelerate's
    // settings sit beside the models, datasets and Xet chunks it downloads.
    {"huggingface", {"hub", "datasets", "xet", "assets"}},
    // Every Poetry project's virtualenv (virtualenvs).
    {"pypoetry", {}},
    // The JetBrains IDEs' Local History, and the file caches it depends on.
    {"JetBrains", {}},
    // Deno's localStorage and KV databases (location_data).
    {"deno", {}},
    // ibus-libpinyin's dictionary of the phrases the user taught it.
    {"ibus", {}},
    // The document portal's mount of the files sandboxed apps were given.
    {"doc", {}},
};

// Shared folders of the Linux desktop that belong to no single application,
// by their normalized names: a name match with an installed program can
// never be expected for them, yet they hold live settings or data of every
// application (or of the desktop itself). Gathered from what the packages
// of stock Debian 12 GNOME and KDE Plasma desktops write into a home, the
// desktops' own libraries and the freedesktop.org standards. Files among
// them are listed for completeness; only folders can be leads.
constexpr std::string_view sharedDesktopFolders[] = {
    // In the config folder.
    "autostart",                       // autostart entries, and the user's overrides of the system's
    "dconf",                           // the GSettings database of every application
    "gtk20", "gtk30", "gtk40",         // GTK settings and the file chooser's bookmarks
    "fontconfig",                      // the user's font configuration
    "pulse",                           // sound server cookie and device state
    "pipewire", "wireplumber",         // the audio and video server and its session manager
    "systemd",                         // the user's services and timers
    "environmentd",                    // environment.d: the session's environment
    "menus",                           // the user's changes to the applications menu
    "mimeappslist",                    // mimeapps.list: default applications
    "userdirsdirs", "userdirslocale",  // user-dirs.dirs and .locale: where Downloads and the rest are
    "ibus",                            // the input method framework
    "goa10",                           // goa-1.0: GNOME Online Accounts
    "evolution",                       // evolution-data-server: the desktop's own contacts and calendars
    "enchant",                         // personal spelling dictionaries of every GTK application
    "nautilus",                        // GNOME Files, the desktop's file manager
    "xdgdesktopportal",                // xdg-desktop-portal: what sandboxed applications may use
    "kdeglobals",                      // settings every KDE application reads
    "kdedefaults",                     // Plasma's global theme defaults
    "kdeorg",                          // kde.org: settings shared by KDE applications
    "plasmaworkspace",                 // plasma-workspace: the user's login and logout scripts
    "session",                         // saved state of the applications of a KDE session
    "xsettingsd",                      // Plasma's settings for GTK applications
    // In the data folder.
    "applications",                                       // the user's desktop entries and overrides
    "icons", "fonts", "themes", "sounds", "backgrounds",  // the user's installed looks
    "desktopdirectories",                                 // desktop-directories: menu folders
    "mime",                                               // the user's additions to the MIME database
    "trash",                                              // the Trash
    "recentlyusedxbel",                                   // recently-used.xbel: recent files of every GTK application
    "gvfsmetadata",                                       // gvfs-metadata: emblems, icon positions, notes on files
    "keyrings",                                           // GNOME Keyring: saved passwords
    "kwalletd",                                           // KWallet: saved passwords
    "flatpak",                                            // the user's Flatpak installation
    "dbus1",                                              // dbus-1: the user's D-Bus services
    "vulkan",                                             // Vulkan layers of the graphics stack
    "kxmlgui5",                                           // toolbar and shortcut changes of every KDE application
    "knewstuff3",                                         // what KDE applications installed through Get New Stuff
    "kservices5",                                         // the user's KDE services
    "kactivitymanagerd",                                  // Plasma activities, recent documents, favourites
    "plasma",                                             // Plasma widgets and looks
    "colorschemes",                                       // color-schemes of every KDE application
    "aurorae",                                            // window decorations
    "recentdocuments",                                    // RecentDocuments of KDE applications
};

// The rebuildable build products of the user's projects, each offered only
// where its project's marker is found: a name alone proves nothing ("build",
// "bin", "dist" and "vendor" are often the project's own source or output,
// Terraform's ".terraform" holds the active workspace and backend state, and
// none of them is here).
struct ProductRow {
    std::string_view name;  // "" for a folder of any name holding markersInside
    std::array<std::string_view, 5> markersBeside;
    std::array<std::string_view, 2> markersInside;
    std::array<std::string_view, 5> refusedInside;
    std::string_view reason;
};

constexpr ProductRow buildProducts[] = {
    {"node_modules",
     {"package.json"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Node.js packages; npm, pnpm or Yarn installs them again from package.json.")},
    {".next",
     {"package.json"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Next.js build output; next build makes it again.")},
    {".angular/cache",
     {"angular.json"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "The Angular CLI's build cache; the next ng build makes it again.")},
    {"target",
     {"Cargo.toml"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Rust build output; cargo build makes it again.")},
    {"target",
     {"pom.xml"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Maven build output; mvn package makes it again.")},
    // A build tree holding the project's own CMakeLists.txt is an in-source
    // build: the folder is the project.
    {"",
     {},
     {"CMakeCache.txt", "CMakeFiles"},
     {"CMakeLists.txt"},
     DUSTWANE_PLACE_TEXT(
         "PlaceTexts",
         "A CMake build tree; configuring and building the project makes it again. Sources CMake fetched into it "
         "(_deps) go with it.")},
    // A virtual environment made in the project's own folder is the project.
    {"",
     {},
     {"pyvenv.cfg"},
     {"pyproject.toml", "setup.py", "setup.cfg", "requirements.txt"},
     DUSTWANE_PLACE_TEXT(
         "PlaceTexts",
         "A Python virtual environment; python -m venv and pip install make it again. Packages installed into it by "
         "hand are not recorded anywhere.")},
    {"__pycache__",
     {"__init__.py", "pyproject.toml", "setup.cfg", "*.py"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts",
                         "Compiled Python bytecode; Python writes it again when the code is next imported.")},
    {".tox",
     {"tox.ini", "pyproject.toml", "setup.cfg"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "tox test environments; tox makes them again.")},
    {".mypy_cache",
     {"mypy.ini", ".mypy.ini", "pyproject.toml", "setup.cfg", "setup.py"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "The mypy type checker's cache; mypy writes it again on its next run.")},
    {".pytest_cache",
     {"pytest.ini", "pyproject.toml", "tox.ini", "setup.cfg", "conftest.py"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "pytest's cache of test runs; pytest writes it again on its next run.")},
    {".ruff_cache",
     {"pyproject.toml", "ruff.toml", ".ruff.toml"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "The Ruff linter's cache; ruff writes it again on its next run.")},
    {".gradle",
     {"build.gradle", "build.gradle.kts", "settings.gradle", "settings.gradle.kts"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Gradle's cache for this project; the next Gradle build makes it again.")},
    {"dist-newstyle",
     {"cabal.project", "*.cabal"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Cabal build output; cabal build makes it again.")},
    {".stack-work",
     {"stack.yaml", "package.yaml", "*.cabal"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Stack build output; stack build makes it again.")},
    {"_build",
     {"mix.exs"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Elixir build output; mix compile makes it again.")},
    {"_build",
     {"dune-project"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "OCaml build output; dune build makes it again.")},
    {"zig-cache",
     {"build.zig"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Zig build cache; zig build makes it again.")},
    {".zig-cache",
     {"build.zig"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Zig build cache; zig build makes it again.")},
    {".dart_tool",
     {"pubspec.yaml"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Dart and Flutter tool state; dart pub get and the next build make it again.")},
    {"elm-stuff",
     {"elm.json"},
     {},
     {},
     DUSTWANE_PLACE_TEXT("PlaceTexts", "Elm build output; elm make makes it again.")},
};

// The search: the home folder's own projects, far enough for any ordinary
// layout, within a bounded number of entries.
BuildProductSearch buildProductSearch() {
    BuildProductSearch search;
    search.leftAloneFolders = {{PlaceBase::dataFolder, "Trash"}};
    search.maximumDepth = 16;
    search.entryBudget = 1'000'000;
    const auto strings = [](const auto& views) {
        std::vector<std::string> list;
        for (std::string_view view : views)
            if (!view.empty()) list.emplace_back(view);
        return list;
    };
    for (const ProductRow& row : buildProducts) {
        BuildProductKind kind;
        kind.name = row.name;
        kind.markersBeside = strings(row.markersBeside);
        kind.markersInside = strings(row.markersInside);
        // A folder holding a repository, or its own project's marker, is a
        // project of its own.
        kind.refusedInside = strings(row.refusedInside);
        kind.refusedInside.emplace_back(".git");
        for (const std::string& marker : kind.markersBeside)
            if (!marker.starts_with('*')) kind.refusedInside.push_back(marker);
        kind.reason = row.reason;
        search.kinds.push_back(std::move(kind));
    }
    return search;
}

// A base folder an XDG variable names when it holds an absolute path (a
// relative one is invalid and ignored), otherwise the usual one below the home.
BaseFolder namedOr(const std::string& fromEnvironment, std::string_view variable, std::string_view belowHome) {
    if (!fromEnvironment.empty() && fromEnvironment.front() == '/') return {fromEnvironment, std::string(variable)};
    return {std::string(belowHome), {}};
}

// Linux installers, leads of the deep inspection described as installers.
constexpr std::string_view linuxInstallers[] = {"deb", "rpm", "appimage", "snap", "flatpak"};

// The absolute folders of a ':'-separated list, standardized, each once;
// relative entries (the current folder, whatever it is) are passed over.
std::vector<std::string> absoluteFolders(std::string_view list) {
    std::vector<std::string> folders;
    while (true) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty() && entry.front() == '/') {
            std::string folder = paths::standardize(entry);
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(std::move(folder));
        }
        if (colon == std::string_view::npos) return folders;
        list.remove_prefix(colon + 1);
    }
}

StandardLocation developmentWing(const DeveloperCache& cache) {
    const std::string kind(cache.kind);
    StandardLocation location;
    location.category = RadazarCategory::xcode;
    location.folder = {cache.base, std::string(cache.path)};
    location.selection = StandardLocation::Selection::namedFolder;
    location.recentExplanation = Explanation{Explanation::Form::recentCache, kind};
    location.explanation = {Explanation::Form::olderCache, kind};
    return location;
}

// Where Debian, Ubuntu and Fedora desktops keep what their tools reclaim;
// dpkg's status file is the one the installed names are read from.
SystemPlaces systemPlaces(const PlacePath& packageStatus) {
    const auto root = [](std::string_view path) { return PlacePath{PlaceBase::root, std::string(path)}; };
    SystemPlaces system;
    system.flatpakSystem = root("var/lib/flatpak");
    system.flatpakUser = {PlaceBase::dataFolder, "flatpak"};
    system.snapRevisions = root("var/lib/snapd/snaps");
    system.snapMounts = {root("snap"), root("var/lib/snapd/snap")};  // Fedora mounts them below /var/lib/snapd
    system.snapUserData = {PlaceBase::home, "snap"};
    system.aptArchives = root("var/cache/apt/archives");
    system.dnfCaches = {root("var/cache/dnf"), root("var/cache/libdnf5")};
    system.journal = root("var/log/journal");
    system.journalSettings = {root("etc/systemd/journald.conf"), root("run/systemd/journald.conf"),
                              root("usr/local/lib/systemd/journald.conf"), root("usr/lib/systemd/journald.conf")};
    system.journalDropIns = {root("usr/lib/systemd/journald.conf.d"), root("usr/local/lib/systemd/journald.conf.d"),
                             root("run/systemd/journald.conf.d"), root("etc/systemd/journald.conf.d")};
    system.logs = root("var/log");
    system.coreDumps = root("var/lib/systemd/coredump");
    system.crashReports = root("var/crash");
    system.boot = root("boot");
    // Without a merged /usr, /lib/modules is a folder of its own.
    system.kernelModules = {root("usr/lib/modules"), root("lib/modules")};
    system.packageStatus = packageStatus;
    system.aptExtendedStates = root("var/lib/apt/extended_states");
    system.dockerStorage = root("var/lib/docker");
    system.podmanStorage = root("var/lib/containers/storage");
    system.podmanUserStorage = {PlaceBase::dataFolder, "containers/storage"};
    system.homeTrash = {PlaceBase::dataFolder, "Trash"};
    return system;
}

}  // namespace

Places linuxPlaces(const PlaceEnvironment& environment) {
    Places places;
    places.bases.cacheFolder = namedOr(environment.xdgCacheHome, "XDG_CACHE_HOME", ".cache");
    places.bases.configFolder = namedOr(environment.xdgConfigHome, "XDG_CONFIG_HOME", ".config");
    places.bases.dataFolder = namedOr(environment.xdgDataHome, "XDG_DATA_HOME", ".local/share");
    places.bases.downloadFolder = {"Downloads", {}};
    places.bases.readsUserDirs = true;
    places.sizes = SizeRule::diskUsage;

    // 1. The Development Wing: each present cache one candidate.
    std::vector<std::string> claimed;
    for (const DeveloperCache& cache : developerCaches) {
        places.standardLocations.push_back(developmentWing(cache));
        if (cache.base != PlaceBase::cacheFolder) continue;
        std::string top(cache.path.substr(0, cache.path.find('/')));
        if (claimed.empty() || claimed.back() != top) claimed.push_back(std::move(top));
    }

    // 2. Temporary Cupboards: what else the cache folder holds, the cache
    // parts of the folders that mix credentials or user data in, then each
    // Flatpak application's cache under its app id.
    StandardLocation caches = applicationCaches({PlaceBase::cacheFolder, ""});
    caches.claimedNames = claimed;
    for (const MixedCacheFolder& mixed : mixedCacheFolders)
        if (std::find(claimed.begin(), claimed.end(), mixed.name) == claimed.end())
            caches.claimedNames.emplace_back(mixed.name);
    places.standardLocations.push_back(caches);
    for (const MixedCacheFolder& mixed : mixedCacheFolders) {
        for (std::string_view part : mixed.cacheParts) {
            if (part.empty()) continue;
            StandardLocation cachePart =
                applicationCaches({PlaceBase::cacheFolder, std::string(mixed.name) + "/" + std::string(part)});
            cachePart.selection = StandardLocation::Selection::namedFolder;
            places.standardLocations.push_back(cachePart);
        }
    }
    StandardLocation flatpakCaches = applicationCaches({PlaceBase::home, ".var/app/*/cache"});
    flatpakCaches.selection = StandardLocation::Selection::namedFolder;
    flatpakCaches.label = "*";
    places.standardLocations.push_back(flatpakCaches);

    // 3. The Forgotten Cupboard: installers and archives, Linux ones too.
    places.standardLocations.push_back(
        installersAndArchives({PlaceBase::downloadFolder, ""},
                              {"deb", "rpm", "appimage", "flatpak", "flatpakref", "snap", "run", "img", "7z", "rar",
                               "tar", "tgz", "txz", "tbz2", "tar.gz", "tar.xz", "tar.bz2", "tar.zst"}));

    // 4. Former Residents: the historical project folders in the data and
    // config folders.
    places.standardLocations.push_back(historicalProjects({PlaceBase::dataFolder, ""}));
    places.standardLocations.push_back(historicalProjects({PlaceBase::configFolder, ""}));

    // Then the build products of the user's projects, for the Development Wing.
    places.buildProducts = buildProductSearch();

    places.tooBroad = {
        {PlaceBase::home, ""}, {PlaceBase::configFolder, ""}, {PlaceBase::dataFolder, ""}, {PlaceBase::home, ".local"}};
    for (std::string_view system : {"", "usr", "etc", "var", "home", "root", "boot", "srv", "opt", "bin", "sbin", "lib",
                                    "lib64", "proc", "sys", "dev", "run", "snap"})
        places.tooBroad.push_back({PlaceBase::root, std::string(system)});
    places.usualUserFolders = {"Desktop", "Documents", "Music", "Pictures", "Videos", "Templates", "Public"};

    PlaceWords& words = places.words;
    words.computer = DUSTWANE_PLACE_TEXT("PlaceTexts", "computer");
    words.englishPluralForms = true;
    words.inspectComputer = DUSTWANE_PLACE_TEXT("PlaceTexts", "Inspect My Computer");
    words.standardStatus = DUSTWANE_PLACE_TEXT("PlaceTexts", "Inspecting standard Linux locations");
    words.fileManager = DUSTWANE_PLACE_TEXT("PlaceTexts", "the file manager");
    words.fileManagerTitle = DUSTWANE_PLACE_TEXT("PlaceTexts", "File Manager");
    words.fileManagerPossessive = DUSTWANE_PLACE_TEXT("PlaceTexts", "the file manager's");
    words.trash = DUSTWANE_PLACE_TEXT("PlaceTexts", "Trash");
    words.system = DUSTWANE_PLACE_TEXT("PlaceTexts", "the system");
    words.systemTitle = DUSTWANE_PLACE_TEXT("PlaceTexts", "The system");
    words.permissionHint = DUSTWANE_PLACE_TEXT("PlaceTexts", "Check that you may read it.");
    words.notFoundHint = DUSTWANE_PLACE_TEXT("PlaceTexts", "No such folder was found.");
    words.deepAreas =
        DUSTWANE_PLACE_TEXT("PlaceTexts", "your home folder, /opt, /usr/local, and other shared locations");
    words.developmentFound =
        DUSTWANE_PLACE_TEXT("PlaceTexts", "Cached downloads, build products, or compiler output of developer tools.");
    words.developmentIfRemoved =
        DUSTWANE_PLACE_TEXT("PlaceTexts",
                            "The tool can usually download or regenerate this material, but future builds may take "
                            "longer. Recent build data deserves an extra look.");
    words.developmentRebuilt =
        DUSTWANE_PLACE_TEXT("PlaceTexts", "Generally yes \u2014 the tool downloads or rebuilds it on demand.");

    words.remnantGroupTitle = DUSTWANE_PLACE_TEXT("PlaceTexts", "Application data \u00B7 Unmatched names");
    words.remnantReason = DUSTWANE_PLACE_TEXT(
        "PlaceTexts",
        "No name match was found among installed applications, Flatpak and Snap apps, Debian packages or programs "
        "on your PATH. This is only a clue: the app may be installed elsewhere, renamed, part of another product, or "
        "already removed. Folder contents were not assessed for safe deletion.");
    words.remnantNames = DUSTWANE_PLACE_TEXT("PlaceTexts", "application-data names");
    words.installerExtensions = deepInstallerExtensions();
    for (std::string_view installer : linuxInstallers) words.installerExtensions.emplace_back(installer);

    DeepPlaces& deep = places.deep;
    deep.areas = {{PlaceBase::home, ""}};
    for (std::string_view area : {"opt", "usr/local", "srv", "var/cache", "var/log", "var/tmp"})
        deep.areas.push_back({PlaceBase::root, std::string(area)});
    // The kernel's and the session's own file systems; snaps are mounted images.
    deep.excludedPaths = {"/dev", "/proc", "/sys", "/run", "/snap"};
    // What is in a Trash is already on its way out; a cloud drive, a network
    // share or a mounted image is not this computer's clutter.
    deep.leftAloneFolders = {{PlaceBase::dataFolder, "Trash"}};
    deep.leavesVolumeTrashes = true;
    deep.leavesNetworkFuseAndImageMounts = true;
    deep.leadExtensions = deepLeadExtensions();
    for (std::string_view installer : linuxInstallers) deep.leadExtensions.emplace_back(installer);

    deep.remnantFolders = {{PlaceBase::configFolder, ""}, {PlaceBase::dataFolder, ""}, {PlaceBase::home, ".var/app"}};
    deep.protectedNames = protectedRemnantNames();
    for (std::string_view name : sharedDesktopFolders) deep.protectedNames.emplace_back(name);
    deep.protectedPrefixes = protectedRemnantPrefixes();

    // apt's own downloads are one cache of the system group, not installers.
    deep.leadlessFolders = {{PlaceBase::root, "var/cache/apt/archives"}};

    InstalledNamePlaces& installed = deep.installedNames;
    installed.desktopEntryFolders = {{PlaceBase::dataFolder, "applications"}};
    const std::string dataDirs =
        environment.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : environment.xdgDataDirs;
    for (const std::string& folder : absoluteFolders(dataDirs))
        installed.desktopEntryFolders.push_back({PlaceBase::root, paths::append(folder, "applications").substr(1)});
    // Flatpak and Snap add their own to a session's XDG_DATA_DIRS, which a
    // program started some other way may not have.
    installed.desktopEntryFolders.push_back({PlaceBase::root, "var/lib/flatpak/exports/share/applications"});
    installed.desktopEntryFolders.push_back({PlaceBase::dataFolder, "flatpak/exports/share/applications"});
    installed.desktopEntryFolders.push_back({PlaceBase::root, "var/lib/snapd/desktop/applications"});
    installed.flatpakAppFolders = {{PlaceBase::root, "var/lib/flatpak/app"}, {PlaceBase::dataFolder, "flatpak/app"}};
    // Fedora and its kin mount snaps below /var/lib/snapd/snap.
    installed.snapFolders = {{PlaceBase::root, "snap"}, {PlaceBase::root, "var/lib/snapd/snap"}};
    installed.packageStatusFiles = {{PlaceBase::root, "var/lib/dpkg/status"}};
    for (const std::string& folder : absoluteFolders(environment.path))
        installed.programFolders.push_back({PlaceBase::root, folder.substr(1)});
    deep.system = systemPlaces(installed.packageStatusFiles.front());
    return places;
}

}  // namespace dustwane
