#include <QApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "ContentServices.h"
#include "ContentView.h"
#include "DBusRevealer.h"
#include "FileServices.h"
#include "Formats.h"
#include "FreedesktopTrash.h"
#include "HomeTrash.h"
#include "InfoDictionaryReader.h"
#include "Places.h"
#include "ReportCommands.h"
#include "QtFolderChooser.h"
#include "ScopedAccess.h"
#include "Translations.h"
#include "UrlOpener.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

namespace {

constexpr int usageFailure = 2;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A display in the environment, or a platform named on the command line.
// Qt's X11 and Wayland platforms need their display named, or they abort.
bool hasDisplay(const QStringList& arguments) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("xcb")) return isSet("DISPLAY");
    if (platform.startsWith("wayland")) return isSet("WAYLAND_DISPLAY");
    if (!platform.isEmpty() || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return true;
    for (const QString& argument : arguments)
        if (argument == QLatin1String("-platform") || argument.startsWith(QLatin1String("-platform=")) ||
            argument == QLatin1String("--platform") || argument.startsWith(QLatin1String("--platform=")))
            return true;
    return false;
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Names, version and language, the same for the answers and the window.
void prepare(QCoreApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("Dustwane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DUSTWANE_VERSION));
    // Counts written by the translations ("%Ln") group as the screens do,
    // also where the system's locale is C.
    QLocale::setDefault(dustwane::formats::displayLocale());
    dustwane::translations::install(app, QLocale());
}

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

int reportMistake(const dustwane::CommandLine& commandLine) {
    print(stderr, commandLine.mistakeText() + QLatin1Char('\n') +
                      QCoreApplication::translate("main", "Run “dustwane --help” to see the options.") +
                      QLatin1Char('\n'));
    return usageFailure;
}

QString noDisplayText() {
    return QCoreApplication::translate("main",
                                       "Dustwane needs a graphical display and none was found; without "
                                       "one, try “dustwane inspect” or “dustwane dive”.") +
           QLatin1Char('\n');
}

// Help, the version, a mistake on the command line or the lack of a display:
// answered in the terminal, with no window.
int answerWithoutWindow(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    prepare(app);
    dustwane::CommandLine commandLine;  // its texts in the user's language
    switch (commandLine.read(QCoreApplication::arguments())) {
        case dustwane::CommandLine::Request::help:
            print(stdout, commandLine.helpText() + dustwane::commands::summary());
            return EXIT_SUCCESS;
        case dustwane::CommandLine::Request::version:
            print(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                        QCoreApplication::applicationVersion()));
            return EXIT_SUCCESS;
        case dustwane::CommandLine::Request::mistake:
            return reportMistake(commandLine);
        case dustwane::CommandLine::Request::run:
            break;
    }
    print(stderr, noDisplayText());
    return usageFailure;
}

// A display that is named but does not answer ends Qt's start with a fatal
// message and an abort; it is answered as a missing display instead.
QtMessageHandler qtHandler = nullptr;
void answerFailedDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qtHandler) qtHandler(type, context, message);
        return;
    }
    std::fputs(noDisplayText().toLocal8Bit().constData(), stderr);
    std::_Exit(usageFailure);
}

// The real desktop, built once and handed down: POSIX files, the
// freedesktop Trash in the home's checked data folder, Qt's folder dialog, unrestricted folder access, D-Bus
// reveal, the desktop's web browser and the bundled property-list reader;
// both inspections read the disk on `diskThreads` threads.
dustwane::ContentServices desktopServices(dustwane::Places places, const QByteArray& profile, int diskThreads) {
    using namespace dustwane;
    ContentServices services;
    services.places = std::move(places);
    services.profile = profile.toStdString();
    services.radazar.files = std::make_shared<PosixFileServices>();
    services.radazar.trash =
        std::make_shared<FreedesktopTrash>(homeTrashFolder(PlaceEnvironment::current(), *services.radazar.files));
    services.radazar.chooser = std::make_shared<QtFolderChooser>();
    services.radazar.access = std::make_shared<UnrestrictedAccess>();
    services.radazar.diskThreads = diskThreads;
    services.deep.files = std::make_shared<PosixFileServices>();
    services.deep.infoReader = std::make_shared<BoundedPlistReader>();
    services.deep.diskThreads = diskThreads;
    services.revealer = std::make_shared<DBusRevealer>();
    services.urlOpener = std::make_shared<DesktopUrlOpener>();
    services.localDisks = [] {
        const auto table = mounts::readMounts();
        return table ? mounts::localDisks(*table, mounts::measureWithStatvfs) : std::vector<mounts::LocalDisk>{};
    };
    return services;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The inspections without a window need no display and no GUI.
    if (dustwane::commands::isCommand(argc, argv)) return dustwane::commands::run(argc, argv);

    // Read before any window is needed: what only needs an answer gets one
    // without a display. Options unknown here may be Qt's own, which only
    // the application with its display can take.
    {
        const QStringList arguments = argumentsOf(argc, argv);
        dustwane::CommandLine commandLine;
        const auto request = commandLine.read(arguments);
        const bool display = hasDisplay(arguments);
        const bool forTheApplication =
            request == dustwane::CommandLine::Request::mistake && commandLine.hadUnknownOptions() && display;
        if (!forTheApplication && (request != dustwane::CommandLine::Request::run || !display))
            return answerWithoutWindow(argc, argv);
    }

    // Nothing is kept between runs: no compiled shaders in the cache folder,
    // and the folder chooser's memory of the last folder (Qt keeps it in
    // QtProject.conf) goes to a folder of this run's own, removed at exit.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    const QTemporaryDir runSettings;
    if (runSettings.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runSettings.path());

    // Widgets for the native-looking folder chooser; the window itself is Qt Quick.
    qtHandler = qInstallMessageHandler(answerFailedDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    prepare(app);
    // The desktop matches the running window to its menu entry and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(DUSTWANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dustwane/" DUSTWANE_APP_ID ".svg")));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // Read once more: the application has taken the options that are Qt's.
    dustwane::CommandLine commandLine;
    if (commandLine.read(QCoreApplication::arguments()) != dustwane::CommandLine::Request::run)
        return reportMistake(commandLine);
    dustwane::Places places;
    dustwane::placesNamed(commandLine.profile().toStdString(), dustwane::PlaceEnvironment::current(), places);

    // The window's content owns both stores for the window's life; it is
    // declared before the engine so that it outlives every binding to it.
    dustwane::ContentView view(desktopServices(std::move(places), commandLine.profile(), commandLine.diskThreads()));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("view"), QVariant::fromValue(&view)}});
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Dustwane/main/Main.qml")));
    return app.exec();
}
