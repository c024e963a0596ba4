#pragma once
// The butler's fixed notes for each category of candidate.
#include <QString>

#include "Places.h"
#include "RadazarModel.h"

namespace dustwane {

struct InspectionNoteTexts {
    QString whatIFound;
    QString whatHappensIfRemoved;
    QString canItBeRebuilt;
};

// The Development Wing's notes name the platform's developer tools.
InspectionNoteTexts inspectionNotes(RadazarCategory category, const PlaceWords& words);

}  // namespace dustwane
