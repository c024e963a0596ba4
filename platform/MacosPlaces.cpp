// The Mac's places: Xcode's DerivedData, the Library's Caches and Application
// Support, Downloads, and the words Mac, macOS and Finder.
#include "PlaceRules.h"

namespace dustwane {

// Builds the macOS rule set: the base folders, the standard locations, the folders too broad to
// act on, the display words and the deep-scan settings.
Places macosPlaces() {
    Places places;
    // Each base is set from a path such as "Library/Caches". The standard locations below refer to
    // a base by PlaceBase with an empty subpath, which names the base folder itself.
    places.bases.cacheFolder = {"Library/Caches", {}};
    places.bases.configFolder = {"Library/Preferences", {}};
    places.bases.dataFolder = {"Library/Application Support", {}};
    places.bases.downloadFolder = {"Downloads", {}};

    // DerivedData is built by hand rather than through the shared helpers. It gets its own Xcode
    // category and separate texts for recently modified and for older data.
    StandardLocation derivedData;
    derivedData.category = RadazarCategory::xcode;
    derivedData.folder = {PlaceBase::home, "Library/Developer/Xcode/DerivedData"};
    derivedData.recentExplanation =
        "Recently modified Xcode build data. This is generally rebuildable, but may belong to an "
        "active project. Review before moving it.";
    derivedData.explanation =
        "Older Xcode-generated build and index data. Project source is stored elsewhere; rebuilds "
        "may take longer.";
    // Entries named with the "SDK" prefix or the ".noindex" suffix are the ones the shared-cache
    // text describes.
    derivedData.sharedCachePrefixes = {"SDK"};
    derivedData.sharedCacheSuffixes = {".noindex"};
    derivedData.sharedCacheExplanation =
        "Shared Xcode-generated cache. Xcode may rebuild it; the next build can take longer.";

    places.standardLocations = {derivedData, applicationCaches({PlaceBase::cacheFolder, ""}),
                                installersAndArchives({PlaceBase::downloadFolder, ""}),
                                historicalProjects({PlaceBase::dataFolder, ""})};

    // Both the root and the home folder are listed, along with top-level user folders and system
    // folders.
    places.tooBroad = {{PlaceBase::root, ""},
                       {PlaceBase::home, ""},
                       {PlaceBase::home, "Library"},
                       {PlaceBase::home, "Documents"},
                       {PlaceBase::home, "Desktop"},
                       {PlaceBase::home, "Pictures"},
                       {PlaceBase::home, "Movies"},
                       {PlaceBase::home, "Music"},
                       {PlaceBase::root, "System"},
                       {PlaceBase::root, "Library"},
                       {PlaceBase::root, "Applications"}};

    PlaceWords& words = places.words;
    words.computer = "Mac";
    words.inspectComputer = "Inspect My Mac";
    words.standardStatus = "Inspecting standard Mac locations";
    words.fileManager = "Finder";
    words.fileManagerTitle = "Finder";
    words.fileManagerPossessive = "Finder's";
    words.trash = "macOS Trash";
    words.system = "macOS";
    words.chooserGrantsAccess = true;
    words.systemTitle = "macOS";
    words.permissionHint = "macOS may require permission.";
    // The not-found hint is the same sentence as the permission hint.
    words.notFoundHint = words.permissionHint;
    words.deepAreas = "your home folder, Applications, Library, Shared, and developer locations";
    words.developmentFound = "Generated Xcode build products, indexes, or compiler support data.";
    words.developmentIfRemoved =
        "Xcode can usually regenerate this material, but future builds may take longer. Recent "
        "build data deserves an extra look.";
    words.developmentRebuilt = "Generally yes \u2014 Xcode rebuilds generated data.";
    words.remnantGroupTitle = "Application support \u00B7 Unmatched names";
    words.remnantReason = remnantReason("app bundles in /Applications or ~/Applications");
    words.remnantNames = "application-support names";
    words.installerExtensions = deepInstallerExtensions();

    // Deep areas are base-relative pairs, while excludedPaths are absolute path strings.
    places.deep.areas = {{PlaceBase::home, ""},          {PlaceBase::root, "Applications"},
                         {PlaceBase::root, "Library"},   {PlaceBase::root, "Users/Shared"},
                         {PlaceBase::root, "usr/local"}, {PlaceBase::root, "opt"}};
    places.deep.excludedPaths = {"/System",          "/dev",       "/proc", "/private/var/vm", "/private/var/db",
                                 "/.Spotlight-V100", "/.fseventsd"};
    places.deep.leadExtensions = deepLeadExtensions();
    // Both Applications folders are listed, matching the places that the remnant reason text
    // names.
    places.deep.applicationFolders = {{PlaceBase::root, "Applications"}, {PlaceBase::home, "Applications"}};
    // Only the home Library/Application Support folder is searched for remnant names.
    places.deep.remnantFolders = {{PlaceBase::home, "Library/Application Support"}};
    places.deep.protectedNames = protectedRemnantNames();
    places.deep.protectedPrefixes = protectedRemnantPrefixes();
    return places;
}

}  // namespace dustwane
