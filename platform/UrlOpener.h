#pragma once
// Opens an address with the desktop's handler for it (the default browser for
// a web page). Never blocks; tells afterwards whether the desktop took it, so
// that a failure can be said on the screen.
#include <QUrl>

#include "DesktopLauncher.h"

namespace dustwane {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // `done` is called once, on the thread that asked (possibly before open
    // returns); it may be empty.
    virtual void open(const QUrl& url, OpenDone done) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url, OpenDone done) override;
};

}  // namespace dustwane
