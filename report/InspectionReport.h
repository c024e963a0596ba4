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

std::vector<ReportNotice> inspectionNotices(const ScanReport& scan);

// `folder` is the chosen folder, absent for the profile's places.
QJsonObject inspectionDocument(const ReportHeader& header, const ScanReport& scan,
                               const std::optional<std::string>& folder);

}  // namespace dustwane::report
