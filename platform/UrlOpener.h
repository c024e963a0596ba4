#pragma once
// Opens an address with the desktop's handler for it (the default browser for
// a web page). Fire-and-forget: never blocks, never reports.
#include <QUrl>

namespace dustwane {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override;
};

// The opener the screens use: the desktop's unless a test put another in place.
UrlOpener& urlOpener();
// Replaces the opener used by the screens; nullptr restores the desktop's.
// The caller keeps ownership.
void setUrlOpener(UrlOpener* opener);

}  // namespace dustwane
