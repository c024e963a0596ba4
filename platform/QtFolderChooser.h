#pragma once
#include "FolderChooser.h"

namespace dustwane {

// Qt's folder dialog: folders only, one selection, the given accept label.
// Runs modally on the main thread.
class QtFolderChooser final : public FolderChooser {
public:
    std::optional<std::string> chooseFolder(const std::string& acceptLabel, const std::string& startFolder) override;
};

}  // namespace dustwane
