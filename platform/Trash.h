#pragma once
// Moving one item to the Trash: the only write the application performs.
#include <set>
#include <string>

#include "FileServices.h"

namespace dustwane {

struct TrashRequest {
    std::string path;                       // the item as listed (absolute)
    FileStatus expected;                    // identity proven at inspection
    std::set<std::string> allowedParents;   // standardized folder paths
};

struct TrashOutcome {
    enum class Kind { moved, changed, failed };
    Kind kind = Kind::failed;
    // For `failed`: a description in the system's words ("Permission denied",
    // or a sentence saying nothing was changed).
    std::string description;
};

class Trash {
public:
    virtual ~Trash() = default;
    // Moves the item only while it is still the inspected one, directly in an
    // allowed parent, reached without symbolic links. Never deletes.
    virtual TrashOutcome moveToTrash(const TrashRequest& request) = 0;
};

}  // namespace dustwane
