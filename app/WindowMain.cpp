// The window: started by `dustwane` once it has found a display (it needs
// the GUI libraries, which the command line and its answers never load).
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
#include "DrawingChoice.h"
#include "DBusRevealer.h"
#include "FileServices.h"
#include "FreedesktopTrash.h"
#include "HomeTrash.h"
#include "InfoDictionaryReader.h"
#include "Places.h"
#include "ProgramSetup.h"
#include "QtFolderChooser.h"
#include "ScopedAccess.h"
#include "UrlOpener.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

namespace {

// The real desktop, built once and handed down: POSIX files, the
// freedesktop Trash in the home's checked data folder, Qt's folder dialog,
// unrestricted folder access, D-Bus reveal, the desktop's web browser and
// the bundled property-list reader; both inspections read the disk on
// `diskThreads` threads.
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

// A display that is named but does not answer ends Qt's start with a fatal
// message and an abort; it is answered as a missing display instead.
QtMessageHandler qtHandler = nullptr;
void answerFailedDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qtHandler) qtHandler(type, context, message);
        return;
    }
    std::fputs(dustwane::setup::noDisplayText().toLocal8Bit().constData(), stderr);
    std::_Exit(2);
}

}  // namespace

int main(int argc, char* argv[]) {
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
    dustwane::setup::prepare(app);
    // The desktop matches the running window to its menu entry and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(DUSTWANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dustwane/" DUSTWANE_APP_ID ".svg")));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // Read once more: the application has taken the options that are Qt's.
    dustwane::CommandLine commandLine;
    if (commandLine.read(QCoreApplication::arguments()) != dustwane::CommandLine::Request::run)
        return dustwane::setup::reportMistake(commandLine);
    dustwane::drawing::preferSoftwareWithoutGpu();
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
