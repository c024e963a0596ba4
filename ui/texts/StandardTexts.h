#pragma once
// The words of the standard screens: the notices of an inspection, the
// status line, the line that says what happened last, and why a job failed.
#include <QString>
#include <optional>
#include <string>

#include "BackgroundWork.h"
#include "Places.h"
#include "RadazarModel.h"
#include "RadazarStore.h"

namespace dustwane::texts {

// "not enough memory", or the failure's own words.
QString jobFailure(const background::JobFailure& failure);

// `words` give the hint after a folder that could not be inspected.
QString notice(const Notice& notice, const PlaceWords& words);

// "Inspecting folder: {name}" for a chosen folder, else the places' own.
QString statusLine(const std::optional<std::string>& chosenFolder, const PlaceWords& words);

QString resultLine(const ResultLine& line);

// A candidate's name: its own, or "node_modules of ~/code/shop" for a build
// product; as text, and as raw bytes with the parts' bytes kept as they are.
QString itemName(const ItemName& name);
std::string itemNameBytes(const ItemName& name);

// A candidate's tab, its risk, and why it is offered.
QString categoryTitle(RadazarCategory category);
QString riskLabel(Risk risk);
QString explanation(const Explanation& explanation);

}  // namespace dustwane::texts
