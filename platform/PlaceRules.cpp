#include "PlaceRules.h"

namespace dustwane {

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
    location.suffixes = {"dmg", "pkg", "zip", "xip", "iso"};
    location.suffixes.insert(location.suffixes.end(), more.begin(), more.end());
    location.explanation =
        "Downloaded installer or archive. Confirm it is no longer needed and is not the only copy.";
    return location;
}

StandardLocation historicalProjects(PlacePath folder) {
    StandardLocation location;
    location.category = RadazarCategory::remnants;
    location.folder = std::move(folder);
    location.names = {"Quoin", "Quoin-Studio", "VORLANDE-Pre-Restore-Safety", "VORLANDE-Development",
                      "TheLarder"};
    location.explanation =
        "Historical project data. May contain original documents, databases, or recovery files. "
        "Inspect before approving.";
    return location;
}

}  // namespace dustwane
