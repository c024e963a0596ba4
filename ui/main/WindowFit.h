#pragma once
// Opens the window at a size the screen can hold: the wanted size and the
// minimum, each cut down to the screen's available area (less room for the
// window manager's frame) where they do not fit.
#include <QMargins>
#include <QObject>
#include <QQuickWindow>
#include <QRect>
#include <QSize>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace dustwane {

struct FittedWindow {
    QRect geometry;  // where the window opens, centred in the available area
    QSize minimum;

    bool operator==(const FittedWindow&) const = default;
};

// Title bar and borders that a window manager may add around the window;
// they are not known before the window is shown.
inline constexpr QMargins frameAllowance{8, 32, 8, 8};

FittedWindow fitWindow(QSize wanted, QSize minimum, QRect available, QMargins frame = frameAllowance);

// Where a window placed at `current` goes when the available area becomes
// `available` (a panel that reserved its room after the window opened):
// fitted again where it no longer fits, else left where the person put it.
std::optional<FittedWindow> refitWindow(QRect current, QSize wanted, QSize minimum, QRect available,
                                        QMargins frame = frameAllowance);

class WindowFit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Sizes and places `window` on its screen before it is first shown, and
    // again when the screen's available area shrinks below it.
    Q_INVOKABLE void apply(QQuickWindow* window, QSize wanted, QSize minimum) const;
};

}  // namespace dustwane
