#pragma once
// Reveal in the file manager, recorded instead of sent to the desktop.
#include <string>
#include <vector>

#include "Revealer.h"

namespace fixture {

// Records what it is asked to show; `fails` makes the desktop refuse.
class RecordingRevealer final : public dustwane::Revealer {
public:
    std::vector<std::string> revealed;
    bool fails = false;
    void reveal(const std::string& path, Done done) override {
        revealed.push_back(path);
        if (done) done(!fails);
    }
};

}  // namespace fixture
