#include "DBusRevealer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>

#include "Encodings.h"
#include "Paths.h"

namespace dustwane {

DBusRevealer::DBusRevealer(Fallback fallback)
    : fallback_(fallback ? std::move(fallback) : Fallback([](const QUrl& url, OpenDone done) {
          DesktopLauncher().open(url, std::move(done));
      })) {}

QByteArray DBusRevealer::fileUri(const std::string& path) {
    QByteArray uri("file://");
    uri.append(QByteArray::fromStdString(percentEncodePath(path)));
    return uri;
}

void DBusRevealer::reveal(const std::string& path, Done done) {
    // An empty callback is replaced so that every later call to done needs no check.
    if (!done) done = [](bool) {};
    if (path.empty()) {
        done(false);
        return;
    }
    const QUrl folder = QUrl::fromEncoded(fileUri(paths::parent(path)), QUrl::StrictMode);
    // Copies of the fallback, folder and callback are captured because this may run from the
    // watcher's handler long after reveal has returned.
    const auto openFolder = [fallback = fallback_, folder, done] { fallback(folder, done); };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QString::fromLatin1(fileUri(path))} << QString();
    // The bus may start a file manager that is installed but not running; a
    // bus without one answers with an error, and the folder opens instead.
    call.setAutoStartService(true);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, openFolder, done](QDBusPendingCallWatcher*) {
                         if (watcher->isError())
                             openFolder();
                         else
                             done(true);
                         // The watcher has no parent, so deleteLater frees it once this handler
                         // returns.
                         watcher->deleteLater();
                     });
}

}  // namespace dustwane
