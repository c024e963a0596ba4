#pragma once
// Where the inspections look and what the platform's things are called: one
// plain description per platform, chosen once at start and handed down by
// value to the scan, the cleanup, the stores and the screens. Nothing below
// the application tests the platform; it reads this.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dustwane {

class FileServices;

// The four kinds of standard candidate, in the order of the category tabs.
enum class RadazarCategory { xcode, caches, downloads, remnants };

// The folders a place's paths start from. All but `root` are resolved at the
// start of each scan, below the home folder's real path.
enum class PlaceBase { root, home, cacheFolder, configFolder, dataFolder, downloadFolder };

struct PlacePath {
    PlaceBase base = PlaceBase::home;
    // Below the base ("" for the base itself). In a named folder one
    // component may be "*": every folder found there, each its own candidate.
    std::string relative;
};

// Why a candidate is offered, as the screens word it: a text of the places
// tables (`subject`) in one of a few forms.
struct Explanation {
    enum class Form {
        asIs,            // `subject` is the whole sentence
        chosenFolder,    // an item of a folder the user chose; no subject
        olderCache,      // "Older {what the cache holds}. …"
        recentCache,     // "Recently modified {what the cache holds}. …"
        settledProduct,  // "{why the product can go} Nothing in it changed …"
        recentProduct,   // "{why the product can go} Something in it changed …"
    };
    Form form = Form::asIs;
    std::string subject{};

    bool operator==(const Explanation&) const = default;
};

inline constexpr Explanation::Form allExplanationForms[] = {
    Explanation::Form::asIs,        Explanation::Form::chosenFolder,   Explanation::Form::olderCache,
    Explanation::Form::recentCache, Explanation::Form::settledProduct, Explanation::Form::recentProduct};

// One standard location, inspected in the order of the description.
struct StandardLocation {
    enum class Selection {
        children,     // the direct children of `folder` that `accepts`
        namedFolder,  // `folder` itself is the one candidate; absent means nothing to say
    };

    RadazarCategory category = RadazarCategory::remnants;
    PlacePath folder;
    Selection selection = Selection::children;

    // Children only. Admitted names have one of these extensions ("zip",
    // "tar.gz"), letter case aside as `paths::hasExtension` decides; empty
    // admits every extension.
    std::vector<std::string> suffixes;
    // Children only. Admitted names, exact and case-sensitive; empty admits
    // every name.
    std::vector<std::string> names;
    // Children only. Names never offered here: those another location of the
    // description claims, and those that are not what the location holds.
    std::vector<std::string> claimedNames;

    // Named folders only: the name shown for the candidate. Empty means its
    // path below the base ("pip", ".cargo/registry/cache", "JetBrains/<the
    // folder the * matched>/index"); "*" means the matched folder's name alone.
    std::string label;

    // The judgement. Without a recent explanation every candidate is for
    // careful review with `explanation`. With one, a candidate modified since
    // the recency cutoff is for careful review with `recentExplanation`, an
    // older one rebuildable with `explanation`.
    Explanation explanation;
    std::optional<Explanation> recentExplanation;
    // Names that are rebuildable whatever their dates, with their own text.
    std::vector<std::string> sharedCachePrefixes;
    std::vector<std::string> sharedCacheSuffixes;
    Explanation sharedCacheExplanation;

    bool accepts(std::string_view name) const;
    bool isSharedCache(std::string_view name) const;
};

// One kind of rebuildable build product of the user's projects: a folder
// offered only where its project's marker is found.
struct BuildProductKind {
    // The folder's name; empty for a folder of any name that holds
    // `markersInside` (a CMake build tree, a Python virtual environment).
    // "parent/name" for a product in a hidden folder of its own
    // (".angular/cache"): the markers are beside the parent, which the
    // search enters for this product alone.
    std::string name;
    // Beside the folder, any one of these ("package.json"); "*" + a suffix
    // stands for any file ending so ("*.cabal").
    std::vector<std::string> markersBeside;
    // In the folder, all of these ("CMakeCache.txt", "CMakeFiles").
    std::vector<std::string> markersInside;
    // In the folder, none of these: where one is, the folder is a project
    // itself (an in-source CMake build, a virtual environment made in the
    // project's own folder), not its product.
    std::vector<std::string> refusedInside;
    // The line of reason shown with it: one sentence.
    std::string reason;
};

// Where the standard inspection looks for build products: below the home
// folder, in folders that are not hidden and belong to no other place, on
// the home's own file system, within a depth and an entry budget.
struct BuildProductSearch {
    std::vector<BuildProductKind> kinds;  // none: no search
    // Never entered, besides the other places' folders: the home Trash.
    std::vector<PlacePath> leftAloneFolders;
    // Folders entered at most this many levels below the home folder (its
    // own children are one level below it).
    int maximumDepth = 0;
    // Entries examined at most, the products' own contents not counted.
    std::int64_t entryBudget = 0;
};

