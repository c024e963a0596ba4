#pragma once
// Hands an address to the desktop's handler for it (xdg-open) and tells,
// shortly after, whether a handler took it. Never blocks.
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace dustwane {

// Called once, on the thread that asked: whether the desktop took the request.
using OpenDone = std::function<void(bool opened)>;

class DesktopLauncher {
public:
    // `program` is called with the address as its one argument; a handler
    // still running after `handOff` is taken to have the address (some stay
    // in the foreground until their window closes).
    explicit DesktopLauncher(QString program = QStringLiteral("xdg-open"),
                             std::chrono::milliseconds handOff = std::chrono::seconds(4));

    // Reports false when the program cannot be started or exits with an
    // error; without the program, Qt's own handler is asked instead.
    void open(const QUrl& url, OpenDone done) const;

private:
    QString program_;
    std::chrono::milliseconds handOff_;
};

}  // namespace dustwane
