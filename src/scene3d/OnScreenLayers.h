#pragma once
// Which layers of a scene are on screen, kept up to date from what changed rather than found anew
// every frame: a layer that was off screen and has not moved (nor has anything above it, nor the
// viewport's size) is still off screen. So the work of a frame follows what is on screen, not the
// number of objects in the scene.
//
// The host tells it what changed (changed(), leaving()); update() looks again at those objects and
// the layers under them, and at the layers on screen (whose opacity may have changed unannounced).
//
// A layer sliding along an animation is not announced as it moves, only when its course begins or
// ends. Off screen, it is looked at again only when its course could have brought it on screen
// (clearUntil, worked out from the course and the projection), and not before its slide ends when
// it will not come on screen again; so a slide that passes thousands of covers costs a frame the
// few it shows. With the animator's frame grid, it is looked at again at the first frame moment at
// which it is drawn, and not at all when it passes the screen between two frames: the layers due
// are then exactly those the coming frames show, in the order they show them.
//
// The children of a row (Object3D::setRowSlide) whose places stand in index order along X, in a row
// that is neither turned nor moving itself, are not looked at one by one: whenever the row changes
// or slides, the ones on screen are found along the row (bisection and a short walk), so a move of
// a row of any length costs what is on screen. What stands under a row's child is looked at with
// it. A row that does not qualify has its children looked at one by one, as any others.

#include "scene3d/ScreenSpace.h"

#include <QHash>
#include <QSet>
#include <QSizeF>
#include <QVarLengthArray>

#include <map>
#include <optional>
#include <vector>

class TLayer3D;
class Object3D;

class OnScreenLayers {
public:
    struct Entry {
        TLayer3D* layer = nullptr;
        scene3d::Frame frame;          // drawn: the whole-pixel rule applied, opacity accumulated
        QVarLengthArray<int, 4> order; // child indices from the root down: the tree order
    };

    // The object's place, size, visibility or scene parent changed, or the course of its place.
    void changed(Object3D* object);
    // The object and its subtree leave the scene.
    void leaving(Object3D* object);

    // Brings the entries up to date for the scene under `root` in a viewport of `viewport` at time
    // `nowNs` on the animator's clock. Layers looked at again that stand still off screen but
    // within a viewport's width or half its height of it are added to `nearby` when given (their
    // pictures are worth reading ahead).
    void update(Object3D& root, const QSizeF& viewport, qint64 nowNs, std::vector<TLayer3D*>* nearby);

    // How many layers the last update looked at.
    int lookedAt() const { return fLooked; }
    // The layers on screen after the last update, in no particular order.
    const std::vector<Entry>& entries() const { return fEntries; }
    // Sliding layers off screen that may come on screen by `untilNs`, soonest first, at most `most`
    // of them, each with the moment it may be drawn first.
    struct Coming {
        qint64 atNs = 0;
        TLayer3D* layer = nullptr;
    };
    std::vector<Coming> comingBy(qint64 untilNs, int most) const;
    // Whether tree order `a` comes before `b` (a parent before its children, earlier children
    // before later ones).
    static bool isBefore(const QVarLengthArray<int, 4>& a, const QVarLengthArray<int, 4>& b);

private:
    // What is kept of a row whose children are found along it.
    struct Row {
        std::vector<TLayer3D*> shown;        // its children on screen after the last look
        std::optional<scene3d::Frame> frame; // the row's own frame then, when found along it
        bool sliding = false;                // whether it slid then
    };
    enum class Schedule { IfSliding, Never };

    // Looks at a layer: makes, updates or removes its entry; true when it is on screen.
    bool look(TLayer3D* layer, const Object3D& root, qint64 nowNs, std::vector<TLayer3D*>* nearby,
              Schedule schedule = Schedule::IfSliding);
    void lookAll(const Object3D& object, const Object3D& root, qint64 nowNs, std::vector<TLayer3D*>* nearby);
    // Looks at a layer and what stands under it; true when the layer is on screen.
    bool lookWithSubtree(Object3D* object, const Object3D& root, qint64 nowNs, std::vector<TLayer3D*>* nearby,
                         Schedule schedule);
    // Looks at a row's children: those on screen found along it, or every one.
    void lookRow(Object3D& row, const Object3D& root, qint64 nowNs, std::vector<TLayer3D*>* nearby);
    // The row's frame when its children can be found along it.
    std::optional<scene3d::Frame> alongFrame(const Object3D& row, const Object3D& root) const;
    void remove(const Object3D* object);
    void removeEntry(const Object3D* object);
    void unschedule(const Object3D* object);

    QSet<Object3D*> fChanged;
    bool fAll = true;
    int fLooked = 0;
    QSizeF fViewport;
    std::vector<Entry> fEntries;
    QHash<const Object3D*, std::size_t> fIndex; // entry of each layer on screen
    // Sliding layers off screen by the moment they are to be looked at again.
    std::multimap<qint64, TLayer3D*> fDue;
    QHash<const Object3D*, std::multimap<qint64, TLayer3D*>::iterator> fDueAt;
    // Containers whose own place slides: the layers under them are looked at every time.
    QSet<Object3D*> fMovingParents;
    QHash<Object3D*, Row> fRows;
    qint64 fNowNs = 0; // of the last update
};
