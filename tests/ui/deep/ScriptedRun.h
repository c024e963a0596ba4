/*
 * Scripts a deep run for the UI tests and builds the findings those tests feed it. The function
 * that function() returns reports the walk progress, then the verification phase when phaseTotal
 * is above 0, then optionally waits for the cancellation flag, and always ends by handing the
 * scripted result to the sink. fileLead and remnantLead build findings with fixed reason texts.
 */
#pragma once
// A stand-in for the deep run: reports what the test scripts, optionally
// staying under way until asked to stop, so a store can be put in each state.
#include <chrono>
#include <thread>

#include "DeepInspectionStore.h"

namespace dustwane::testing {

struct ScriptedRun {
    DeepProgress progress;
    std::int64_t phaseTotal = 0;  // above 0: the verification phase starts
    std::int64_t checked = 0;
    bool holdUntilStopped = false;
    DeepResult result;

    DeepRunFunction function() const {
        // The script is captured by copy, so later edits to this ScriptedRun do not reach a
        // function already made, and the function may outlive it.
        return [script = *this](const DeepConfiguration&, const CancellationFlag& flag, const DeepSink& sink) {
            sink.walkProgress(script.progress);
            if (script.phaseTotal > 0) {
                sink.verificationStarted(script.phaseTotal);
                sink.verificationProgress(script.checked);
            }
            // The flag is polled every 2 ms; with holdUntilStopped false the run finishes at once.
            while (script.holdUntilStopped && !flag.isStopped())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            DeepResult result = script.result;
            // cancelled follows the flag at the moment of finishing and overrides whatever the
            // scripted result held.
            result.cancelled = flag.isStopped();
            sink.finished(std::move(result));
        };
    }
};

inline DeepFinding fileLead(const std::string& path, std::int64_t bytes, bool large = false) {
    DeepFinding finding;
    // The id is the path itself, so two file leads for one path share an id.
    finding.id = path;
    finding.url = path;
    finding.bytes = bytes;
    finding.isInformational = large;
    finding.reason = large ? "Large file worth reviewing for storage planning. Size alone is not clutter."
                           : "Possible installer, archive, or temporary file. Confirm whether it is needed.";
    return finding;
}

inline DeepFinding remnantLead(const std::string& path) {
    DeepFinding finding;
    // The "remnant:" prefix keeps a remnant's id apart from a file lead for the same path.
    finding.id = "remnant:" + path;
    finding.url = path;
    finding.isInformational = true;
    finding.isPossibleRemnant = true;
    finding.reason =
        "No name match was found among app bundles in /Applications or ~/Applications. This is "
        "only a clue: the app may be installed elsewhere, renamed, part of another product, or "
        "already removed. Folder contents were not assessed for safe deletion.";
    return finding;
}

}  // namespace dustwane::testing
