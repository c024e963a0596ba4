#pragma once
// "Put Back" in the ledger: what became of it for each moved item, and why.
#include <optional>
#include <vector>

#include "BackgroundWork.h"
#include "Trash.h"

namespace dustwane {

struct PutBackStatus {
    enum class State {
        inTrash,  // moved by the cleanup; not put back (yet)
        putBack,  // back where it was
        refused   // left in the Trash; `outcome` says why
    };
    State state = State::inTrash;
    PutBackOutcome outcome;  // of the last attempt; none while in the Trash
    // The attempt's own work failed before the Trash could answer.
    std::optional<background::JobFailure> jobFailure;

    bool operator==(const PutBackStatus&) const = default;
};

using PutBackStatusList = std::vector<PutBackStatus>;

PutBackStatus putBackStatusFor(const PutBackOutcome& outcome);

}  // namespace dustwane
