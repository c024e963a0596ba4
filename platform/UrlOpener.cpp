#include "UrlOpener.h"

namespace dustwane {

namespace {
UrlOpener* replacement = nullptr;
}

void DesktopUrlOpener::open(const QUrl& url, OpenDone done)
{
    DesktopLauncher().open(url, std::move(done));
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
