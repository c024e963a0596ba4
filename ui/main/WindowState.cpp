/*
 * Holds window-wide flags for the deep inspection view, the notebook and the about panel, and the
 * path of the last reveal that failed. Each setter passes its field and change signal to
 * changeAndAnnounce. revealFailure and copyUnrevealedPath both read that stored path.
 */
#include "WindowState.h"

#include <QPointer>

#include "ChangeAnnouncing.h"
#include "Clipboard.h"
#include "FailureTexts.h"
#include "Formats.h"

namespace dustwane {

WindowState::WindowState(std::shared_ptr<Revealer> revealer, QObject* parent)
    : QObject(parent), revealer_(std::move(revealer)) {}

void WindowState::setShowingDeepInspection(bool value) {
    changeAndAnnounce(this, showingDeepInspection_, value, &WindowState::showingDeepInspectionChanged);
}

void WindowState::setShowButlersNotebook(bool value) {
    changeAndAnnounce(this, showButlersNotebook_, value, &WindowState::showButlersNotebookChanged);
}

void WindowState::setShowAboutDustwane(bool value) {
    changeAndAnnounce(this, showAboutDustwane_, value, &WindowState::showAboutDustwaneChanged);
}

void WindowState::enterDeepInspection() { setShowingDeepInspection(true); }
void WindowState::openNotebook() { setShowButlersNotebook(true); }
void WindowState::openAbout() { setShowAboutDustwane(true); }

// Without a revealer, or with an empty path, nothing happens and an earlier failure message stays.
void WindowState::revealPath(const QByteArray& path) {
    if (!revealer_ || path.isEmpty()) return;
    // A new request replaces the message about an earlier one.
    setUnrevealedPath(std::nullopt);
    const std::string raw = path.toStdString();
    // The callback may come after this object is gone; the QPointer guard skips it then. Only a
    // failed reveal stores the path, which revealFailure turns into a message naming its last
    // component.
    revealer_->reveal(raw, [guard = QPointer<WindowState>(this), raw](bool shown) {
        if (guard && !shown) guard->setUnrevealedPath(raw);
    });
}

void WindowState::setUnrevealedPath(std::optional<std::string> path) {
    changeAndAnnounce(this, unrevealedPath_, std::move(path), &WindowState::revealFailureChanged);
}

QString WindowState::revealFailure() const {
    return unrevealedPath_ ? failuretexts::revealFailed(formats::lastComponent(*unrevealedPath_)) : QString();
}

void WindowState::copyUnrevealedPath() {
    if (unrevealedPath_) clipboard::copyPath(*unrevealedPath_);
}

void WindowState::dismissRevealFailure() { setUnrevealedPath(std::nullopt); }

}  // namespace dustwane