// The words that name the platform's things in the texts. Whole phrases, so
// that each text still reads as one sentence.
struct PlaceWords {
    std::string computer;               // "the forgotten corners of your {computer}"
    std::string inspectComputer;        // the button that inspects the standard locations
    std::string standardStatus;         // the status line while they are inspected
    std::string fileManager;            // inside a sentence: "review in {fileManager}"
    std::string fileManagerTitle;       // on a button: "Show in {fileManagerTitle}"
    std::string fileManagerPossessive;  // "different from {…} disk usage figures"
    std::string trash;                  // "to the {trash}"
    std::string system;                 // "If {system} denied access"
    std::string systemTitle;            // "{systemTitle} reported: {error}"
    std::string permissionHint;         // after "Could not inspect {path}." when it cannot be read
    std::string notFoundHint;           // … and when it does not exist
    std::string deepAreas;              // "descend into accessible areas of {deepAreas}."
    // The deep report's leftovers: the group's title, the stored reason of
    // each lead, and the report's "Unmatched {remnantNames} are clues only".
    std::string remnantGroupTitle;
    std::string remnantReason;
    std::string remnantNames;
    // Extensions (lower case) whose leads are described as installers.
    std::vector<std::string> installerExtensions;
    // The notes of the Development Wing.
    std::string developmentFound;
    std::string developmentIfRemoved;
    std::string developmentRebuilt;
    // Whether choosing a folder grants access to it (the Mac's sandbox); where
    // it does not, the ledger tells how to check a folder's permissions.
    bool chooserGrantsAccess = false;
    // Whether counted texts take their English plural forms ("1 finding",
    // "2 findings", from an English catalogue of them); the Mac's keep their
    // texts as written ("1 findings", "item(s)").
    bool englishPluralForms = false;
};

// Where the names of installed Linux programs are found (none on the Mac).
struct InstalledNamePlaces {
    std::vector<PlacePath> desktopEntryFolders;  // "applications" folders of desktop entries
    std::vector<PlacePath> flatpakAppFolders;    // a folder per installed Flatpak app id
    std::vector<PlacePath> snapFolders;          // a folder per installed snap
    std::vector<PlacePath> packageStatusFiles;   // dpkg's record of installed packages
    std::vector<PlacePath> programFolders;       // the PATH
};

// Where the system keeps what its own tools can reclaim, which the deep
// report sizes and never touches: package managers' caches and runtimes,
// logs, crash data, old kernels, container storage, the Trash folders.
struct SystemPlaces {
    // Flatpak installations (each with app/, runtime/ and repo/config).
    PlacePath flatpakSystem;
    PlacePath flatpakUser;
    // The .snap file of every revision, and the folders whose <name>/current
    // link names the revision in use; each revision's copy of the user's data.
    PlacePath snapRevisions;
    std::vector<PlacePath> snapMounts;
    PlacePath snapUserData;
    // Downloaded packages: apt's archives, dnf's caches (dnf4, dnf5).
    PlacePath aptArchives;
    std::vector<PlacePath> dnfCaches;
    // The persistent journal and journald's settings: the main file (the
    // first that exists), then drop-in folders from lowest to highest rank.
    PlacePath journal;
    std::vector<PlacePath> journalSettings;
    std::vector<PlacePath> journalDropIns;
    // Logs (rotated copies directly in it and one level below), core dumps,
    // crash reports.
    PlacePath logs;
    PlacePath coreDumps;
    PlacePath crashReports;
    // Kernels: their files in the boot folder and their module folders, the
    // packages dpkg lists and which apt installed automatically.
    PlacePath boot;
    std::vector<PlacePath> kernelModules;
    PlacePath packageStatus;
    PlacePath aptExtendedStates;
    // Container storage, sized only.
    PlacePath dockerStorage;
    PlacePath podmanStorage;
    PlacePath podmanUserStorage;
    // The home Trash; each volume's Trash is found through the mount table.
    PlacePath homeTrash;

    // Every place above, for a caller that moves them (a test's fixture root).
    void forEachPlace(const std::function<void(PlacePath&)>& visit);
};

// Where the Deep Inspection looks.
struct DeepPlaces {
    std::vector<PlacePath> areas;            // walked in this order
    std::vector<std::string> excludedPaths;  // never entered
    // Lower case; a file of 1 MB or more with one of them is a lead.
    std::vector<std::string> leadExtensions;
    // What the walk leaves alone, each examined as one entry and not
    // entered: these folders (the home Trash), the Trash at the top of
    // every volume, and every mount point of a network or FUSE file system
    // or of a read-only image.
    std::vector<PlacePath> leftAloneFolders;
    bool leavesVolumeTrashes = false;
    bool leavesNetworkFuseAndImageMounts = false;
    std::vector<PlacePath> applicationFolders;  // where application bundles are found
    // Whose folders may be leftovers, in this order.
    std::vector<PlacePath> remnantFolders;
    InstalledNamePlaces installedNames;
    // Normalized folder names that are never reported: shared folders that
    // belong to no single application.
    std::vector<std::string> protectedNames;
    // Normalized folder-name beginnings that are never reported.
    std::vector<std::string> protectedPrefixes;
    // Folders whose files are never leads: what a package manager downloads
    // for itself (the system group reports it as one cache).
    std::vector<PlacePath> leadlessFolders;
    // The report's group of what the system keeps; absent where the profile
    // has none.
    std::optional<SystemPlaces> system;
};

