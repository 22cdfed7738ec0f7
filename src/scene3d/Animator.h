#pragma once
// Property animation of scene objects. One process-wide animator holds a lean record per running
// animation (no QObject per animation) and one driver on Qt's animation timer advances them all, so
// tens of thousands of animations can run at once.
//
// The rule: starting an animation of a property of an object first finishes a still running
// animation of the same property on the same object at once (the property jumps to that
// animation's target), then moves the property linearly from its current value to the new target
// over the duration, by elapsed real time; at the end the value is exactly the target. Different
// properties of one object run side by side.
//
// Since every course is linear with a known start, target and time, the animator also says where
// an object will stand at any later moment (read-ahead, and whether a slide ever shows). The
// children of a row (Object3D::setRowSlide) move along their row's record instead of animations
// of their own; the animator answers for them from the record, and ticks while the row slides.
//
// The scene shows its real clock in steps of the screen's frame interval: the values are those of
// the latest multiple of the interval, never more than one interval behind the clock. A screen
// shows no more frames than that, and so the moments frames show are known ahead: what will be on
// screen in the next frames (and so which pictures to read first) follows from the courses alone,
// however fast and however many objects slide. A clock given with setTimeSource() has a grid of
// its own, none unless given: whoever steps it chooses the moments the frames show.
//
// With the desktop's motion reduced, every animation ends at once: the property is set to its
// target when the animation is asked for, and those running when motion becomes reduced jump to
// theirs. The same holds for the fades objects run on their own (Object3D::fadeOpacity).

#include "desktop/ReducedMotion.h"
#include "scene3d/Motion.h"
#include "scene3d/Object3D.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QStringView>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class QTimer;

// Tells whoever draws that running animations have moved on (once per tick, however many run).
class AnimationTicks : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ticked();
};

class Animator {
public:
    static Animator& instance();

    // Starts an animation of `channel` of `object` towards `target` over `seconds` (0 or less:
    // the property is set at once), from now or from `startNs` when given (a moment just past:
    // the animations of one move all run from the moment it was asked for).
    void start(Object3D* object, Object3D::Channel channel, float target, double seconds,
               std::optional<qint64> startNs = std::nullopt);
    // Whether `channel` of `object` is being animated.
    bool isRunning(const Object3D* object, Object3D::Channel channel) const;
    // The course of `channel` of `object`: its running animation, or a still one at the current
    // value.
    scene3d::LinearCourse course(const Object3D* object, Object3D::Channel channel) const;
    // The course of the object's place (position and turn), for predicting where it will be.
    scene3d::PlaceCourse placeCourse(const Object3D* object) const;
    // Whether the object's position or turn is being animated.
    bool isMoving(const Object3D* object) const;
    // Whether the object or one of its scene parents is moving.
    bool isMovingInScene(const Object3D& object) const;
    // When the last running place animation of the object and its scene parents ends (0 when none
    // runs).
    qint64 placeCourseEnd(const Object3D& object) const;
    // Where the object will stand at time t under `root` by the courses of its place and of its scene
    // parents' places (as shownFrameUnder() for the present, visibility aside); nullopt when it is
    // not under `root`.
    std::optional<scene3d::Frame> frameUnderAt(const Object3D& object, const Object3D& root, qint64 t) const;
    // Number of running animations, a sliding row counting as one, and the fades of objects
    // (Object3D::fadeOpacity) as one until the last one begun would have ended.
    int runningCount() const {
        return int(fRecords.size() + fRows.size()) + (sceneTime() < fFadesUntilNs ? 1 : 0);
    }
    // An object's fade (Object3D::fadeOpacity) runs until `endNs`: ticks until then.
    void fadeStarted(qint64 endNs);
    // Fades started before the clock was changed or motion became reduced no longer count: the
    // objects stand at their targets. Changes at each of those.
    quint64 fadeEpoch() const { return fFadeEpoch; }
    // A row's slide has been set (Object3D::setRowSlide): ticks until it ends.
    void rowSlideStarted(Object3D* row);

    void setMotion(desktop::Motion motion);
    desktop::Motion motion() const { return fMotion; }

    // Moves every running animation to the current time (the driver calls this on every tick).
    // Values moved along their courses are set quietly; one ticked() then asks for the frames.
    void advance();
    AnimationTicks* ticks() { return &fTicks; }

    // Drops every animation of an object (its destructor calls this).
    void forget(Object3D* object);

    // The clock in nanoseconds. Tests replace it with one they step, shown on a frame grid of
    // `frameIntervalNs` (0: as it reads); an empty function restores the real monotonic clock and
    // its grid.
    void setTimeSource(std::function<qint64()> source, qint64 frameIntervalNs = 0);
    qint64 now() const;
    // The moment the scene shows now: now() on the frame grid (see above).
    qint64 sceneTime() const;
    // The moment the values were last moved to (advance()); sceneTime() before the first.
    qint64 shownTime() const { return fAdvancedAt ? *fAdvancedAt : sceneTime(); }
    // The step of the frame grid in nanoseconds (0: none), of the clock that runs. The real clock's
    // is set from the screen's refresh rate (0 or less: none).
    qint64 frameInterval() const { return fTimeSource ? fSourceIntervalNs : fFrameIntervalNs; }
    void setFrameInterval(qint64 ns) { fFrameIntervalNs = std::max<qint64>(ns, 0); }
    // 60 frames a second, until a screen says otherwise.
    static constexpr qint64 kDefaultFrameIntervalNs = 16'666'667;

private:
    Animator();
    struct Record {
        Object3D* object = nullptr;
        Object3D::Channel channel = Object3D::Channel::PositionX;
        float start = 0;
        float target = 0;
        qint64 startNs = 0;
        qint64 durationNs = 0;
    };
    // Index of the running animation of each channel of an object in fRecords, -1 when none.
    using Slots = std::array<qint32, std::size_t(Object3D::Channel::Count)>;
    qint32 slotOf(const Object3D* object, Object3D::Channel channel) const;
    void setSlot(const Object3D* object, Object3D::Channel channel, qint32 slot);
    void remove(std::size_t index);
    void ensureDriver();
    // Every object's fade ends at its target.
    void endFades();
    // Starts the driver for its next tick.
    void scheduleTick();

    // Whether the row `object` stands in is still sliding.
    bool rowSlides(const Object3D* object) const;

    std::vector<Record> fRecords;
    // Rows whose slide has not ended at the last advance().
    std::vector<Object3D*> fRows;
    // When the last fade ends.
    qint64 fFadesUntilNs = std::numeric_limits<qint64>::min();
    quint64 fFadeEpoch = 0;
    QHash<const Object3D*, Slots> fSlots; // only objects with a running animation
    QElapsedTimer fClock;
    std::function<qint64()> fTimeSource;
    qint64 fFrameIntervalNs = kDefaultFrameIntervalNs;
    qint64 fSourceIntervalNs = 0;
    // The scene time of the last advance(): one that finds the same time has nothing to move.
    std::optional<qint64> fAdvancedAt;
    QPointer<QTimer> fDriver;
    AnimationTicks fTicks;
    desktop::Motion fMotion = desktop::Motion::Full;
};

// animateFloat(object, "Position.X", target, seconds): the by-name form used by the windows.
// Returns false (and animates nothing) for a null object or a property name it does not know.
bool animateFloat(Object3D* object, QStringView property, float target, double seconds);
