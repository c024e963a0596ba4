#pragma once
// The report of a standard inspection: each candidate with its tab, size,
// risk, explanation, path and time of change; the scan's notices.
#include <QJsonObject>
#include <optional>
#include <string>
#include <vector>

#include "RadazarModel.h"
#include "ReportDocument.h"

namespace dustwane::report {

// `words` are the places' own, which some notices name.
std::vector<ReportNotice> inspectionNotices(const ScanReport& scan, const PlaceWords& words);

// `folder` is the chosen folder, absent for the profile's places.
QJsonObject inspectionDocument(const ReportHeader& header, const ScanReport& scan,
                               const std::optional<std::string>& folder, const PlaceWords& words);

}  // namespace dustwane::report
