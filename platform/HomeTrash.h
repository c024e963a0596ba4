#pragma once
// Where the home Trash lives: one answer for the window's moves, taken from
// the same checked folders the inspections use.
#include <string>

#include "Places.h"

namespace dustwane {

class FileServices;

// "Trash" in the data folder as the freedesktop.org places resolve it: in
// XDG_DATA_HOME only when that folder passes their checks (inside the
// home's real path, the user's own), otherwise in ~/.local/share, spelled
// below the home's real path so a home reached through a link keeps its
// Trash where the inspections find its items too.
std::string homeTrashFolder(const PlaceEnvironment& environment, const FileServices& files);

}  // namespace dustwane
