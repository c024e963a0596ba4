#include "PutBack.h"

namespace dustwane {

// Every sentence of Put Back is made here, from the outcome's kind and data.
PutBackStatus putBackStatusFor(const PutBackOutcome& outcome) {
    using Kind = PutBackOutcome::Kind;
    using State = PutBackStatus::State;
    auto refused = [](std::string line) { return PutBackStatus{State::refused, std::move(line)}; };
    auto aboutFolder = [&](const char* before, const char* after) { return refused(before + outcome.folder + after); };
    switch (outcome.kind) {
        case Kind::putBack:
            return {State::putBack, "Put back where it was."};
        case Kind::placeTaken:
            return refused("Something else now stands where it was, so it stays in the Trash.");
        case Kind::originReplaced:
            return aboutFolder("The folder it came from, ", ", was replaced; it stays in the Trash.");
        case Kind::originLink:
            return aboutFolder("The folder it came from, ",
                               ", is now reached through a symbolic link; it stays in the Trash.");
        case Kind::originMissing:
            return aboutFolder("The folder it came from, ", ", is gone; it stays in the Trash.");
        case Kind::originOtherDisk:
            return aboutFolder("The folder it came from, ", ", is now on another disk; it stays in the Trash.");
        case Kind::notPermitted:
            return aboutFolder("You are not allowed to put it back into ", ", so it stays in the Trash.");
        case Kind::readOnly:
            return refused("Its disk is read-only now, so it could not be put back; it stays in the Trash.");
        case Kind::diskFull:
            return refused("Its disk is full, so it could not be put back; it stays in the Trash.");
        case Kind::itemGone:
            return refused("It is no longer in the Trash, so there is nothing to put back.");
        case Kind::itemChanged:
            return refused("It changed in the Trash since it was moved, so I left everything as it is.");
        case Kind::recordMissing:
            return refused("Its record in the Trash (its .trashinfo file) is gone, so I left everything as it is.");
        case Kind::recordChanged:
            return refused(
                "Its record in the Trash (its .trashinfo file) changed since it was moved, so I left everything as "
                "it is.");
        case Kind::trashUnsafe:
            return refused(
                "The Trash that holds it is gone, is now a symbolic link or belongs to someone else, so I left "
                "everything as it is.");
        case Kind::recordIncomplete:
            return refused(
                "I kept no record of the folder it came from, so I cannot prove where it belongs; it stays in the "
                "Trash.");
        case Kind::failed:
            break;
    }
    return refused("It could not be put back (" + outcome.description + "); it stays in the Trash.");
}

}  // namespace dustwane
