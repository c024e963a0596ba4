#pragma once
#include <optional>
#include <string>

namespace dustwane {

// Lets the user pick one folder (files cannot be chosen). Blocks until the
// user answers; nothing when cancelled.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    virtual std::optional<std::string> chooseFolder(const std::string& acceptLabel) = 0;
};

}  // namespace dustwane
