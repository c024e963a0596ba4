#include "Places.h"

#include <algorithm>
#include <cstdlib>

#include "FileServices.h"
#include "Paths.h"
#include "UserDirs.h"

namespace dustwane {
namespace {

bool contains(const std::vector<std::string>& list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The real path of `path` as far as it exists: every link resolved up to the
// nearest existing folder, the rest appended as written. None when something
// there cannot be resolved (a dangling link, a loop: it may lead anywhere
// later), or when the rest climbs with "..", which only the missing folder
// could answer.
std::optional<std::string> realPathSoFar(const std::string& path, const FileServices& files) {
    std::string existing = path;
    std::string rest;
    while (true) {
        if (const std::optional<std::string> real = files.realPath(existing))
            return paths::standardize(rest.empty() ? *real : paths::append(*real, rest));
        if (files.statusNoFollow(existing)) return std::nullopt;
        while (existing.size() > 1 && existing.back() == '/') existing.pop_back();
        const std::size_t slash = existing.rfind('/');
        if (existing == "/" || slash == std::string::npos) return std::nullopt;
        const std::string name = existing.substr(slash + 1);
        if (name == "..") return std::nullopt;
        if (name != ".") rest = rest.empty() ? name : name + "/" + rest;
        existing.resize(slash == 0 ? 1 : slash);
    }
}

// Why a folder the environment named is not used, or none when it is: its
// real path (`real`, as far as it exists) must lie inside the home folder's,
// not be the home itself, and belong to the user. A home that is the root
// holds nothing the environment names.
std::optional<RefusedFolder::Reason> refusalOf(const std::string& named, const std::string& realHome,
                                               const FileServices& files, std::string& real) {
    using Reason = RefusedFolder::Reason;
    const std::optional<std::string> resolved = realPathSoFar(named, files);
    real = resolved.value_or(paths::standardize(named));
    if (!resolved || realHome == "/" || !paths::isAtOrUnder(*resolved, realHome)) return Reason::outsideHome;
    if (*resolved == realHome) return Reason::homeItself;
    const std::optional<FileStatus> status = files.statusNoFollow(*resolved);
    if (status && status->owner != files.userId()) return Reason::notYours;
    return std::nullopt;
}

}  // namespace

bool StandardLocation::accepts(std::string_view name) const {
    if (contains(claimedNames, name)) return false;
    if (!names.empty() && !contains(names, name)) return false;
    if (suffixes.empty()) return true;
    return std::any_of(suffixes.begin(), suffixes.end(),
                       [name](const std::string& suffix) { return paths::hasExtension(name, suffix); });
}

bool StandardLocation::isSharedCache(std::string_view name) const {
    return std::any_of(sharedCachePrefixes.begin(), sharedCachePrefixes.end(),
                       [name](const std::string& prefix) { return name.starts_with(prefix); }) ||
           std::any_of(sharedCacheSuffixes.begin(), sharedCacheSuffixes.end(),
                       [name](const std::string& suffix) { return name.ends_with(suffix); });
}

PlaceEnvironment PlaceEnvironment::current() {
    return PlaceEnvironment{environmentValue("XDG_CACHE_HOME"), environmentValue("XDG_CONFIG_HOME"),
                            environmentValue("XDG_DATA_HOME"), environmentValue("XDG_DATA_DIRS"),
                            environmentValue("PATH")};
}

bool placesNamed(std::string_view profile, const PlaceEnvironment& environment, Places& places) {
    if (profile == "linux") {
        places = linuxPlaces(environment);
        return true;
    }
    if (profile == "macos") {
        places = macosPlaces();
        return true;
    }
    return false;
}

std::string_view nativePlacesProfile() {
#ifdef __APPLE__
    return "macos";
#else
    return "linux";
#endif
}

std::optional<std::string> PlaceFolders::path(const PlacePath& place) const {
    std::string_view base;
    switch (place.base) {
        case PlaceBase::root:
            base = "/";
            break;
        case PlaceBase::home:
            base = home;
            break;
        case PlaceBase::cacheFolder:
            base = cacheFolder;
            break;
        case PlaceBase::configFolder:
            base = configFolder;
            break;
        case PlaceBase::dataFolder:
            base = dataFolder;
            break;
        case PlaceBase::downloadFolder:
            base = downloadFolder;
            break;
    }
    if (base.empty()) return std::nullopt;
    if (place.relative.empty()) return std::string(base);
    return paths::append(base, place.relative);
}

std::optional<std::string> PlaceFolders::confinedPath(const PlacePath& place, const FileServices& files) const {
    std::optional<std::string> found = path(place);
    if (!found || place.relative.empty()) return found;
    if (std::find(namedByEnvironment.begin(), namedByEnvironment.end(), place.base) == namedByEnvironment.end())
        return found;
    std::string real;
    if (refusalOf(*found, realHome, files, real)) return std::nullopt;
    return found;
}

std::string PlaceFolders::belowRealHome(const std::string& path) const {
    return paths::rebased(path, spelledHome, paths::standardize(home));
}

std::vector<std::string> PlaceFolders::tooBroad(const Places& places) const {
    std::vector<std::string> folders;
    for (const PlacePath& place : places.tooBroad)
        if (const std::optional<std::string> found = path(place)) folders.push_back(paths::standardize(*found));
    for (const std::string& folder : userFolders) folders.push_back(paths::standardize(folder));
    return folders;
}

namespace {

// `realHome` is the home's real path; paths are spelled below `home`.
PlaceFolders resolve(const Places& places, const std::string& spelledHome, const std::string& home,
                     const std::string& realHome, const FileServices& files) {
    PlaceFolders folders;
    folders.spelledHome = paths::standardize(spelledHome);
    folders.realHome = paths::standardize(realHome);
    folders.home = home;
    const std::string spelling = paths::standardize(home);
    // A named folder is either refused, with the reason, or used by its real
    // path, spelled below the home as the other paths are.
    const auto settle = [&](PlaceBase which, const std::string& namedIn, std::optional<RefusedFolder::Reason> reason,
                            const std::string& real, std::string& folder) {
        if (reason) {
            folder.clear();
            folders.refused.push_back(RefusedFolder{which, namedIn, real, *reason});
            return;
        }
        folder = paths::rebased(real, folders.realHome, spelling);
        folders.namedByEnvironment.push_back(which);
    };
    const auto base = [&](PlaceBase which, const BaseFolder& named, std::string& folder) {
        if (named.namedIn.empty()) {
            folder = paths::append(folders.home, named.path);
            return;
        }
        std::string real;
        const auto reason = refusalOf(named.path, folders.realHome, files, real);
        settle(which, named.namedIn, reason, real, folder);
    };
    base(PlaceBase::cacheFolder, places.bases.cacheFolder, folders.cacheFolder);
    base(PlaceBase::configFolder, places.bases.configFolder, folders.configFolder);
    base(PlaceBase::dataFolder, places.bases.dataFolder, folders.dataFolder);
    base(PlaceBase::downloadFolder, places.bases.downloadFolder, folders.downloadFolder);
    // A refused config folder is not read, user-dirs.dirs included.
    if (places.bases.readsUserDirs && !folders.configFolder.empty()) {
        const auto named = readUserDirs(paths::append(folders.configFolder, userDirsFile), folders.home);
        for (const auto& [name, folder] : named) {
            if (name != "DOWNLOAD") {
                folders.userFolders.push_back(folders.belowRealHome(folder));
                continue;
            }
            // xdg-user-dirs marks a folder it should not make by the home
            // itself: no download folder is named, and the usual one stays.
            std::string real;
            const auto reason = refusalOf(folder, folders.realHome, files, real);
            if (reason == RefusedFolder::Reason::homeItself) continue;
            settle(PlaceBase::downloadFolder, std::string(userDirsFile), reason, real, folders.downloadFolder);
        }
    }
    for (const std::string& usual : places.usualUserFolders)
        folders.userFolders.push_back(paths::append(folders.home, usual));
    return folders;
}

}  // namespace

PlaceFolders resolvePlaceFolders(const Places& places, const FileServices& files) {
    const std::string spelled = files.homeFolder();
    const std::string real = paths::standardize(files.realPath(spelled).value_or(spelled));
    // A home reached without a link keeps its spelling, and so do the paths
    // of the candidates below it.
    return resolve(places, spelled, real == paths::standardize(spelled) ? spelled : real, real, files);
}

PlaceFolders resolvePlaceFolders(const Places& places, const std::string& home, const FileServices& files) {
    return resolve(places, home, home, files.realPath(home).value_or(home), files);
}

}  // namespace dustwane
