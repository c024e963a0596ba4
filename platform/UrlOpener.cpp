#include "UrlOpener.h"

#include <QDesktopServices>

namespace dustwane {

namespace {
UrlOpener* replacement = nullptr;
}

void DesktopUrlOpener::open(const QUrl& url)
{
    // Hands the address to the platform's handler (xdg-open or the portal),
    // which starts the browser detached; nothing here waits for it.
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

UrlOpener& urlOpener()
{
    static DesktopUrlOpener desktop;
    return replacement ? *replacement : desktop;
}

void setUrlOpener(UrlOpener* opener)
{
    replacement = opener;
}

}  // namespace dustwane
