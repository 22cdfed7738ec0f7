#include "platform/scene3d/Animator.h"

#include "platform/scene3d/SceneLog.h"

#include <QAbstractAnimation>
#include <QCoreApplication>

#include <cmath>

namespace {

// Runs for as long as there are animations, ticking the animator on Qt's animation clock.
class AnimationDriver : public QAbstractAnimation {
public:
    using QAbstractAnimation::QAbstractAnimation;
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { TAnimator::instance().advance(); }
};

} // namespace

TAnimator& TAnimator::instance() {
    static TAnimator animator;
    return animator;
}

TAnimator::TAnimator() {
    fClock.start();
}

qint64 TAnimator::now() const {
    return fTimeSource ? fTimeSource() : fClock.nsecsElapsed();
}

void TAnimator::setTimeSource(std::function<qint64()> source) {
    fTimeSource = std::move(source);
}

void TAnimator::start(TObject3D* object, TObject3D::Channel channel, float target, double seconds) {
    if (!object || channel == TObject3D::Channel::Count)
        return;
    qint32& slot = object->fAnimationSlots[std::size_t(channel)];
    if (slot >= 0) {
        // The running animation of this property ends where it was going.
        object->setChannel(channel, fRecords[std::size_t(slot)].target);
        remove(std::size_t(slot));
    }
    const qint64 durationNs = std::isfinite(seconds) ? qint64(std::llround(seconds * 1e9)) : 0;
    if (durationNs <= 0) {
        object->setChannel(channel, target);
        return;
    }
    Record record;
    record.object = object;
    record.channel = channel;
    record.start = object->channel(channel);
    record.target = target;
    record.startNs = now();
    record.durationNs = durationNs;
    slot = qint32(fRecords.size());
    fRecords.push_back(record);
    ensureDriver();
}

bool TAnimator::isRunning(const TObject3D* object, TObject3D::Channel channel) const {
    return object && channel != TObject3D::Channel::Count &&
           object->fAnimationSlots[std::size_t(channel)] >= 0;
}

scene3d::LinearCourse TAnimator::course(const TObject3D* object, TObject3D::Channel channel) const {
    if (!isRunning(object, channel)) {
        const float value = object ? object->channel(channel) : 0.0f;
        return scene3d::LinearCourse{value, value, 0, 0};
    }
    const Record& r = fRecords[std::size_t(object->fAnimationSlots[std::size_t(channel)])];
    return scene3d::LinearCourse{r.start, r.target, r.startNs, r.durationNs};
}

scene3d::PlaceCourse TAnimator::placeCourse(const TObject3D* object) const {
    using C = TObject3D::Channel;
    return scene3d::PlaceCourse{course(object, C::PositionX), course(object, C::PositionY),
                                course(object, C::PositionZ), course(object, C::RotationY)};
}

bool TAnimator::isMoving(const TObject3D* object) const {
    using C = TObject3D::Channel;
    return isRunning(object, C::PositionX) || isRunning(object, C::PositionY) ||
           isRunning(object, C::PositionZ) || isRunning(object, C::RotationY);
}

void TAnimator::remove(std::size_t index) {
    Record& gone = fRecords[index];
    gone.object->fAnimationSlots[std::size_t(gone.channel)] = -1;
    if (index + 1 != fRecords.size()) {
        gone = fRecords.back();
        gone.object->fAnimationSlots[std::size_t(gone.channel)] = qint32(index);
    }
    fRecords.pop_back();
}

void TAnimator::advance() {
    const qint64 t = now();
    for (std::size_t i = 0; i < fRecords.size();) {
        const Record& r = fRecords[i];
        const qint64 elapsed = t - r.startNs;
        if (elapsed >= r.durationNs) {
            r.object->setChannel(r.channel, r.target);
            remove(i); // the last record moved into i
            continue;
        }
        const double f = elapsed <= 0 ? 0.0 : double(elapsed) / double(r.durationNs);
        r.object->setChannel(r.channel, float(r.start + (double(r.target) - r.start) * f));
        ++i;
    }
    if (fRecords.empty() && fDriver)
        fDriver->stop();
}

void TAnimator::forget(TObject3D* object) {
    for (std::size_t c = 0; c < object->fAnimationSlots.size(); ++c) {
        const qint32 slot = object->fAnimationSlots[c];
        if (slot >= 0)
            remove(std::size_t(slot));
    }
}

void TAnimator::ensureDriver() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // nothing ticks without an event loop; advance() still works when called
    if (!fDriver)
        fDriver = new AnimationDriver(app);
    if (fDriver->state() != QAbstractAnimation::Running)
        fDriver->start();
}

bool animateFloat(TObject3D* object, QStringView property, float target, double seconds) {
    if (!object)
        return false;
    const std::optional<TObject3D::Channel> channel = TObject3D::channelByName(property);
    if (!channel) {
        qCWarning(lcScene) << "animateFloat: no animatable property" << property.toString();
        return false;
    }
    TAnimator::instance().start(object, *channel, target, seconds);
    return true;
}
