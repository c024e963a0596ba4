#pragma once
// "Put Back" in the ledger: what became of it for each moved item, and the
// sentence its row shows.
#include <string>
#include <vector>

#include "Trash.h"

namespace dustwane {

struct PutBackStatus {
    enum class State {
        inTrash,  // moved by the cleanup; not put back (yet)
        putBack,  // back where it was
        refused   // left in the Trash; `line` says why
    };
    State state = State::inTrash;
    std::string line;  // empty while in the Trash

    bool operator==(const PutBackStatus&) const = default;
};

using PutBackStatusList = std::vector<PutBackStatus>;

PutBackStatus putBackStatusFor(const PutBackOutcome& outcome);

}  // namespace dustwane
