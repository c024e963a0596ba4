#pragma once
#include <string>

namespace dustwane {

// Shows one item selected in the desktop's file manager. Fire-and-forget:
// never blocks, never reports.
class Revealer {
public:
    virtual ~Revealer() = default;
    virtual void reveal(const std::string& path) = 0;
};

}  // namespace dustwane
