#pragma once
// What the walk reports while it runs, on its own so that the walk need not
// know the whole inspection.
#include <cstdint>
#include <string>

namespace dustwane {

struct DeepProgress {
    std::int64_t examined = 0;
    std::int64_t skipped = 0;
    std::string area;
};

}  // namespace dustwane
