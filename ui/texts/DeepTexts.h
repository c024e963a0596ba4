#pragma once
// The words of the deep report's leads: why each was found, how carefully
// to look at it, and the title of its group.
#include <QString>

#include "DeepInspectionStore.h"
#include "DeepModel.h"
#include "Places.h"

namespace dustwane::texts {

// `words` say which extensions read as installers and why a leftover is one.
QString leadReason(const DeepFinding& finding, const PlaceWords& words);
QString leadReason(DeepFindingKind kind, const PlaceWords& words);
QString cautionLabel(DeepFindingCaution caution);  // "Review carefully", …
// `words` name the group of leftovers.
QString leadGroupTitle(DeepFindingGroupKind group, const PlaceWords& words);

// The folder being read, or the stage of the dive.
QString stageLine(const DeepStage& stage);

}  // namespace dustwane::texts
