#pragma once
// Reveal in the desktop's file manager through the freedesktop.org
// FileManager1 interface. Asynchronous: without a session bus, or when no
// file manager answers, it opens the containing folder with the desktop's
// handler instead, and reports failure only when that fails too. Never
// blocks.
#include <QByteArray>
#include <QUrl>
#include <functional>
#include <string>

#include "DesktopLauncher.h"
#include "Revealer.h"

namespace dustwane {

class DBusRevealer final : public Revealer {
public:
    // Opens a folder address and reports whether it opened.
    using Fallback = std::function<void(const QUrl&, OpenDone)>;

    // `fallback` opens the containing folder; the default hands it to the
    // desktop's handler.
    explicit DBusRevealer(Fallback fallback = {});

    void reveal(const std::string& path, Done done) override;

    // file:// address of a raw path, percent-encoded as percentEncodePath.
    static QByteArray fileUri(const std::string& path);

private:
    Fallback fallback_;
};

}  // namespace dustwane
