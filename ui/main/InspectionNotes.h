#pragma once
// The butler's fixed notes for each category of candidate.
#include <QString>

#include "RadazarModel.h"

namespace dustwane {

struct InspectionNoteTexts {
    QString whatIFound;
    QString whatHappensIfRemoved;
    QString canItBeRebuilt;
};

InspectionNoteTexts inspectionNotes(RadazarCategory category);

}  // namespace dustwane
