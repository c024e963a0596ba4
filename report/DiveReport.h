#pragma once
// The report of a deep run: counts, leads, leftovers, proven duplicate
// groups, the largest folders and what the system keeps; partial when the
// run was stopped.
#include <QJsonObject>
#include <string>
#include <vector>

#include "DeepInspection.h"
#include "ReportDocument.h"
#include "ReportVoice.h"

namespace dustwane::report {

std::vector<ReportNotice> diveNotices(const DeepResult& result, const ReportVoice& voice);

// How deep the map goes unless asked otherwise: the map in the window
// shows three levels at once.
inline constexpr int defaultMapDepth = 3;

// `areas` are the folders the run walked; `words` name the leads' kinds;
// the map holds the walked folders `mapDepth` levels below the areas.
QJsonObject diveDocument(const ReportHeader& header, const DeepResult& result, const std::vector<std::string>& areas,
                         const PlaceWords& words, const ReportVoice& voice, int mapDepth = defaultMapDepth);

}  // namespace dustwane::report