// A base folder before a scan resolves it. A relative path lies below the
// home folder. An absolute one was named by the environment (`namedIn`) and
// is used only when its real path lies inside the home folder's, is not the
// home folder itself, and belongs to the user.
struct BaseFolder {
    std::string path;
    std::string namedIn;  // "XDG_CACHE_HOME"; empty for a path below the home
};

struct PlaceBases {
    BaseFolder cacheFolder;
    BaseFolder configFolder;
    BaseFolder dataFolder;
    BaseFolder downloadFolder;
    // The user's folders are named in the config folder's "user-dirs.dirs";
    // the download folder named there is checked as the environment's own.
    bool readsUserDirs = false;
};

// How a candidate's size and the totals are counted: the space the regular
// files below it occupy (each link counted), or disk usage as `du` counts it
// (every entry's allocated blocks, the folders' own included, each file once
// however many links it has).
enum class SizeRule { regularFiles, diskUsage };

struct Places {
    PlaceBases bases;
    SizeRule sizes = SizeRule::regularFiles;
    std::vector<StandardLocation> standardLocations;
    // Searched after the standard locations, for the Development Wing.
    BuildProductSearch buildProducts;
    // Chosen folders that are refused as too broad, besides the user folders.
    std::vector<PlacePath> tooBroad;
    // Each user folder named in "user-dirs.dirs" except the download folder,
    // and its usual English name below the home folder, is too broad as well.
    std::vector<std::string> usualUserFolders;
    PlaceWords words;
    DeepPlaces deep;
};

// The environment a profile honours; read once at start.
struct PlaceEnvironment {
    std::string xdgCacheHome;
    std::string xdgConfigHome;
    std::string xdgDataHome;
    std::string xdgDataDirs;  // ':'-separated; empty means the usual ones
    std::string path;         // the PATH

    static PlaceEnvironment current();
};

// The freedesktop.org places and words.
Places linuxPlaces(const PlaceEnvironment& environment);
// The places and words of the Mac: its Library folders, Xcode, Finder.
Places macosPlaces();
// "linux" or "macos"; anything else yields nothing.
bool placesNamed(std::string_view profile, const PlaceEnvironment& environment, Places& places);
// The profile of the platform this was built for.
std::string_view nativePlacesProfile();

// A folder the environment named that is not inspected, and why.
struct RefusedFolder {
    enum class Reason {
        outsideHome,  // its real path lies outside the home folder's
        homeItself,   // it is the home folder itself
        notYours,     // it belongs to another user
    };
    PlaceBase base = PlaceBase::cacheFolder;
    std::string namedIn;  // "XDG_CACHE_HOME", "user-dirs.dirs"
    std::string path;     // its real path as far as it exists
    Reason reason = Reason::outsideHome;
};

// The base folders of one scan. The home folder is taken by its real path,
// so a home reached through a link (/home -> /var/home) is inspected below
// that link; paths spelled below the home folder as given are moved there.
struct PlaceFolders {
    std::string home;         // real path (as given when that is the same folder)
    std::string spelledHome;  // as the platform gives it, standardized
    std::string realHome;     // the home's real path, standardized
    // Empty when refused: nothing below a refused folder is read.
    std::string cacheFolder;
    std::string configFolder;
    std::string dataFolder;
    std::string downloadFolder;
    std::vector<std::string> userFolders;  // too broad to choose (not the download folder)
    // In the order cache, config, data, download.
    std::vector<RefusedFolder> refused;
    // The accepted bases that the environment named.
    std::vector<PlaceBase> namedByEnvironment;

    // The absolute path of a place, none below a refused folder; a "*"
    // component stays as it is.
    std::optional<std::string> path(const PlacePath& place) const;
    // As `path`; below a folder the environment named, a place further down
    // must pass the same test as that folder (a link in it may lead anywhere).
    std::optional<std::string> confinedPath(const PlacePath& place, const FileServices& files) const;
    // The path of each place that has one, in order (none below a refused folder).
    std::vector<std::string> paths(const std::vector<PlacePath>& places) const;
    // `path` below the spelled home folder moved below the real one; any
    // other path standardized and otherwise unchanged.
    std::string belowRealHome(const std::string& path) const;
    // The standardized folders a chosen-folder scan refuses.
    std::vector<std::string> tooBroad(const Places& places) const;
};

// Asks the file services for the home folder and its real path, reads
// "user-dirs.dirs" when the profile says so, and checks every folder the
// environment names. Paths are spelled below the home's real path.
PlaceFolders resolvePlaceFolders(const Places& places, const FileServices& files);
// The same with paths spelled below `home` as given (the deep walk spells
// its paths so); the checks still use its real path.
PlaceFolders resolvePlaceFolders(const Places& places, const std::string& home, const FileServices& files);

}  // namespace dustwane
