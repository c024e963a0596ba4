/*
 * Turns the Trash's answer to a put-back attempt into a ledger status that keeps the outcome.
 */
#include "PutBack.h"

namespace dustwane {

PutBackStatus putBackStatusFor(const PutBackOutcome& outcome) {
    PutBackStatus status;
    status.state =
        outcome.kind == PutBackOutcome::Kind::putBack ? PutBackStatus::State::putBack : PutBackStatus::State::refused;
    status.outcome = outcome;
    return status;
}

}  // namespace dustwane
