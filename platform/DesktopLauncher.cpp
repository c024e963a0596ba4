/*
 * Opens an address by starting the configured program with the address as its one argument and its
 * standard streams on the null device. When the program is not on the path, QDesktopServices is
 * asked instead.
 */
#include "DesktopLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace dustwane {

DesktopLauncher::DesktopLauncher(QString program, std::chrono::milliseconds handOff)
    : program_(std::move(program)), handOff_(handOff) {}

void DesktopLauncher::open(const QUrl& url, OpenDone done) const {
    // The shared flag lets done run at most once. Whichever comes first among a failed start, the
    // exit, or the hand-off timer decides, and later reports are dropped.
    const auto report = [reported = std::make_shared<bool>(false), done](bool opened) {
        if (*reported) return;
        *reported = true;
        if (done) done(opened);
    };
    if (!url.isValid()) {
        report(false);
        return;
    }
    const QString program = QStandardPaths::findExecutable(program_);
    if (program.isEmpty()) {
        report(QDesktopServices::openUrl(url));
        return;
    }
    // No parent, and deleted only once it has finished: a handler still
    // running when the application quits is left running, as a detached one
    // would be.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({QString::fromLatin1(url.toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        // Only a failed start is reported here; a crash or an exit arrives through finished.
        if (error != QProcess::FailedToStart) return;
        report(false);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus status) {
                         report(status == QProcess::NormalExit && exitCode == 0);
                         process->deleteLater();
                     });
    // The timer is bound to the process, so it is cancelled if the process is deleted first.
    QTimer::singleShot(handOff_, process, [report] { report(true); });
    process->start();
}

}  // namespace dustwane
