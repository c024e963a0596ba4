#pragma once
// What the butler says when the desktop does not take a request: a reveal in
// the file manager, or the website in a browser.
#include <QString>
#include <QtGlobal>

namespace dustwane::failuretexts {

// The desktop's words for the programs that did not answer; a platform
// with its own names for them changes only these.
inline constexpr const char* fileManager = QT_TRANSLATE_NOOP("FailureTexts", "the file manager");
inline constexpr const char* webBrowser = QT_TRANSLATE_NOOP("FailureTexts", "the web browser");

// "My apologies: the file manager did not answer, so I could not show you
// “{name}”. I can copy its path instead."
QString revealFailed(const QString& name);
// "My apologies: the web browser did not answer, so the website did not
// open. I can copy its address instead."
QString websiteFailed();

}  // namespace dustwane::failuretexts
