#include "scene3d/Animator.h"

#include "scene3d/RowSlide.h"
#include "scene3d/SceneLog.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// Without a grid to follow (a caller's clock, or no grid), the driver ticks at this period.
constexpr int kPlainTickMs = 16;

constexpr Object3D::Channel kPlaceChannels[] = {Object3D::Channel::PositionX, Object3D::Channel::PositionY,
                                                Object3D::Channel::PositionZ, Object3D::Channel::RotationY};

} // namespace

Animator& Animator::instance() {
    static Animator animator;
    return animator;
}

Animator::Animator() {
    fClock.start();
}

qint64 Animator::now() const {
    return fTimeSource ? fTimeSource() : fClock.nsecsElapsed();
}

qint64 Animator::sceneTime() const {
    return scene3d::gridTimeAtOrBefore(now(), frameInterval());
}

void Animator::setTimeSource(std::function<qint64()> source, qint64 frameIntervalNs) {
    fTimeSource = std::move(source);
    fSourceIntervalNs = fTimeSource ? std::max<qint64>(frameIntervalNs, 0) : 0;
    fAdvancedAt.reset();
    // A fade's moments are those of the clock it began on.
    endFades();
}

qint32 Animator::slotOf(const Object3D* object, Object3D::Channel channel) const {
    const auto it = fSlots.constFind(object);
    return it == fSlots.cend() ? -1 : (*it)[std::size_t(channel)];
}

void Animator::setSlot(const Object3D* object, Object3D::Channel channel, qint32 slot) {
    auto it = fSlots.find(object);
    if (it == fSlots.end()) {
        if (slot < 0)
            return;
        Slots none;
        none.fill(-1);
        it = fSlots.insert(object, none);
    }
    (*it)[std::size_t(channel)] = slot;
    if (slot < 0 && std::all_of(it->cbegin(), it->cend(), [](qint32 s) { return s < 0; }))
        fSlots.erase(it);
}

void Animator::start(Object3D* object, Object3D::Channel channel, float target, double seconds,
                     std::optional<qint64> startNs) {
    if (!object || channel == Object3D::Channel::Count)
        return;
    if (channel == Object3D::Channel::Opacity) {
        if (const scene3d::LinearCourse* fade = object->fade())
            object->setOpacity(fade->target); // a fade ends where it was going
    }
    if (const qint32 slot = slotOf(object, channel); slot >= 0) {
        // The running animation of this property ends where it was going.
        object->setChannel(channel, fRecords[std::size_t(slot)].target);
        remove(std::size_t(slot));
    }
    const qint64 durationNs =
        std::isfinite(seconds) && fMotion == desktop::Motion::Full ? qint64(std::llround(seconds * 1e9)) : 0;
    if (durationNs <= 0) {
        object->setChannel(channel, target);
        return;
    }
    Record record;
    record.object = object;
    record.channel = channel;
    record.start = object->channel(channel);
    record.target = target;
    record.startNs = startNs.value_or(now());
    record.durationNs = durationNs;
    setSlot(object, channel, qint32(fRecords.size()));
    fRecords.push_back(record);
    if (Object3D::isPlaceChannel(channel))
        object->placeCourseChanged();
    ensureDriver();
}

void Animator::rowSlideStarted(Object3D* row) {
    if (!row)
        return;
    const auto found = std::find(fRows.begin(), fRows.end(), row);
    if (!row->rowSlide() || !row->rowSlide()->slidesAt(now())) {
        if (found != fRows.end())
            fRows.erase(found);
        return;
    }
    if (found == fRows.end())
        fRows.push_back(row);
    ensureDriver();
}

bool Animator::rowSlides(const Object3D* object) const {
    const Object3D* row = object ? object->parent3D() : nullptr;
    return row && row->rowSlide() && std::find(fRows.cbegin(), fRows.cend(), row) != fRows.cend();
}

void Animator::fadeStarted(qint64 endNs) {
    fFadesUntilNs = std::max(fFadesUntilNs, endNs);
    ensureDriver();
}

bool Animator::isRunning(const Object3D* object, Object3D::Channel channel) const {
    if (!object || channel == Object3D::Channel::Count)
        return false;
    if (channel == Object3D::Channel::Opacity) {
        if (const scene3d::LinearCourse* fade = object->fade();
            fade && shownTime() < fade->startNs + fade->durationNs)
            return true;
    }
    if (Object3D::isPlaceChannel(channel) && object->standsInRow())
        return rowSlides(object);
    return slotOf(object, channel) >= 0;
}

