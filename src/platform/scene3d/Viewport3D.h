#pragma once
// The 3D viewport of the cover-flow window: an OpenGL widget that draws the screen-projected scene
// and the 2D controls over it.

#include <QOpenGLWidget>
#include <QSurfaceFormat>

class Viewport3D : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit Viewport3D(QWidget* parent = nullptr);
    ~Viewport3D() override;

    // The surface format every viewport asks for: OpenGL 2.1 (or ES 2.0) with a depth buffer.
    static QSurfaceFormat viewportFormat();

    // The device test: whether a context with this viewport's format can be created and made
    // current. A QOpenGLWidget makes its own context only when first painted, too late for the
    // window choice, so the test uses a context of its own on an offscreen surface.
    bool isContextValid() const;
};
