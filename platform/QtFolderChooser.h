#pragma once
#include "FolderChooser.h"

namespace dustwane {

// Qt's file dialog: for a folder to inspect (folders only, one selection) or
// a file to save a report to, with the given accept label. Runs modally on
// the main thread.
class QtFolderChooser final : public FolderChooser {
public:
    std::optional<std::string> chooseFolder(const std::string& acceptLabel, const std::string& startFolder) override;
    std::optional<std::string> chooseFileToSave(const std::string& acceptLabel, const std::string& startFolder,
                                                const std::string& suggestedName) override;
};

}  // namespace dustwane
