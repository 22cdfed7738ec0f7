#include "scene3d/OnScreenLayers.h"

#include "scene3d/Animator.h"
#include "scene3d/Layer3D.h"
#include "scene3d/Motion.h"
#include "scene3d/RowSlide.h"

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

// Moments at which the coming frames are looked at for what a sliding row brings on screen when
// the scene has no frame grid of its own.
constexpr qint64 kUngriddedStepNs = Animator::kDefaultFrameIntervalNs;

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
        fRows.remove(o);
        remove(o);
    });
    // A row that loses a child no longer holds it among those it shows.
    if (Object3D* parent = object->parent3D()) {
        if (const auto row = fRows.find(parent); row != fRows.end()) {
            auto& shown = row->shown;
            shown.erase(std::remove(shown.begin(), shown.end(), object), shown.end());
        }
    }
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
    // The children sliding rows bring on screen in the coming frames, each at the first moment a
    // frame draws it.
    const Animator& animator = Animator::instance();
    const qint64 interval = animator.frameInterval() > 0 ? animator.frameInterval() : kUngriddedStepNs;
    QSet<const TLayer3D*> listed;
    for (auto row = fRows.cbegin(); row != fRows.cend(); ++row) {
        const scene3d::RowSlide* slide = row.key()->rowSlide();
        if (!row->frame || !row->sliding || !slide)
            continue;
        const Object3D& parent = *row.key();
        const int count = parent.childCount();
        const double middle = fViewport.width() / 2.0 - row->frame->position.x();
        for (qint64 t = scene3d::gridTimeAtOrAfter(fNowNs + 1, interval);
             t <= untilNs && t < slide->endNs() + interval; t += interval) {
            const qint64 at = std::min(t, slide->endNs());
            scene3d::drawnAroundMiddle(
                count, middle, [&](int i) { return slide->placeAt(i, at).x; },
                [&](int i) {
                    TLayer3D* layer = parent.child(i)->asLayer();
                    if (!layer || !layer->isVisible())
                        return false;
                    if (!scene3d::drawnAt(*row->frame, slide->courseOf(i), layer->size(), fViewport, at))
                        return false;
                    if (!fIndex.contains(layer) && !listed.contains(layer)) {
                        listed.insert(layer);
                        coming.push_back(Coming{at, layer});
                    }
                    return true;
                });
        }
    }
    std::stable_sort(coming.begin(), coming.end(),
                     [](const Coming& a, const Coming& b) { return a.atNs < b.atNs; });
    if (int(coming.size()) > most)
        coming.resize(std::size_t(std::max(most, 0)));
    return coming;
}

bool OnScreenLayers::look(TLayer3D* layer, const Object3D& root, qint64 nowNs, std::vector<TLayer3D*>* nearby,
                          Schedule schedule) {
    ++fLooked;
    unschedule(layer);
    const std::optional<scene3d::Frame> frame = layer->shownFrameUnder(root);
    const bool sized = layer->width() > 0 && layer->height() > 0;
    if (!frame || !sized) {
        removeEntry(layer);
        return false;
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
        return true;
    }
    removeEntry(layer);
    if (schedule == Schedule::Never)
        return false;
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
        return false;
    }
    // Sliding off screen: looked at again when its course may have brought it on screen (under a
    // moving parent, every time: the parent's course is not followed).
    if (parentMoving || !parent)
        return false;
    const std::optional<scene3d::Frame> parentFrame = parent->shownFrameUnder(root);
    if (!parentFrame)
        return false;
    const qint64 clear = scene3d::nextDrawnAt(*parentFrame, animator.placeCourse(layer), layer->size(),
                                              fViewport, nowNs, animator.frameInterval());
    // Not before the end of its slide, which is told, when it will not come on screen again.
    if (clear != std::numeric_limits<qint64>::max())
        fDueAt.insert(layer, fDue.emplace(clear, layer));
    return false;
}

bool OnScreenLayers::lookWithSubtree(Object3D* object, const Object3D& root, qint64 nowNs,
                                     std::vector<TLayer3D*>* nearby, Schedule schedule) {
    bool shown = false;
    if (TLayer3D* layer = object->asLayer())
        shown = look(layer, root, nowNs, nearby, schedule);
    for (Object3D* child : object->children3D())
        lookWithSubtree(child, root, nowNs, nearby, schedule);
    return shown;
}

std::optional<scene3d::Frame> OnScreenLayers::alongFrame(const Object3D& row, const Object3D& root) const {
    const scene3d::RowSlide* slide = row.rowSlide();
    if (!slide || !slide->isOrderedAlongX() || Animator::instance().isMovingInScene(row))
        return std::nullopt;
    const std::optional<scene3d::Frame> frame = row.shownFrameUnder(root);
    if (!frame || frame->angleY != 0)
        return std::nullopt;
    return frame;
}

