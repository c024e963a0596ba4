#include "WindowFit.h"

#include <QScreen>
#include <algorithm>

namespace dustwane {

FittedWindow fitWindow(QSize wanted, QSize minimum, QRect available, QMargins frame) {
    const QRect room = available.marginsRemoved(frame);
    const QSize roomSize = room.size().expandedTo(QSize(1, 1));
    FittedWindow fitted;
    // Where the minimum does not fit, the available size wins.
    fitted.minimum = minimum.boundedTo(roomSize);
    const QSize size = wanted.boundedTo(roomSize).expandedTo(fitted.minimum);
    // Centred in the room left inside the frame, so that a frame added
    // around it stays on the screen too.
    const QPoint topLeft(room.x() + std::max(0, (room.width() - size.width()) / 2),
                         room.y() + std::max(0, (room.height() - size.height()) / 2));
    fitted.geometry = QRect(topLeft, size);
    return fitted;
}

std::optional<FittedWindow> refitWindow(QRect current, QSize wanted, QSize minimum, QRect available, QMargins frame) {
    const QRect room = available.marginsRemoved(frame);
    if (room.contains(current)) return std::nullopt;
    // Kept no larger than it was: a window made smaller by hand stays so.
    return fitWindow(wanted.boundedTo(current.size()), minimum, available, frame);
}

void WindowFit::apply(QQuickWindow* window, QSize wanted, QSize minimum) const {
    if (!window || !window->screen()) return;
    const FittedWindow fitted = fitWindow(wanted, minimum, window->screen()->availableGeometry());
    window->setMinimumSize(fitted.minimum);
    window->setGeometry(fitted.geometry);
    QScreen* screen = window->screen();
    QObject::connect(screen, &QScreen::availableGeometryChanged, window,
                     [window, screen, wanted, minimum](const QRect& available) {
                         if (window->screen() != screen) return;  // moved to another screen since
                         const auto refitted = refitWindow(window->geometry(), wanted, minimum, available);
                         if (!refitted) return;
                         window->setMinimumSize(refitted->minimum);
                         window->setGeometry(refitted->geometry);
                     });
}

}  // namespace dustwane
