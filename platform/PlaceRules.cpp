/*
 * Builds the standard-location rules and name lists that both profiles share, each function
 * returning a fresh value that a profile may extend or adjust. Each location names its category,
 * its folder and a filter of suffixes or exact names that `StandardLocation::accepts` applies to
 * the folder's children.
 */
#include "PlaceRules.h"

namespace dustwane {

// With neither suffixes nor names set, every child not in `claimedNames` is accepted. Without a
// recent explanation, each one goes to careful review.
StandardLocation applicationCaches(PlacePath folder) {
    StandardLocation location;
    location.category = RadazarCategory::caches;
    location.folder = std::move(folder);
    location.explanation =
        "Application cache. Some caches contain offline resources or session state. Review before "
        "removal.";
    return location;
}

StandardLocation installersAndArchives(PlacePath folder, const std::vector<std::string>& more) {
    StandardLocation location;
    location.category = RadazarCategory::downloads;
    location.folder = std::move(folder);
    // The five defaults come first and `more` follows; a repeated extension is harmless, since
    // `accepts` stops at the first match.
    location.suffixes = {"dmg", "pkg", "zip", "xip", "iso"};
    location.suffixes.insert(location.suffixes.end(), more.begin(), more.end());
    location.explanation = "Downloaded installer or archive. Confirm it is no longer needed and is not the only copy.";
    return location;
}

StandardLocation historicalProjects(PlacePath folder) {
    StandardLocation location;
    location.category = RadazarCategory::remnants;
    location.folder = std::move(folder);
    // Matched exactly and case-sensitively, so "quoin" is not accepted.
    location.names = {"Quoin", "Quoin-Studio", "VORLANDE-Pre-Restore-Safety", "VORLANDE-Development", "TheLarder"};
    location.explanation =
        "Historical project data. May contain original documents, databases, or recovery files. "
        "Inspect before approving.";
    return location;
}

std::vector<std::string> deepLeadExtensions() {
    return {"dmg", "pkg", "xip", "iso", "zip", "tmp", "bak", "old", "log"};
}

// A subset of the lead extensions: "zip" and "iso" leads are not called installers.
std::vector<std::string> deepInstallerExtensions() { return {"dmg", "pkg", "xip"}; }

std::vector<std::string> protectedRemnantNames() {
    return {"apple",        "comapple",     "google",   "mozilla",       "microsoft",
            "adobe",        "icloud",       "cloudkit", "crashreporter", "addressbook",
            "syncservices", "knowledge",    "mobile",   "coreservices",  "dock",
            "loginitems",   "fileprovider", "appstore", "shortcuts",     "notificationcenter",
            "tcc"};
}

std::vector<std::string> protectedRemnantPrefixes() { return {"comapple", "group"}; }

// For example, "installed packages" yields "No name match was found among installed packages."
// followed by the caveat.
std::string remnantReason(std::string_view sources) {
    return "No name match was found among " + std::string(sources) +
           ". This is only a clue: the app may be installed elsewhere, renamed, part of another product, or "
           "already removed. Folder contents were not assessed for safe deletion.";
}

}  // namespace dustwane
