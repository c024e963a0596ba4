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

}  // namespace

bool StandardLocation::accepts(std::string_view name) const {
    if (contains(claimedNames, name)) return false;
    if (!names.empty() && !contains(names, name)) return false;
    if (suffixes.empty()) return true;
    return paths::hasAnyExtension(name, suffixes);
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

std::string PlaceFolders::path(const PlacePath& place) const {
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
    if (place.relative.empty()) return std::string(base);
    return paths::append(base, place.relative);
}

std::string PlaceFolders::belowRealHome(const std::string& path) const {
    return paths::rebased(path, spelledHome, paths::standardize(home));
}

std::vector<std::string> PlaceFolders::tooBroad(const Places& places) const {
    std::vector<std::string> folders;
    for (const PlacePath& place : places.tooBroad) folders.push_back(paths::standardize(path(place)));
    for (const std::string& folder : userFolders) folders.push_back(paths::standardize(folder));
    return folders;
}

PlaceFolders resolvePlaceFolders(const Places& places, const std::string& spelledHome, const std::string& realHome) {
    PlaceFolders folders;
    folders.spelledHome = paths::standardize(spelledHome);
    // A home reached without a link keeps its spelling, and so do the paths
    // of the candidates below it.
    const std::string real = paths::standardize(realHome);
    folders.home = real == folders.spelledHome ? spelledHome : real;
    const auto base = [&folders](const std::string& where) {
        if (!where.empty() && where.front() == '/') return folders.belowRealHome(where);
        return paths::append(folders.home, where);
    };
    folders.cacheFolder = base(places.bases.cacheFolder);
    folders.configFolder = base(places.bases.configFolder);
    folders.dataFolder = base(places.bases.dataFolder);
    folders.downloadFolder = base(places.bases.downloadFolder);
    if (places.bases.readsUserDirs) {
        const auto named = readUserDirs(paths::append(folders.configFolder, "user-dirs.dirs"), folders.home);
        for (const auto& [name, folder] : named) {
            if (name == "DOWNLOAD") {
                folders.downloadFolder = folders.belowRealHome(folder);
            } else {
                folders.userFolders.push_back(folders.belowRealHome(folder));
            }
        }
    }
    for (const std::string& usual : places.usualUserFolders)
        folders.userFolders.push_back(paths::append(folders.home, usual));
    return folders;
}

PlaceFolders resolvePlaceFolders(const Places& places, const FileServices& files) {
    const std::string spelled = files.homeFolder();
    return resolvePlaceFolders(places, spelled, files.realPath(spelled).value_or(spelled));
}

}  // namespace dustwane
