#pragma once
// Small shared vocabulary of the scene layer.

#include <QPointF>
#include <QSize>
#include <QString>
#include <Qt>

#include <functional>

class Element2D;
class Object3D;

// Whether an object or 2D element takes mouse presses; one that ignores them lets them through to
// what lies below.
enum class MouseMode { Takes, Ignores };
// Whether a 3D object writes depth (hides what is drawn behind it later).
enum class DepthWrite { On, Off };
// How a surface obtains pictures that are still to be decoded from their files.
enum class LoadMode {
    Background, // decode on the thread pool, draw without them meanwhile, redraw when they arrive
    Blocking    // decode on the calling thread before drawing
};

// How finely a layer's surface is painted: at its own size, or as a stand-in a quarter as wide and
// as high, drawn stretched while the pictures at full size are not ready or there is no time to
// paint them (a cover passing by in a fast slide).
enum class SurfaceDetail { Full, Reduced };

// A picture a surface shows: its file and the pixel size it is drawn at.
struct PictureRef {
    QString source;
    QSize size;
    // What a reduced surface shows in its place; empty: the source's reduced version.
    QString standIn;
    // The picture a surface of `reduced` detail asks for.
    const QString& sourceAt(bool reduced) const { return reduced && !standIn.isEmpty() ? standIn : source; }
};

// A mouse press on a 2D element: sender, button, modifiers, position in the element's coordinates.
using MouseDownHandler = std::function<void(Element2D* sender, Qt::MouseButton button,
                                            Qt::KeyboardModifiers shift, float x, float y)>;
// A notification without arguments but its sender (double-click).
using NotifyHandler = std::function<void(Element2D* sender)>;

// The nearest 3D object under a viewport pixel, and the point on its surface (surface pixels).
struct SceneHit {
    Object3D* object = nullptr;
    QPointF surfacePoint;
    double z = 0;
};

// The topmost 2D element of a surface that takes the mouse at a point, and the point in the
// element's own coordinates.
struct ElementHit {
    Element2D* element = nullptr;
    QPointF localPoint;
};
