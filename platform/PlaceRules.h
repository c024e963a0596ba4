#pragma once
// The standard rules both profiles share, each for a folder of its own.
#include <string>
#include <vector>

#include "Places.h"

namespace dustwane {

// Every child is an application cache, for careful review.
StandardLocation applicationCaches(PlacePath folder);

// Children named like installers and archives ("dmg" … "iso", plus `more`).
StandardLocation installersAndArchives(PlacePath folder, const std::vector<std::string>& more = {});

// Children with the historical project folder names.
StandardLocation historicalProjects(PlacePath folder);

}  // namespace dustwane
