#pragma once
// The English sentences the engines do not write themselves (the group of
// what the system keeps is reported in codes): given by the caller, which
// holds the words, so that the report needs QtCore alone.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "SystemClutter.h"

namespace dustwane::report {

struct ReportVoice {
    std::function<QString(SystemFindingKind)> systemTitle;
    std::function<QString(const SystemFinding&)> systemReason;
    // One notice for every place that needs administrator rights.
    std::function<QString(const std::vector<SystemUnreadable>&)> systemUnreadable;
    // "I could not read 3 entries; what they hold is not counted."
    std::function<QString(std::int64_t skipped)> skippedEntries;
    std::function<QString()> stoppedEarly;
};

}  // namespace dustwane::report
