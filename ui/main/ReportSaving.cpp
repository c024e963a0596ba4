#include "ReportSaving.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <cerrno>
#include <cstring>

#include "DiveReport.h"
#include "Formats.h"
#include "InspectionReport.h"
#include "ReportVoiceTexts.h"
#include "TextSupport.h"

namespace dustwane::reportsaving {

namespace {

constexpr const char* context = "ReportSaving";

// A report saved from the window describes the results as they stand when
// it is saved; the window keeps no time of the run.
report::ReportHeader header(const char* command, const std::string& profile) {
    report::ReportHeader header;
    header.command = QString::fromLatin1(command);
    header.places = QString::fromStdString(profile);
    header.programVersion = QCoreApplication::applicationVersion();
    header.started = header.finished = std::chrono::system_clock::now();
    return header;
}

// Written beside the target and renamed over it, so that a failure leaves
// no half-written report and no earlier file damaged. 0, or the errno.
int writeWhole(const std::string& path, const QByteArray& document) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;
    qsizetype written = 0;
    int error = 0;
    while (written < document.size() && error == 0) {
        const ssize_t n = ::write(fd, document.constData() + written, std::size_t(document.size() - written));
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) written += n;
    }
    // mkstemp makes it private; a report is an ordinary document.
    if (error == 0 && ::fchmod(fd, 0644) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

}  // namespace

QByteArray standardReport(const RadazarStore& store, const std::string& profile) {
    const texts::EnglishWhileAlive english;
    ScanReport scan;
    scan.items.assign(store.items().begin(), store.items().end());
    scan.notices = store.notices();
    return report::toJson(
        report::inspectionDocument(header("inspect", profile), scan, store.extraFolder(), store.places().words));
}

QByteArray deepReport(const DeepInspectionStore& store, const DeepConfiguration& configuration,
                      const std::string& profile) {
    const texts::EnglishWhileAlive english;
    DeepResult result;
    result.examined = store.examined();
    result.skipped = store.skipped();
    result.candidates.assign(store.candidates().begin(), store.candidates().end());
    result.duplicateGroups.assign(store.duplicateGroups().begin(), store.duplicateGroups().end());
    result.storageFolders.assign(store.storageFolders().begin(), store.storageFolders().end());
    result.duplicatesChecked = store.duplicatesChecked();
    result.system = store.systemClutter();
    result.cancelled = store.cancelled();
    report::ReportHeader head = header("dive", profile);
    head.partial = result.cancelled;
    result.spaceTree = store.spaceTree();
    // A dive of a chosen folder or disk walked that alone.
    const std::vector<std::string> areas =
        store.chosenAreaPath().empty() ? walkedAreas(configuration) : std::vector{store.chosenAreaPath()};
    return report::toJson(report::diveDocument(head, result, areas, configuration.places.words, reportVoice()));
}

QString save(FolderChooser& chooser, const QByteArray& document, const std::string& startFolder,
             const std::string& suggested) {
    const std::optional<std::string> path =
        chooser.chooseFileToSave(QCoreApplication::translate(context, "Save").toStdString(), startFolder, suggested);
    if (!path || path->empty()) return {};
    if (const int error = writeWhole(*path, document); error != 0)
        //: %1 is the file's path, %2 what the system said.
        return QCoreApplication::translate(context, "I could not save the report to %1: %2.")
            .arg(formats::text(*path), QString::fromLocal8Bit(std::strerror(error)));
    //: %1 is the file's path.
    return QCoreApplication::translate(context, "The report is saved in %1.").arg(formats::text(*path));
}

std::string suggestedName(const char* command) {
    return std::string("dustwane-") + command + "-" + QDate::currentDate().toString(Qt::ISODate).toStdString() +
           ".json";
}

}  // namespace dustwane::reportsaving