scene3d::LinearCourse Animator::course(const Object3D* object, Object3D::Channel channel) const {
    if (object && channel == Object3D::Channel::Opacity && isRunning(object, channel)) {
        if (const scene3d::LinearCourse* fade = object->fade())
            return *fade;
    }
    if (object && Object3D::isPlaceChannel(channel)) {
        if (const scene3d::RowSlide* row = object->standsInRow()) {
            const scene3d::PlaceCourse place = row->courseOf(object->indexInParent());
            switch (channel) {
            case Object3D::Channel::PositionX:
                return place.x;
            case Object3D::Channel::PositionY:
                return place.y;
            case Object3D::Channel::PositionZ:
                return place.z;
            default:
                return place.angleY;
            }
        }
    }
    const qint32 slot = object && channel != Object3D::Channel::Count ? slotOf(object, channel) : -1;
    if (slot < 0) {
        const float value = object ? object->channel(channel) : 0.0f;
        return scene3d::LinearCourse{value, value, 0, 0};
    }
    const Record& r = fRecords[std::size_t(slot)];
    return scene3d::LinearCourse{r.start, r.target, r.startNs, r.durationNs};
}

scene3d::PlaceCourse Animator::placeCourse(const Object3D* object) const {
    using C = Object3D::Channel;
    if (object) {
        if (const scene3d::RowSlide* row = object->standsInRow())
            return row->courseOf(object->indexInParent());
    }
    // One look-up for the four.
    const auto found = object ? fSlots.constFind(object) : fSlots.cend();
    const auto courseOf = [&](C c) {
        const qint32 slot = found == fSlots.cend() ? -1 : (*found)[std::size_t(c)];
        if (slot < 0) {
            const float value = object ? object->channel(c) : 0.0f;
            return scene3d::LinearCourse{value, value, 0, 0};
        }
        const Record& r = fRecords[std::size_t(slot)];
        return scene3d::LinearCourse{r.start, r.target, r.startNs, r.durationNs};
    };
    return scene3d::PlaceCourse{courseOf(C::PositionX), courseOf(C::PositionY), courseOf(C::PositionZ),
                                courseOf(C::RotationY)};
}

bool Animator::isMoving(const Object3D* object) const {
    if (object && object->standsInRow())
        return rowSlides(object);
    const auto it = fSlots.constFind(object);
    if (it == fSlots.cend())
        return false;
    return std::any_of(std::begin(kPlaceChannels), std::end(kPlaceChannels),
                       [&](Object3D::Channel c) { return (*it)[std::size_t(c)] >= 0; });
}

bool Animator::isMovingInScene(const Object3D& object) const {
    if (fSlots.isEmpty() && fRows.empty())
        return false;
    for (const Object3D* p = &object; p; p = p->parent3D()) {
        if (isMoving(p))
            return true;
    }
    return false;
}

qint64 Animator::placeCourseEnd(const Object3D& object) const {
    qint64 end = 0;
    for (const Object3D* p = &object; p; p = p->parent3D()) {
        if (rowSlides(p))
            end = std::max(end, p->parent3D()->rowSlide()->endNs());
        const auto it = fSlots.constFind(p);
        if (it == fSlots.cend())
            continue;
        for (const Object3D::Channel c : kPlaceChannels) {
            if (const qint32 slot = (*it)[std::size_t(c)]; slot >= 0) {
                const Record& r = fRecords[std::size_t(slot)];
                end = std::max(end, r.startNs + r.durationNs);
            }
        }
    }
    return end;
}

std::optional<scene3d::Frame> Animator::frameUnderAt(const Object3D& object, const Object3D& root,
                                                     qint64 t) const {
    QVarLengthArray<const Object3D*, 8> chain;
    for (const Object3D* p = &object; p != &root; p = p->parent3D()) {
        if (!p)
            return std::nullopt;
        chain.append(p);
    }
    const auto place = [&](const Object3D& o, const scene3d::Frame& parent) {
        return scene3d::frameAt(parent, placeCourse(&o), o.opacity(), t);
    };
    scene3d::Frame frame = place(root, scene3d::Frame{});
    for (auto it = chain.crbegin(); it != chain.crend(); ++it)
        frame = place(**it, frame);
    return frame;
}

void Animator::endFades() {
    ++fFadeEpoch;
    fFadesUntilNs = std::numeric_limits<qint64>::min();
}

