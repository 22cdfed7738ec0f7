#include "scene3d/OnScreenLayers.h"

#include "scene3d/Animator.h"
#include "scene3d/Layer3D.h"
#include "scene3d/Motion.h"

#include <algorithm>
#include <limits>

namespace {

template <typename F> void forEachInSubtree(Object3D* object, const F& f) {
    f(object);
    for (Object3D* child : object->children3D())
        forEachInSubtree(child, f);
}

QVarLengthArray<int, 4> treeOrder(const Object3D& object, const Object3D& root) {
    QVarLengthArray<int, 4> order;
    for (const Object3D* p = &object; p && p != &root; p = p->parent3D())
        order.append(p->indexInParent());
    std::reverse(order.begin(), order.end());
    return order;
}

} // namespace

bool OnScreenLayers::isBefore(const QVarLengthArray<int, 4>& a, const QVarLengthArray<int, 4>& b) {
    return std::lexicographical_compare(a.cbegin(), a.cend(), b.cbegin(), b.cend());
}

void OnScreenLayers::changed(Object3D* object) {
    if (!fAll)
        fChanged.insert(object);
}

void OnScreenLayers::leaving(Object3D* object) {
    forEachInSubtree(object, [this](Object3D* o) {
        fChanged.remove(o);
        fMovingParents.remove(o);
        remove(o);
    });
}

void OnScreenLayers::remove(const Object3D* object) {
    removeEntry(object);
    unschedule(object);
}

void OnScreenLayers::removeEntry(const Object3D* object) {
    const auto found = fIndex.constFind(object);
    if (found == fIndex.cend())
        return;
    const std::size_t i = *found;
    fIndex.erase(found);
    if (i + 1 != fEntries.size()) {
        fEntries[i] = std::move(fEntries.back());
        fIndex[fEntries[i].layer] = i;
    }
    fEntries.pop_back();
}

void OnScreenLayers::unschedule(const Object3D* object) {
    const auto due = fDueAt.constFind(object);
    if (due == fDueAt.cend())
        return;
    fDue.erase(*due);
    fDueAt.erase(due);
}

std::vector<OnScreenLayers::Coming> OnScreenLayers::comingBy(qint64 untilNs, int most) const {
    std::vector<Coming> coming;
    for (auto it = fDue.cbegin(); it != fDue.cend() && it->first <= untilNs && int(coming.size()) < most;
         ++it)
        coming.push_back(Coming{it->first, it->second});
    return coming;
}

void OnScreenLayers::look(TLayer3D* layer, const Object3D& root, qint64 nowNs,
                          std::vector<TLayer3D*>* nearby) {
    ++fLooked;
    unschedule(layer);
    const std::optional<scene3d::Frame> frame = layer->shownFrameUnder(root);
    const bool sized = layer->width() > 0 && layer->height() > 0;
    if (!frame || !sized) {
        removeEntry(layer);
        return;
    }
    const scene3d::Frame drawn = scene3d::drawnFrame(*frame, layer->size());
    if (scene3d::meetsViewport(drawn, layer->size(), fViewport)) {
        // The order too: removing an earlier sibling moves a layer up.
        Entry entry{layer, drawn, treeOrder(*layer, root)};
        const auto found = fIndex.constFind(layer);
        if (found != fIndex.cend()) {
            fEntries[*found] = std::move(entry);
        } else {
            fIndex.insert(layer, fEntries.size());
            fEntries.push_back(std::move(entry));
        }
        return;
    }
    removeEntry(layer);
    const Animator& animator = Animator::instance();
    Object3D* parent = layer->parent3D();
    const bool moving = animator.isMoving(layer);
    const bool parentMoving = parent && animator.isMovingInScene(*parent);
    if (!moving && !parentMoving) {
        if (nearby) {
            const QRectF view(QPointF(0, 0), fViewport);
            const QRectF around = view.adjusted(-fViewport.width(), -fViewport.height() / 2,
                                                fViewport.width(), fViewport.height() / 2);
            const std::optional<QRectF> bounds = scene3d::projectedBounds(drawn, layer->size(), fViewport);
            if (bounds && bounds->intersects(around))
                nearby->push_back(layer);
        }
        return;
    }
    // Sliding off screen: looked at again when its course may have brought it on screen (under a
    // moving parent, every time: the parent's course is not followed).
    if (parentMoving || !parent)
        return;
    const std::optional<scene3d::Frame> parentFrame = parent->shownFrameUnder(root);
    if (!parentFrame)
        return;
    const qint64 clear = scene3d::nextDrawnAt(*parentFrame, animator.placeCourse(layer), layer->size(),
                                              fViewport, nowNs, animator.frameInterval());
    // Not before the end of its slide, which is told, when it will not come on screen again.
    if (clear != std::numeric_limits<qint64>::max())
        fDueAt.insert(layer, fDue.emplace(clear, layer));
}

void OnScreenLayers::lookAll(const Object3D& object, const Object3D& root, qint64 nowNs,
                             std::vector<TLayer3D*>* nearby) {
    for (Object3D* child : object.children3D()) {
        if (TLayer3D* layer = child->asLayer())
            look(layer, root, nowNs, nearby);
        if (!child->children3D().empty() && Animator::instance().isMoving(child))
            fMovingParents.insert(child);
        lookAll(*child, root, nowNs, nearby);
    }
}

void OnScreenLayers::update(Object3D& root, const QSizeF& viewport, qint64 nowNs,
                            std::vector<TLayer3D*>* nearby) {
    fLooked = 0;
    if (fAll || viewport != fViewport || fChanged.contains(&root)) {
        fAll = false;
        fViewport = viewport;
        fChanged.clear();
        fEntries.clear();
        fIndex.clear();
        fDue.clear();
        fDueAt.clear();
        fMovingParents.clear();
        lookAll(root, root, nowNs, nearby);
        return;
    }
    const Animator& animator = Animator::instance();
    // The layers on screen (their opacity and the places above them may have changed), every layer
    // in a subtree that changed or under a sliding parent, and the sliding layers due again; a
    // layer looked at twice comes out the same.
    std::vector<TLayer3D*> again;
    again.reserve(fEntries.size() + std::size_t(fChanged.size()));
    for (const Entry& entry : fEntries)
        again.push_back(entry.layer);
    const auto addSubtree = [&again](Object3D* object) {
        forEachInSubtree(object, [&again](Object3D* o) {
            if (TLayer3D* layer = o->asLayer())
                again.push_back(layer);
        });
    };
    for (Object3D* object : std::as_const(fChanged)) {
        if (!object->children3D().empty() && animator.isMoving(object))
            fMovingParents.insert(object);
        addSubtree(object);
    }
    fChanged.clear();
    for (auto it = fMovingParents.begin(); it != fMovingParents.end();) {
        addSubtree(*it);
        it = animator.isMoving(*it) ? std::next(it) : fMovingParents.erase(it);
    }
    for (auto it = fDue.cbegin(); it != fDue.cend() && it->first <= nowNs; ++it)
        again.push_back(it->second);
    std::sort(again.begin(), again.end());
    again.erase(std::unique(again.begin(), again.end()), again.end());
    for (TLayer3D* layer : again)
        look(layer, root, nowNs, nearby);
}
