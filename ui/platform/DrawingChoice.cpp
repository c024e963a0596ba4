#include "DrawingChoice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>
#include <array>

namespace dustwane::drawing {

bool isSoftwareRasterizer(QByteArrayView renderer) {
    // Mesa's llvmpipe, softpipe and swrast, and Windows' own fallback.
    static constexpr std::array<QByteArrayView, 5> names{"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                                         "GDI Generic"};
    for (const QByteArrayView name : names)
        if (QByteArrayView(renderer).contains(name)) return true;
    return false;
}

namespace {

// The renderer OpenGL would draw with, read from a throwaway context; empty
// when there is no OpenGL at all (Qt then makes its own choice).
QByteArray openGlRenderer() {
    QOpenGLContext context;
    if (!context.create()) return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return {};
    const auto* text = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer = text != nullptr ? QByteArray(text) : QByteArray();
    context.doneCurrent();
    return renderer;
}

}  // namespace

bool preferSoftwareWithoutGpu() {
#if defined(Q_OS_MACOS) || defined(Q_OS_WIN)
    return false;  // Qt Quick draws with Metal or Direct3D there, not OpenGL
#endif
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) return false;
    if (!isSoftwareRasterizer(openGlRenderer())) return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}

}  // namespace dustwane::drawing
