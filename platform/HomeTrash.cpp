#include "HomeTrash.h"

#include "Paths.h"

namespace dustwane {

std::string homeTrashFolder(const PlaceEnvironment& environment, const FileServices& files) {
    const PlaceFolders folders = resolvePlaceFolders(linuxPlaces(environment), files);
    // A refused XDG_DATA_HOME (elsewhere, someone else's) is left empty by
    // the places: approved items never go there.
    const std::string data =
        folders.dataFolder.empty() ? paths::append(folders.home, ".local/share") : folders.dataFolder;
    return paths::append(data, "Trash");
}

}  // namespace dustwane
