/*
 * Draws the deep run's progress as one stderr line. attach installs sink callbacks that format a
 * status or a bar and pass it to show, which redraws at most once per interval unless forced;
 * clear erases the line, also on destruction. With stderr not a terminal nothing is attached, so
 * nothing is ever drawn. lock_ serialises show and clear, which share last_, shown_ and the line.
 */
#include "TerminalProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "Formats.h"
#include "Terminal.h"

namespace dustwane {

namespace {

// Redrawn at most this often: the walk reports far more often.
constexpr auto interval = std::chrono::milliseconds(100);
constexpr int barWidth = 30;

}  // namespace

TerminalProgress::TerminalProgress() : active_(terminal::isTerminal(stderr)) {
    winsize size{};
    // width_ stays 80 when the window size cannot be read.
    if (active_ && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) width_ = size.ws_col;
}

TerminalProgress::~TerminalProgress() { clear(); }

void TerminalProgress::attach(DeepSink& sink) {
    if (!active_) return;
    sink.walkProgress = [this](const DeepProgress& progress) {
        show(QStringLiteral("Examined %1 entries · %2 unreadable · %3")
                 .arg(formats::grouped(progress.examined), formats::grouped(progress.skipped),
                      formats::text(progress.area)),
             false);
    };
    sink.verificationStarted = [this](std::int64_t total) {
        phaseTotal_ = total;
        show(QStringLiteral("Proving duplicates by SHA-256 …"), true);
    };
    sink.verificationProgress = [this](std::int64_t checked) {
        // Floored at 1 so a zero total cannot divide by zero; 50 of 200 checked fills 50*30/200 =
        // 7 marks.
        const std::int64_t total = std::max<std::int64_t>(phaseTotal_, 1);
        const int filled = int(std::min<std::int64_t>(checked, total) * barWidth / total);
        show(QStringLiteral("Proving duplicates [%1%2] %3/%4")
                 .arg(QString(filled, QLatin1Char('#')), QString(barWidth - filled, QLatin1Char('.')),
                      formats::plain(checked), formats::plain(phaseTotal_)),
             false);
    };
}

void TerminalProgress::show(const QString& line, bool always) {
    std::lock_guard guard(lock_);
    const auto now = std::chrono::steady_clock::now();
    if (!always && now - last_ < interval) return;
    last_ = now;
    shown_ = true;
    // "\r" then ESC[K returns to the line's start and erases it; the text is cut one column short
    // of the width.
    terminal::print(stderr, QStringLiteral("\r\x1b[K") + terminal::elided(line, width_ - 1));
    std::fflush(stderr);
}

void TerminalProgress::clear() {
    std::lock_guard guard(lock_);
    if (!shown_) return;
    shown_ = false;
    terminal::print(stderr, QStringLiteral("\r\x1b[K"));
    std::fflush(stderr);
}

}  // namespace dustwane
