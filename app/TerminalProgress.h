#pragma once
// The deep run's progress on standard error, one line rewritten in place:
// entries examined, the area being read, then a bar for the duplicate
// proof. Only for a terminal; nothing is written otherwise.
#include <QString>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "DeepInspection.h"

namespace dustwane {

class TerminalProgress {
public:
    // Active only when standard error is a terminal.
    TerminalProgress();
    ~TerminalProgress();

    // The sink's progress members; its `finished` is left to the caller.
    void attach(DeepSink& sink);
    // Clears the line before the report is printed.
    void clear();

private:
    void show(const QString& line, bool always);

    bool active_ = false;
    int width_ = 80;
    std::mutex lock_;
    std::chrono::steady_clock::time_point last_{};
    std::int64_t phaseTotal_ = 0;
    bool shown_ = false;
};

}  // namespace dustwane
