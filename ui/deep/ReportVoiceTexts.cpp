/*
 * Fills a ReportVoice with callbacks that produce a saved or printed report's wording. The titles,
 * reasons and unreadable notices of the system findings come from the system texts. The
 * skipped-entries and stopped-early notices are translated here in the "ReportTexts" context. The
 * report calls these callbacks when it writes; this function only wires them.
 */
#include "ReportVoiceTexts.h"

#include <QCoreApplication>

#include "Formats.h"
#include "SystemReportTexts.h"

namespace dustwane {

report::ReportVoice reportVoice() {
    report::ReportVoice voice;
    voice.systemTitle = [](SystemFindingKind kind) { return systemtexts::title(kind); };
    voice.systemReason = [](const SystemFinding& finding) { return systemtexts::reasonText(finding); };
    voice.systemUnreadable = [](const std::vector<SystemUnreadable>& unreadable) {
        return systemtexts::unreadableNotice(unreadable);
    };
    // The plural form follows skipped, written as a grouped count through %Ln.
    voice.skippedEntries = [](std::int64_t skipped) {
        return formats::counted(
            "ReportTexts",
            QT_TRANSLATE_N_NOOP("ReportTexts", "Entries I could not read: %Ln. What they hold is not counted."),
            skipped);
    };
    voice.stoppedEarly = [] {
        return QCoreApplication::translate(
            "ReportTexts", "The deep inspection was stopped before it finished, so this report is partial.");
    };
    return voice;
}

}  // namespace dustwane
