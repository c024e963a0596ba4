#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <cstdlib>

#include "ContentView.h"
#include "DirectoryWalker.h"
#include "Places.h"

Q_IMPORT_QML_PLUGIN(DustwanePlugin)

int main(int argc, char* argv[])
{
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
                            std::getenv("QT_QPA_PLATFORM");
    if (!hasDisplay) {
        std::fprintf(stderr,
                     "Dustwane needs a graphical display and none was found.\n"
                     "Start it from a desktop session, or without one: xvfb-run -a dustwane\n");
        return 2;
    }
    // Widgets for the native-looking folder chooser; the window itself is Qt Quick.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dustwane"));
    QApplication::setApplicationVersion(QStringLiteral(DUSTWANE_VERSION));
    // The desktop matches the running window to its menu entry and icon by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(DUSTWANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dustwane/" DUSTWANE_APP_ID ".svg")));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    const QCommandLineOption placesOption(
        QStringLiteral("places"),
        QStringLiteral("Where to look and how to name things: linux or macos (default: %1).")
            .arg(QString::fromUtf8(dustwane::nativePlacesProfile().data())),
        QStringLiteral("profile"), QString::fromUtf8(dustwane::nativePlacesProfile().data()));
    parser.addOption(placesOption);
    const QCommandLineOption threadsOption(
        QStringLiteral("threads"),
        QStringLiteral("Threads the inspections read the disk on: 1 or 2 (default: 2, or DUSTWANE_THREADS)."),
        QStringLiteral("count"));
    parser.addOption(threadsOption);
    parser.process(app);
    if (parser.isSet(threadsOption)) {
        const QString threads = parser.value(threadsOption);
        if (threads != QLatin1String("1") && threads != QLatin1String("2")) {
            std::fprintf(stderr, "Unknown thread count \"%s\": choose 1 or 2.\n", qPrintable(threads));
            return 2;
        }
        dustwane::setWalkThreads(threads.toInt());
    }
    dustwane::Places places;
    const QByteArray profile = parser.value(placesOption).toUtf8();
    if (!dustwane::placesNamed(profile.toStdString(), dustwane::PlaceEnvironment::current(), places)) {
        std::fprintf(stderr, "Unknown places \"%s\": choose linux or macos.\n", profile.constData());
        return 2;
    }

    // The window's content owns both stores for the window's life; it is
    // declared before the engine so that it outlives every binding to it.
    dustwane::ContentView view(std::move(places));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("view"), QVariant::fromValue(&view)}});
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Dustwane/main/Main.qml")));
    return app.exec();
}
