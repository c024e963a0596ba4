#pragma once
#include <optional>
#include <string>

namespace dustwane {

// Lets the user pick one folder (files cannot be chosen), starting in
// `startFolder` or, when that is gone, in the nearest folder above it that
// exists. Blocks until the user answers; nothing when cancelled.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;
    virtual std::optional<std::string> chooseFolder(const std::string& acceptLabel, const std::string& startFolder) = 0;
    // Lets the user name a file to write, offering `suggestedName` in
    // `startFolder`; the path chosen, or nothing when cancelled (or when
    // the chooser cannot ask).
    virtual std::optional<std::string> chooseFileToSave(const std::string& /*acceptLabel*/,
                                                        const std::string& /*startFolder*/,
                                                        const std::string& /*suggestedName*/) {
        return std::nullopt;
    }
};

}  // namespace dustwane
