/*
 * Runs the two commands that have no window. run creates a QCoreApplication, reads the options and
 * installs the catalogues. It then prints help, reports a mistake, or dispatches to inspect or
 * dive. Both commands build a JSON report document and write it either as JSON or as a text table
 * fitted to the terminal, then map the outcome to an exit status. dive runs the deep inspection
 * under an Interruption and a terminal progress display, and receives its result through a sink
 * callback.
 */
#include "ReportCommands.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "CommandOptions.h"
#include "DeepInspection.h"
#include "DirectoryWalker.h"
#include "DiveReport.h"
#include "FileServices.h"
#include "InfoDictionaryReader.h"
#include "InspectionReport.h"
#include "Interruption.h"
#include "ProgramSetup.h"
#include "RadazarEngine.h"
#include "ReportText.h"
#include "ReportVoiceTexts.h"
#include "StandardTexts.h"
#include "Terminal.h"
#include "TextSupport.h"
#include "TerminalProgress.h"

namespace dustwane::commands {

namespace {

constexpr int done = 0;
constexpr int doneWithNotices = 1;
constexpr int usageMistake = 2;

// finished is stamped when the header is built, so this must be called after the inspection ends.
report::ReportHeader header(const CommandOptions& options, std::chrono::system_clock::time_point started) {
    report::ReportHeader header;
    header.command = QString::fromStdString(options.command);
    header.places = options.places;
    header.programVersion = QCoreApplication::applicationVersion();
    header.started = started;
    header.finished = std::chrono::system_clock::now();
    return header;
}

// JSON goes out as raw bytes; the text table is sized to the terminal's width. stdout is flushed
// either way before the status is returned.
void write(const QJsonObject& document, Format format) {
    if (format == Format::json) {
        const QByteArray json = report::toJson(document);
        std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    } else {
        terminal::print(stdout, reportText(document, terminal::outputWidth()));
    }
    std::fflush(stdout);
}

Places placesOf(const CommandOptions& options) {
    Places places;
    // The result of placesNamed is not checked here. readOptions stores only a name that resolved,
    // or the native one.
    placesNamed(options.places.toStdString(), PlaceEnvironment::current(), places);
    return places;
}

int threadsOf(const CommandOptions& options) {
    // 0 means not chosen, and the environment then decides.
    return options.threads != 0 ? options.threads : diskThreadsFromEnvironment();
}

int inspect(const CommandOptions& options) {
    const auto started = std::chrono::system_clock::now();
    const Places places = placesOf(options);
    const PosixFileServices files;
    const std::optional<std::string> folder =
        options.paths.empty() ? std::nullopt : std::optional<std::string>(options.paths.front());
    ScanReport scan = scanRadazar(folder, places, files, started, threadsOf(options));
    // A folder too broad to review is the one notice a chosen folder gets
    // instead of candidates: a mistake on the command line.
    for (const Notice& notice : scan.notices) {
        // Only for a chosen folder; without one, a tooBroad notice stays among the notices like
        // any other.
        if (folder && notice.kind == Notice::Kind::tooBroad) {
            terminal::print(stderr, texts::notice(notice, places.words) + QLatin1Char('\n'));
            return usageMistake;
        }
    }
    // The size filter runs after the scan, so it removes candidates without touching the notices.
    // With the default minimum of 0, nothing is removed.
    std::erase_if(scan.items, [&](const RadazarItem& item) { return item.bytes < options.minimumBytes; });
    // JSON is for programs: its sentences are English; the text table speaks
    // the user's language.
    std::optional<texts::EnglishWhileAlive> english;
    // The optional stays in scope to the end of the function, so the document is built and written
    // while English is in force.
    if (options.format == Format::json) english.emplace();
    write(report::inspectionDocument(header(options, started), scan, folder, places.words), options.format);
    // Status 1 whenever the scan left any notice.
    return scan.notices.empty() ? done : doneWithNotices;
}

int dive(const CommandOptions& options) {
    const auto started = std::chrono::system_clock::now();
    DeepConfiguration configuration;
    configuration.places = placesOf(options);
    configuration.files = std::make_shared<PosixFileServices>();
    configuration.infoReader = std::make_shared<BoundedPlistReader>();
    configuration.diskThreads = threadsOf(options);
    configuration.oneFileSystem = options.oneFileSystem;
    // Chosen folders are reported on alone: leftovers within them, and
    // nothing of what the system keeps.
    configuration.areas = options.paths;
    configuration.chosenAreas = !options.paths.empty();
    // Taken before the run, for the report's list of areas.
    const std::vector<std::string> areas = walkedAreas(configuration);

    CancellationFlag flag;
    DeepResult result;
    {
        Interruption interruption(flag);
        TerminalProgress progress;
        DeepSink sink;
        progress.attach(sink);
        // The result arrives only through the sink's finished callback. If it is never called,
        // result stays default-constructed.
        sink.finished = [&result](DeepResult&& finished) { result = std::move(finished); };
        runDeepInspection(configuration, flag, sink);
    }
    report::ReportHeader head = header(options, started);
    // A run stopped early is marked partial in the header.
    head.partial = result.cancelled;
    std::optional<texts::EnglishWhileAlive> english;
    if (options.format == Format::json) english.emplace();
    const report::ReportVoice voice = reportVoice();
    const QJsonObject document =
        report::diveDocument(head, result, areas, configuration.places.words, voice, options.mapDepth);
    write(document, options.format);
    // The status follows the notices that diveNotices derives from the result.
    return report::diveNotices(result, voice).empty() ? done : doneWithNotices;
}

}  // namespace

bool isCommand(int argc, char* argv[]) {
    return argc > 1 && (std::strcmp(argv[1], "inspect") == 0 || std::strcmp(argv[1], "dive") == 0);
}

int run(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dustwane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DUSTWANE_VERSION));
    CommandOptions options;
    const QString mistake = readOptions(argc, argv, options);
    // Installed before help or a mistake is printed. options.places is always a valid name at this
    // point: the native profile, or a chosen one that resolved.
    setup::installCatalogues(app, options.places.toUtf8());
    // Help wins over a mistake found anywhere on the line, as in CommandLine::read.
    if (options.help) {
        terminal::print(stdout, helpText(options.command));
        return done;
    }
    if (!mistake.isEmpty()) {
        terminal::print(stderr, mistake + QStringLiteral("\nRun “dustwane %1 --help” to see the options.\n")
                                              .arg(QString::fromStdString(options.command)));
        return usageMistake;
    }
    return options.command == "inspect" ? inspect(options) : dive(options);
}

QString summary() {
    return QStringLiteral(
        "\nCommands (without a window; they only read, nothing is moved from the command line):\n"
        "  dustwane inspect [FOLDER] [--places=linux|macos] [--min-size=SIZE] [--format=text|json]\n"
        "  dustwane dive [PATH…] [--format=text|json] [--map-depth=N] [--one-file-system|--cross-file-systems]\n"
        "Run “dustwane inspect --help” or “dustwane dive --help” for their options.\n");
}

}  // namespace dustwane::commands
