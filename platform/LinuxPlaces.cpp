// The Linux desktop's places, after the freedesktop.org conventions: the XDG
// base folders (honoured when absolute), the download folder named in
// "user-dirs.dirs", developer tools' caches, Flatpak's per-app caches.
#include <string_view>

#include "PlaceRules.h"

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
    {PlaceBase::cacheFolder, "pip", "pip download and wheel cache"},
    // Poetry's project virtualenvs live beside these and stay out.
    {PlaceBase::cacheFolder, "pypoetry/cache", "Poetry repository cache"},
    {PlaceBase::cacheFolder, "pypoetry/artifacts", "Poetry package downloads"},
    {PlaceBase::cacheFolder, "go-build", "Go build and test cache"},
    {PlaceBase::cacheFolder, "yarn", "Yarn package cache"},
    {PlaceBase::cacheFolder, "node-gyp", "node-gyp headers for native Node.js modules"},
    {PlaceBase::cacheFolder, "ms-playwright", "Playwright browser downloads"},
    {PlaceBase::cacheFolder, "electron", "Electron release downloads"},
    {PlaceBase::cacheFolder, "bazel", "Bazel build outputs and downloads"},
    {PlaceBase::cacheFolder, "ccache", "ccache compiler cache"},
    {PlaceBase::cacheFolder, "sccache", "sccache compiler cache"},
    // Only the indexes: the IDEs' Local History and the file caches it
    // depends on stay out.
    {PlaceBase::cacheFolder, "JetBrains/*/index", "JetBrains IDE index"},
    // Deno keeps localStorage and KV databases (location_data) beside these.
    {PlaceBase::cacheFolder, "deno/remote", "Deno remote module cache"},
    {PlaceBase::cacheFolder, "deno/deps", "Deno remote module cache"},
    {PlaceBase::cacheFolder, "deno/npm", "Deno npm package cache"},
    {PlaceBase::cacheFolder, "deno/gen", "Deno compiled code cache"},
    {PlaceBase::cacheFolder, "pnpm", "pnpm metadata cache"},
    {PlaceBase::home, ".npm/_cacache", "npm package cache"},
    {PlaceBase::home, ".cargo/registry/cache", "Cargo crate downloads"},
    {PlaceBase::home, ".cargo/registry/src", "Cargo unpacked crate sources"},
    {PlaceBase::home, ".cargo/git/checkouts", "Cargo git dependency checkouts"},
    {PlaceBase::home, ".gradle/caches", "Gradle dependency and build caches"},
    {PlaceBase::home, ".gradle/wrapper/dists", "Gradle wrapper distributions"},
    {PlaceBase::home, ".nuget/packages", "NuGet package folder"},
};

std::string absoluteOr(const std::string& fromEnvironment, std::string_view belowHome) {
    if (!fromEnvironment.empty() && fromEnvironment.front() == '/') return fromEnvironment;
    return std::string(belowHome);
}

StandardLocation developmentWing(const DeveloperCache& cache) {
    const std::string kind(cache.kind);
    StandardLocation location;
    location.category = RadazarCategory::xcode;
    location.folder = {cache.base, std::string(cache.path)};
    location.selection = StandardLocation::Selection::namedFolder;
    location.recentExplanation = "Recently modified " + kind +
                                 ". This is generally rebuildable, but a recent build may be using it. "
                                 "Review before moving it.";
    location.explanation = "Older " + kind +
                           ". Project source is stored elsewhere; the tool downloads or rebuilds it "
                           "on demand, so the next build may take longer.";
    return location;
}

}  // namespace

Places linuxPlaces(const PlaceEnvironment& environment) {
    Places places;
    places.bases.cacheFolder = absoluteOr(environment.xdgCacheHome, ".cache");
    places.bases.configFolder = absoluteOr(environment.xdgConfigHome, ".config");
    places.bases.dataFolder = absoluteOr(environment.xdgDataHome, ".local/share");
    places.bases.downloadFolder = "Downloads";
    places.bases.readsUserDirs = true;

    // 1. The Development Wing: each present cache one candidate.
    std::vector<std::string> claimed;
    for (const DeveloperCache& cache : developerCaches) {
        places.standardLocations.push_back(developmentWing(cache));
        if (cache.base != PlaceBase::cacheFolder) continue;
        std::string top(cache.path.substr(0, cache.path.find('/')));
        if (claimed.empty() || claimed.back() != top) claimed.push_back(std::move(top));
    }

    // 2. Temporary Cupboards: what else the cache folder holds, then each
    // Flatpak application's cache under its app id.
    // Two names there are not caches: "doc" is where the document portal
    // mounts the files a sandboxed app was given, and "ibus" holds the input
    // method's learned dictionary.
    StandardLocation caches = applicationCaches({PlaceBase::cacheFolder, ""});
    caches.claimedNames = claimed;
    caches.claimedNames.insert(caches.claimedNames.end(), {"doc", "ibus"});
    places.standardLocations.push_back(caches);
    StandardLocation flatpakCaches = applicationCaches({PlaceBase::home, ".var/app/*/cache"});
    flatpakCaches.selection = StandardLocation::Selection::namedFolder;
    flatpakCaches.label = "*";
    places.standardLocations.push_back(flatpakCaches);

    // 3. The Forgotten Cupboard: installers and archives, Linux ones too.
    places.standardLocations.push_back(installersAndArchives(
        {PlaceBase::downloadFolder, ""},
        {"deb", "rpm", "appimage", "flatpak", "flatpakref", "snap", "run", "img", "7z", "rar", "tar", "tgz",
         "txz", "tbz2", "tar.gz", "tar.xz", "tar.bz2", "tar.zst"}));

    // 4. Former Residents: the historical project folders in the data and
    // config folders.
    places.standardLocations.push_back(historicalProjects({PlaceBase::dataFolder, ""}));
    places.standardLocations.push_back(historicalProjects({PlaceBase::configFolder, ""}));

    places.tooBroad = {{PlaceBase::home, ""},         {PlaceBase::configFolder, ""},
                       {PlaceBase::dataFolder, ""},   {PlaceBase::home, ".local"}};
    for (std::string_view system : {"", "usr", "etc", "var", "home", "root", "boot", "srv", "opt", "bin",
                                    "sbin", "lib", "lib64", "proc", "sys", "dev", "run", "snap"})
        places.tooBroad.push_back({PlaceBase::root, std::string(system)});
    places.usualUserFolders = {"Desktop", "Documents", "Music", "Pictures", "Videos", "Templates", "Public"};

    PlaceWords& words = places.words;
    words.computer = "computer";
    words.inspectComputer = "Inspect My Computer";
    words.standardStatus = "Inspecting standard Linux locations";
    words.fileManager = "the file manager";
    words.fileManagerTitle = "File Manager";
    words.fileManagerPossessive = "the file manager's";
    words.trash = "Trash";
    words.system = "the system";
    words.systemTitle = "The system";
    words.permissionHint = "Check that you may read it.";
    words.notFoundHint = "No such folder was found.";
    words.deepAreas = "your home folder, /opt, /usr/local, and other shared locations";
    words.developmentFound = "Cached downloads, build products, or compiler output of developer tools.";
    words.developmentIfRemoved =
        "The tool can usually download or regenerate this material, but future builds may take "
        "longer. Recent build data deserves an extra look.";
    words.developmentRebuilt = "Generally yes \u2014 the tool downloads or rebuilds it on demand.";

    // The deep inspection keeps its present areas and sources until Linux
    // ones are described.
    places.deep = macosPlaces().deep;
    return places;
}

}  // namespace dustwane