void Animator::setMotion(desktop::Motion motion) {
    fMotion = motion;
    if (fMotion == desktop::Motion::Full)
        return;
    const bool fading = sceneTime() < fFadesUntilNs;
    endFades();
    if (fRecords.empty()) {
        if (fading)
            Q_EMIT fTicks.ticked();
        return;
    }
    // Every course ends where it was going, and the frames show it.
    const std::vector<Record> running = std::move(fRecords);
    fRecords.clear();
    fSlots.clear();
    for (const Record& r : running)
        r.object->setChannel(r.channel, r.target);
    if (fDriver)
        fDriver->stop();
    Q_EMIT fTicks.ticked();
}

void Animator::remove(std::size_t index) {
    const Record gone = fRecords[index];
    setSlot(gone.object, gone.channel, -1);
    if (index + 1 != fRecords.size()) {
        fRecords[index] = fRecords.back();
        const Record& moved = fRecords[index];
        setSlot(moved.object, moved.channel, qint32(index));
    }
    fRecords.pop_back();
}

void Animator::advance() {
    const qint64 t = sceneTime();
    // Between two moments of the frame grid nothing moves (an animation started meanwhile stands
    // at its start until the next); a clock of the caller's moves at every reading.
    if (frameInterval() > 0 && fAdvancedAt == t)
        return;
    // Fades that ran at the last moment shown move on to this one.
    const bool fading = (fAdvancedAt ? *fAdvancedAt : t) < fFadesUntilNs;
    fAdvancedAt = t;
    const bool moved = !fRecords.empty() || !fRows.empty() || fading;
    // A row that has arrived stands where its record leaves its children: nothing to set.
    fRows.erase(std::remove_if(
                    fRows.begin(), fRows.end(),
                    [t](const Object3D* row) { return !row->rowSlide() || !row->rowSlide()->slidesAt(t); }),
                fRows.end());
    for (std::size_t i = 0; i < fRecords.size();) {
        const Record r = fRecords[i];
        const qint64 elapsed = t - r.startNs;
        if (elapsed >= r.durationNs) {
            remove(i); // the last record moved into i
            r.object->setChannel(r.channel, r.target);
            continue;
        }
        const double f = elapsed <= 0 ? 0.0 : double(elapsed) / double(r.durationNs);
        r.object->followCourse(r.channel, float(r.start + (double(r.target) - r.start) * f));
        ++i;
    }
    if (fRecords.empty() && fRows.empty() && t >= fFadesUntilNs && fDriver)
        fDriver->stop();
    if (moved)
        Q_EMIT fTicks.ticked();
}

void Animator::forget(Object3D* object) {
    fRows.erase(std::remove(fRows.begin(), fRows.end(), object), fRows.end());
    for (std::size_t c = 0; c < std::size_t(Object3D::Channel::Count); ++c) {
        const qint32 slot = slotOf(object, Object3D::Channel(c));
        if (slot >= 0)
            remove(std::size_t(slot));
    }
}

void Animator::ensureDriver() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // nothing ticks without an event loop; advance() still works when called
    if (!fDriver) {
        fDriver = new QTimer(app);
        fDriver->setSingleShot(true);
        fDriver->setTimerType(Qt::PreciseTimer);
        QObject::connect(fDriver, &QTimer::timeout, fDriver, [this] {
            advance();
            if (!fRecords.empty() || !fRows.empty() || sceneTime() < fFadesUntilNs)
                scheduleTick();
        });
    }
    if (!fDriver->isActive())
        scheduleTick();
}

void Animator::scheduleTick() {
    // On the frame grid the driver ticks in the middle of every step, so that each tick moves the
    // scene by exactly one step: a timer of its own period would now and then tick twice within one
    // step and then skip one, and the slide would stand still for a frame.
    const qint64 interval = fTimeSource ? 0 : frameInterval();
    if (interval <= 0) {
        fDriver->start(kPlainTickMs);
        return;
    }
    const qint64 t = now();
    fDriver->start(int((scene3d::nextGridMiddle(t, interval) - t + 999'999) / 1'000'000));
}

bool animateFloat(Object3D* object, QStringView property, float target, double seconds) {
    if (!object)
        return false;
    const std::optional<Object3D::Channel> channel = Object3D::channelByName(property);
    if (!channel) {
        qCWarning(lcScene) << "animateFloat: no animatable property" << property.toString();
        return false;
    }
    Animator::instance().start(object, *channel, target, seconds);
    return true;
}
