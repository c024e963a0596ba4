#include "DBusRevealer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>

namespace dustwane {

namespace {

void openWithDesktop(const QUrl& url)
{
    // The desktop's handler; xdg-open as a last resort, detached either way.
    if (!QDesktopServices::openUrl(url))
        QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromLatin1(url.toEncoded())});
}

}  // namespace

DBusRevealer::DBusRevealer(std::function<void(const QUrl&)> fallback)
    : fallback_(fallback ? std::move(fallback) : std::function<void(const QUrl&)>(openWithDesktop))
{
}

QByteArray DBusRevealer::fileUri(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            uri.append(static_cast<char>(c));
        } else {
            uri.append('%');
            uri.append(hex[c >> 4]);
            uri.append(hex[c & 0x0F]);
        }
    }
    return uri;
}

std::string DBusRevealer::containingFolder(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return trimmed.substr(0, slash);
}

void DBusRevealer::openFolder(const std::string& path) const
{
    fallback_(QUrl::fromEncoded(fileUri(containingFolder(path)), QUrl::StrictMode));
}

void DBusRevealer::reveal(const std::string& path)
{
    if (path.empty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(path);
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
    const auto fallback = fallback_;
    const std::string folder = containingFolder(path);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, fallback, folder](QDBusPendingCallWatcher*) {
                         if (watcher->isError())
                             fallback(QUrl::fromEncoded(fileUri(folder), QUrl::StrictMode));
                         watcher->deleteLater();
                     });
}

}  // namespace dustwane
