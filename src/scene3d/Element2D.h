#pragma once
// A 2D element on a layer's surface: a rectangle in its parent's coordinates (surface pixels) that
// paints itself and then its children, in order. Elements form a small tree owned from the top:
// an element frees its children, the layer frees its root.
//
// An element takes the mouse or lets presses through (MouseMode); the one that takes a press gets
// its OnMouseDown handler called with itself as sender and the point in its own coordinates.
// Changing anything that shows marks the layer's surface for redrawing.

#include "scene3d/SceneTypes.h"

#include <QRectF>

#include <memory>
#include <vector>

class QPainter;
class PaintContext;

// Whoever shows a tree of elements on its surface (a layer): told when anything in the tree changes
// that shows.
class SurfaceOwner {
public:
    virtual void surfaceChanged() = 0;

protected:
    ~SurfaceOwner() = default;
};

class Element2D {
public:
    // The new element is appended to `parent`'s children, which then owns it.
    explicit Element2D(Element2D* parent = nullptr);
    virtual ~Element2D();
    Element2D(const Element2D&) = delete;
    Element2D& operator=(const Element2D&) = delete;

    Element2D* parent() const { return fParent; }
    const std::vector<std::unique_ptr<Element2D>>& children() const { return fChildren; }
    // Frees every child (and their subtrees).
    void clearChildren();

    QRectF geometry() const { return fGeometry; }
    void setGeometry(const QRectF& geometry);
    bool isVisible() const { return fVisible; }
    void show();
    void hide();
    MouseMode mouseMode() const { return fMouseMode; }
    void setMouseMode(MouseMode mode) { fMouseMode = mode; }
    Qt::CursorShape cursor() const { return fCursor; }
    void setCursor(Qt::CursorShape cursor) { fCursor = cursor; }
    int tag() const { return fTag; }
    void setTag(int tag) { fTag = tag; }

    MouseDownHandler onMouseDown() const { return fOnMouseDown; }
    void setOnMouseDown(MouseDownHandler handler) { fOnMouseDown = std::move(handler); }
    NotifyHandler onDblClick() const { return fOnDblClick; }
    void setOnDblClick(NotifyHandler handler) { fOnDblClick = std::move(handler); }

    // Makes this element the root of the surface of `owner`, which is told of every change in the
    // tree from now on (nullptr: nobody).
    void setSurfaceOwner(SurfaceOwner* owner) { fOwner = owner; }

    // The pictures the visible elements of this subtree draw from files, in drawing order.
    void collectPictures(std::vector<PictureRef>& out) const;

    // Paints this element and its visible children; the painter's origin is the parent's.
    virtual void paintTree(QPainter& painter, PaintContext& context) const;
    // The topmost visible element in this subtree that takes the mouse at `point` (parent's
    // coordinates), with the point in that element's coordinates.
    ElementHit elementAt(const QPointF& point);

protected:
    // Paints the element itself in its own coordinates (origin at its top-left corner).
    virtual void paint(QPainter& painter, PaintContext& context) const;
    void paintChildren(QPainter& painter, PaintContext& context) const;
    // Marks the surface that shows this element for redrawing.
    void invalidate() const;
    // Adds the pictures this element itself draws from files (not its children's).
    virtual void addOwnPictures(std::vector<PictureRef>&) const {}

private:
    Element2D* fParent = nullptr;
    std::vector<std::unique_ptr<Element2D>> fChildren;
    SurfaceOwner* fOwner = nullptr; // set on the root element only
    QRectF fGeometry;
    bool fVisible = true;
    MouseMode fMouseMode = MouseMode::Ignores;
    Qt::CursorShape fCursor = Qt::ArrowCursor;
    int fTag = 0;
    MouseDownHandler fOnMouseDown;
    NotifyHandler fOnDblClick;
};
