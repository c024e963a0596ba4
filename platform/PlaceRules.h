#pragma once
// The standard rules both profiles share, each for a folder of its own.
#include <string>
#include <string_view>
#include <vector>

#include "Places.h"

namespace dustwane {

// Every child is an application cache, for careful review.
StandardLocation applicationCaches(PlacePath folder);

// Children named like installers and archives ("dmg" … "iso", plus `more`).
StandardLocation installersAndArchives(PlacePath folder, const std::vector<std::string>& more = {});

// Children with the historical project folder names.
StandardLocation historicalProjects(PlacePath folder);

// The deep inspection's rules both profiles start from.
// Lead extensions: installers, archives, temporary files, logs, backups.
std::vector<std::string> deepLeadExtensions();
// Installer extensions among them.
std::vector<std::string> deepInstallerExtensions();
// Normalized names of folders of system services and large vendors that are
// never reported as leftovers.
std::vector<std::string> protectedRemnantNames();
// Normalized folder-name beginnings that are never reported: the system's
// own identifiers and shared app-group containers.
std::vector<std::string> protectedRemnantPrefixes();
// The stored reason of a leftover lead; `sources` finishes "No name match
// was found among …".
std::string remnantReason(std::string_view sources);

}  // namespace dustwane
