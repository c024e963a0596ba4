#pragma once
// The Linux profile's system places moved below a fixture root, so that a
// test (or a screenshot) reads a fixture system and never this computer's.
#include <string>

#include "Places.h"

namespace fixture {

// A place at the root of the system, moved below `root` (an absolute
// folder); any other place is left as it is.
inline void moveBelow(dustwane::PlacePath& place, const std::string& root) {
    if (place.base == dustwane::PlaceBase::root) place.relative = root.substr(1) + "/" + place.relative;
}

// The profile's places of what the system keeps, below `root`.
inline dustwane::SystemPlaces systemPlacesBelow(const std::string& root) {
    dustwane::SystemPlaces places = *dustwane::linuxPlaces({}).deep.system;
    places.forEachPlace([&root](dustwane::PlacePath& place) { moveBelow(place, root); });
    return places;
}

}  // namespace fixture
