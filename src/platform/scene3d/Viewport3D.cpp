#include "platform/scene3d/Viewport3D.h"
#include "platform/scene3d/SceneLog.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <optional>

Viewport3D::Viewport3D(QWidget* parent) : QOpenGLWidget(parent)
{
    setFormat(viewportFormat());
}

Viewport3D::~Viewport3D() = default;

QSurfaceFormat Viewport3D::viewportFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::DefaultRenderableType);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::NoProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(0);
    format.setSwapInterval(1);
    return format;
}

bool Viewport3D::isContextValid() const
{
    // The answer does not change while the process runs.
    static std::optional<bool> cached;
    if (cached)
        return *cached;

    bool valid = false;
    QOpenGLContext context;
    context.setFormat(format());
    if (context.create()) {
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        if (surface.isValid() && context.makeCurrent(&surface)) {
            const QSurfaceFormat actual = context.format();
            const bool es = context.isOpenGLES();
            valid = es ? actual.majorVersion() >= 2
                       : (actual.majorVersion() > 2 || (actual.majorVersion() == 2 && actual.minorVersion() >= 1));
            qCInfo(lcScene) << "device test:" << (es ? "OpenGL ES" : "OpenGL") << actual.majorVersion()
                            << actual.minorVersion()
                            << reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
            context.doneCurrent();
        }
    }
    if (!valid)
        qCInfo(lcScene) << "device test: no usable OpenGL context";
    cached = valid;
    return valid;
}
