#pragma once
// Puts a path or an address on the desktop's clipboard, for when the desktop
// would not open it.
#include <QString>
#include <QUrl>
#include <string>

namespace dustwane::clipboard {

// The path as text and as a file address; the address keeps bytes that are
// not UTF-8 exactly, which the text cannot.
void copyPath(const std::string& path);
void copyAddress(const QUrl& address);
// Plain text, such as a command shown to be run by hand.
void copyText(const QString& text);

}  // namespace dustwane::clipboard
