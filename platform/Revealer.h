#pragma once
#include <functional>
#include <string>

namespace dustwane {

// Shows one item selected in the desktop's file manager. Never blocks; tells
// afterwards whether the desktop took the request, so that a failure can be
// said on the screen.
class Revealer {
public:
    // Called once, on the thread that asked (possibly before reveal returns).
    using Done = std::function<void(bool shown)>;

    virtual ~Revealer() = default;
    virtual void reveal(const std::string& path, Done done) = 0;
};

}  // namespace dustwane
