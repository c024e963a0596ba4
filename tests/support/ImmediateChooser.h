#pragma once
// A folder chooser that answers at once, remembering what it was asked.
#include <optional>
#include <string>
#include <vector>

#include "FolderChooser.h"

namespace fixture {

class ImmediateChooser final : public dustwane::FolderChooser {
public:
    std::optional<std::string> answer;
    // One per question, in order.
    std::vector<std::string> labels;
    std::vector<std::string> startFolders;

    std::optional<std::string> chooseFolder(const std::string& acceptLabel, const std::string& startFolder) override {
        labels.push_back(acceptLabel);
        startFolders.push_back(startFolder);
        return answer;
    }
    // A file to save to: `saveAnswer`, and the name that was offered.
    std::optional<std::string> saveAnswer;
    std::string suggestedName;
    std::optional<std::string> chooseFileToSave(const std::string& acceptLabel, const std::string& startFolder,
                                                const std::string& suggested) override {
        labels.push_back(acceptLabel);
        startFolders.push_back(startFolder);
        suggestedName = suggested;
        return saveAnswer;
    }
    int asked() const { return static_cast<int>(labels.size()); }
};

}  // namespace fixture
