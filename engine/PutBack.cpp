#include "PutBack.h"

namespace dustwane {

PutBackStatus putBackStatusFor(const PutBackOutcome& outcome) {
    using Kind = PutBackOutcome::Kind;
    using State = PutBackStatus::State;
    switch (outcome.kind) {
        case Kind::putBack:
            return {State::putBack, "Put back where it was."};
        case Kind::placeTaken:
            return {State::refused, "Something else now stands where it was, so it stays in the Trash."};
        case Kind::originMissing:
            return {State::refused,
                    "The folder it came from is gone or is now a symbolic link, so it stays in the Trash."};
        case Kind::changed:
            return {State::refused,
                    "It or its record in the Trash changed since it was moved, so I left everything as it is."};
        case Kind::failed:
            break;
    }
    return {State::refused, "It could not be put back (" + outcome.description + "); it stays in the Trash."};
}

}  // namespace dustwane
