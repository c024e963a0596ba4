#pragma once
// How the window draws. On Linux Qt Quick draws through OpenGL; where
// OpenGL is only a software rasterizer (no GPU: a virtual machine, a remote
// or headless display), Qt Quick's own software renderer draws the same
// window with far less work per frame, so it is chosen instead.
#include <QByteArrayView>

namespace dustwane::drawing {

// Whether an OpenGL renderer string (GL_RENDERER) names a software rasterizer.
bool isSoftwareRasterizer(QByteArrayView renderer);

// Chooses Qt Quick's software renderer when OpenGL would draw on the
// processor. The person's own choice (QT_QUICK_BACKEND, QSG_RHI_BACKEND)
// stands. Needs the QGuiApplication; call it before any window exists.
// Returns whether the software renderer was chosen.
bool preferSoftwareWithoutGpu();

}  // namespace dustwane::drawing
