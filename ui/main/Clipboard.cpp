/*
 * Writes paths, web addresses or plain text to the desktop clipboard through QGuiApplication.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "DBusRevealer.h"
#include "Formats.h"

namespace dustwane::clipboard {

void copyPath(const std::string& path) {
    // setMimeData takes ownership of this object, so it is not deleted here; the same holds in
    // copyAddress.
    auto* data = new QMimeData;
    data->setText(formats::text(path));
    data->setUrls({QUrl::fromEncoded(DBusRevealer::fileUri(path), QUrl::StrictMode)});
    QGuiApplication::clipboard()->setMimeData(data);
}

void copyAddress(const QUrl& address) {
    auto* data = new QMimeData;
    data->setText(address.toString());
    data->setUrls({address});
    QGuiApplication::clipboard()->setMimeData(data);
}

void copyText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace dustwane::clipboard