void OnScreenLayers::lookRow(Object3D& row, const Object3D& root, qint64 nowNs,
                             std::vector<TLayer3D*>* nearby) {
    Row& state = fRows[&row];
    const scene3d::RowSlide* slide = row.rowSlide();
    state.frame = alongFrame(row, root);
    state.sliding = slide && slide->slidesAt(nowNs);
    const std::vector<TLayer3D*> before = std::exchange(state.shown, {});
    if (!state.frame) {
        // Every child, one by one, as children of any container.
        for (Object3D* child : row.children3D()) {
            if (lookWithSubtree(child, root, nowNs, nearby, Schedule::IfSliding))
                if (TLayer3D* layer = child->asLayer())
                    state.shown.push_back(layer);
        }
        return;
    }
    const qint64 shownAt = Animator::instance().shownTime();
    QSet<const TLayer3D*> found;
    scene3d::drawnAroundMiddle(
        row.childCount(), fViewport.width() / 2.0 - state.frame->position.x(),
        [&](int i) { return slide->placeAt(i, shownAt).x; },
        [&](int i) {
            Object3D* child = row.child(i);
            if (!lookWithSubtree(child, root, nowNs, nearby, Schedule::Never))
                return false;
            if (TLayer3D* layer = child->asLayer()) {
                found.insert(layer);
                state.shown.push_back(layer);
            }
            return true;
        });
    // Those on screen before and not found now have left it (or stand where the walk did not go).
    for (TLayer3D* layer : before) {
        if (found.contains(layer))
            continue;
        if (lookWithSubtree(layer, root, nowNs, nearby, Schedule::Never))
            state.shown.push_back(layer);
    }
}

void OnScreenLayers::lookAll(const Object3D& object, const Object3D& root, qint64 nowNs,
                             std::vector<TLayer3D*>* nearby) {
    for (Object3D* child : object.children3D()) {
        if (TLayer3D* layer = child->asLayer())
            look(layer, root, nowNs, nearby);
        if (!child->children3D().empty() && Animator::instance().isMoving(child))
            fMovingParents.insert(child);
        if (child->rowSlide())
            lookRow(*child, root, nowNs, nearby);
        else
            lookAll(*child, root, nowNs, nearby);
    }
}

void OnScreenLayers::update(Object3D& root, const QSizeF& viewport, qint64 nowNs,
                            std::vector<TLayer3D*>* nearby) {
    fLooked = 0;
    const qint64 lastNowNs = std::exchange(fNowNs, nowNs);
    if (fAll || viewport != fViewport || fChanged.contains(&root)) {
        fAll = false;
        fViewport = viewport;
        fChanged.clear();
        fEntries.clear();
        fIndex.clear();
        fDue.clear();
        fDueAt.clear();
        fMovingParents.clear();
        fRows.clear();
        lookAll(root, root, nowNs, nearby);
        return;
    }
    const Animator& animator = Animator::instance();
    // The layers on screen (their opacity and the places above them may have changed), every layer
    // in a subtree that changed or under a sliding parent, and the sliding layers due again; a
    // layer looked at twice comes out the same. The children of a row that changed or slides are
    // found along the row instead.
    std::vector<TLayer3D*> again;
    again.reserve(fEntries.size() + std::size_t(fChanged.size()));
    for (const Entry& entry : fEntries)
        again.push_back(entry.layer);
    QSet<Object3D*> rows;
    for (auto row = fRows.cbegin(); row != fRows.cend(); ++row) {
        const scene3d::RowSlide* slide = row.key()->rowSlide();
        // Sliding, or slid at the last look: its children have moved on.
        if (row->sliding || (slide && slide->slidesAt(nowNs)) ||
            (slide && slide->endNs() > lastNowNs && slide->endNs() <= nowNs))
            rows.insert(row.key());
    }
    const auto addSubtree = [&](const auto& self, Object3D* object) -> void {
        if (TLayer3D* layer = object->asLayer())
            again.push_back(layer);
        if (object->rowSlide()) {
            rows.insert(object);
            return;
        }
        for (Object3D* child : object->children3D())
            self(self, child);
    };
    for (Object3D* object : std::as_const(fChanged)) {
        if (!object->children3D().empty() && animator.isMoving(object))
            fMovingParents.insert(object);
        if (!object->rowSlide() && fRows.contains(object)) {
            // No row any more: its children are looked at one by one from now on.
            fRows.remove(object);
            for (Object3D* child : object->children3D())
                addSubtree(addSubtree, child);
        }
        addSubtree(addSubtree, object);
    }
    fChanged.clear();
    for (auto it = fMovingParents.begin(); it != fMovingParents.end();) {
        addSubtree(addSubtree, *it);
        it = animator.isMoving(*it) ? std::next(it) : fMovingParents.erase(it);
    }
    for (auto it = fDue.cbegin(); it != fDue.cend() && it->first <= nowNs; ++it)
        again.push_back(it->second);
    std::sort(again.begin(), again.end());
    again.erase(std::unique(again.begin(), again.end()), again.end());
    for (TLayer3D* layer : again) {
        // A child of a row found along it is looked at with its row.
        const Object3D* parent = layer->parent3D();
        if (parent && rows.contains(const_cast<Object3D*>(parent)))
            continue;
        const auto row = parent ? fRows.constFind(const_cast<Object3D*>(parent)) : fRows.cend();
        look(layer, root, nowNs, nearby,
             row != fRows.cend() && row->frame ? Schedule::Never : Schedule::IfSliding);
    }
    for (Object3D* row : std::as_const(rows))
        lookRow(*row, root, nowNs, nearby);
}
