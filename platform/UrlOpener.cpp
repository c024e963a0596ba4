/*
 * Hands the address and callback straight to a new DesktopLauncher.
 */
#include "UrlOpener.h"

namespace dustwane {

void DesktopUrlOpener::open(const QUrl& url, OpenDone done) { DesktopLauncher().open(url, std::move(done)); }

}  // namespace dustwane
