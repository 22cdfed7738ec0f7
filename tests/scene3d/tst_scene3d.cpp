// The screen-projected space, the animation rule, the reflection rule and hit testing, without a
// GL context.

#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictures.h"
#include "scene3d/Animator.h"
#include "scene3d/Element2D.h"
#include "scene3d/Image2D.h"
#include "scene3d/Layer3D.h"
#include "scene3d/Layout2D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/Motion.h"
#include "scene3d/Rectangle2D.h"
#include "scene3d/ReflectionEffect.h"
#include "scene3d/RowSlide.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "support/ManualClock.h"

#include <QMutex>
#include <QSet>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace scene3d;

Q_DECLARE_METATYPE(scene3d::PlaceCourse)

namespace {

bool fuzzy(double a, double b, double eps = 1e-3) {
    return std::abs(a - b) <= eps;
}

// The first moment at which an object on `course` is drawn, by sampling the course finely from
// its start (nullopt: never): the test's own answer to what courseMeetsView() and clearUntil()
// prove by bounds.
std::optional<qint64> sampledFirstInView(const Frame& parent, const PlaceCourse& course, const QSizeF& size,
                                         const QSizeF& viewport, qint64& start) {
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const LinearCourse* c : {&course.x, &course.y, &course.z, &course.angleY}) {
        first = std::min(first, c->startNs);
        last = std::max(last, c->startNs + c->durationNs);
    }
    start = first;
    constexpr int kSamples = 20000;
    for (int i = 0; i <= kSamples; ++i) {
        const qint64 t = first + (last - first) * i / kSamples;
        const Frame frame = frameAt(parent, course, 1, t);
        const Frame drawn{snapToPixels(frame.position, size), frame.angleY, 1};
        const std::optional<QRectF> bounds = projectedBounds(drawn, size, viewport);
        if (!bounds || bounds->intersects(QRectF(QPointF(0, 0), viewport)))
            return t;
    }
    return std::nullopt;
}

// The first moment of the frame grid from `from` on at which an object on `course` is drawn, by
// trying every grid moment up to the end of its course (nullopt: at none).
std::optional<qint64> sampledFirstOnGrid(const Frame& parent, const PlaceCourse& course, const QSizeF& size,
                                         const QSizeF& viewport, qint64 from, qint64 interval) {
    qint64 last = from;
    for (const LinearCourse* c : {&course.x, &course.y, &course.z, &course.angleY})
        last = std::max(last, c->startNs + c->durationNs);
    for (qint64 t = gridTimeAtOrAfter(from, interval); t <= last + interval; t += interval) {
        const Frame frame = frameAt(parent, course, 1, t);
        const Frame drawn{snapToPixels(frame.position, size), frame.angleY, 1};
        const std::optional<QRectF> bounds = projectedBounds(drawn, size, viewport);
        if (!bounds || bounds->intersects(QRectF(QPointF(0, 0), viewport)))
            return t;
    }
    return std::nullopt;
}

} // namespace

class TestScene3D : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reducedSurfaceShowsTheStandIn();
    void platformsThatShowOpenGLWidgets_data();
    void platformsThatShowOpenGLWidgets();
    void eyeDistanceIsThirtyDegreeFieldOfView();
    void projection_data();
    void projection();
    void depthRange_data();
    void depthRange();
    void rotation_data();
    void rotation();
    void parentFrames();
    void wholePixels_data();
    void wholePixels();
    void matrixMatchesProjection_data();
    void matrixMatchesProjection();
    void hitRoundTrip_data();
    void hitRoundTrip();
    void hitMisses_data();
    void hitMisses();

    void animationValues_data();
    void animationValues();
    void secondChangeFinishesFirst();
    void propertiesRunSideBySide();
    void animationOfDeletedObjectIsDropped();
    void fadeOfItsOwnRunsAsAnAnimation_data();
    void fadeOfItsOwnRunsAsAnAnimation();
    void fadeOfItsOwnEnds_data();
    void fadeOfItsOwnEnds();
    void propertyNames_data();
    void propertyNames();
    void predictedBounds_data();
    void predictedBounds();
    void predictionMatchesAnimation();
    void courseMeetsView_data();
    void courseMeetsView();
    void framesLookAtWhatMayShow();
    void frameGrid_data();
    void frameGrid();
    void sceneShowsTheFrameGrid();
    void nextDrawnAtOnTheGrid_data();
    void nextDrawnAtOnTheGrid();
    void gridFramesLookAtWhatTheyShow_data();
    void gridFramesLookAtWhatTheyShow();
    void rowPlacesAreTheAnimatorsCourses_data();
    void rowPlacesAreTheAnimatorsCourses();
    void drawnAroundMiddle_data();
    void drawnAroundMiddle();
    void rowFramesLookAtWhatTheyShow();

    void reflectionLength_data();
    void reflectionLength();
    void reflectionAlpha_data();
    void reflectionAlpha();
    void mirrorRows();

    void rectangleSides_data();
    void rectangleSides();
    void largerThanTheScreenIsPaintedToFit();
    void missingPictureDrawsNothing();

    void nearestObjectIsHit_data();
    void nearestObjectIsHit();
    void elementUnderPointer_data();
    void elementUnderPointer();
    void hiddenAndIgnoringObjectsAreNotHit();
};

void TestScene3D::platformsThatShowOpenGLWidgets_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("shows");
    QTest::newRow("xcb") << QStringLiteral("xcb") << true;
    QTest::newRow("wayland") << QStringLiteral("wayland") << true;
    QTest::newRow("eglfs") << QStringLiteral("eglfs") << true;
    QTest::newRow("offscreen") << QStringLiteral("offscreen") << false;
    QTest::newRow("offscreen, other letter case") << QStringLiteral("OffScreen") << false;
}

void TestScene3D::platformsThatShowOpenGLWidgets() {
    QFETCH(QString, platform);
    QFETCH(bool, shows);
    QCOMPARE(Viewport3D::platformShowsOpenGLWidgets(platform), shows);
}

void TestScene3D::eyeDistanceIsThirtyDegreeFieldOfView() {
    const double h = 556;
    QVERIFY(fuzzy(eyeDistance(h), h / (2 * std::tan(15 * M_PI / 180)), 1e-9));
    QVERIFY(fuzzy(eyeDistance(h), 1.8660254 * h, 1e-4));
}

void TestScene3D::projection_data() {
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<QVector3D>("point");
    QTest::addColumn<QPointF>("expected");
    const QSizeF vp(974, 556);
    const double d = eyeDistance(556);
    QTest::newRow("depth 0 is one pixel per unit") << vp << QVector3D(10, 20, 0) << QPointF(10, 20);
    QTest::newRow("the centre stays at any depth") << vp << QVector3D(487, 278, 5000) << QPointF(487, 278);
    QTest::newRow("at depth d everything halves towards the centre")
        << vp << QVector3D(0, 0, float(d)) << QPointF(487 / 2.0, 278 / 2.0);
    const double k = d / (d + 450);
    QTest::newRow("side-cover depth 450")
        << vp << QVector3D(847, 100, 450) << QPointF(487 + 360 * k, 278 - 178 * k);
    QTest::newRow("nearer than 0 grows")
        << vp << QVector3D(587, 278, float(-d / 4)) << QPointF(487 + 100 * d / (d - d / 4), 278);
}

void TestScene3D::projection() {
    QFETCH(QSizeF, viewport);
    QFETCH(QVector3D, point);
    QFETCH(QPointF, expected);
    const QPointF p = projectPoint(point, viewport);
    QVERIFY2(fuzzy(p.x(), expected.x()) && fuzzy(p.y(), expected.y()),
             qPrintable(QStringLiteral("got %1,%2").arg(p.x()).arg(p.y())));
}

void TestScene3D::depthRange_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("just in front of -d/2") << -0.4999 << true;
    QTest::newRow("-d/2") << -0.5 << false;
    QTest::newRow("just before 499 d") << 498.999 << true;
    QTest::newRow("499 d") << 499.0 << false;
}

void TestScene3D::depthRange() {
    QFETCH(double, factor);
    QFETCH(bool, drawn);
    QCOMPARE(isDepthDrawn(factor * eyeDistance(556), 556), drawn);
}

void TestScene3D::rotation_data() {
    QTest::addColumn<QVector3D>("point");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QVector3D>("expected");
    QTest::newRow("0 leaves it") << QVector3D(3, 4, 5) << 0.0 << QVector3D(3, 4, 5);
    QTest::newRow("+90: the right edge comes towards the viewer")
        << QVector3D(1, 0, 0) << 90.0 << QVector3D(0, 0, -1);
    QTest::newRow("-90: the right edge goes away") << QVector3D(1, 0, 0) << -90.0 << QVector3D(0, 0, 1);
    QTest::newRow("+90 on depth") << QVector3D(0, 7, 1) << 90.0 << QVector3D(1, 7, 0);
    const double c = std::cos(70 * M_PI / 180), s = std::sin(70 * M_PI / 180);
    QTest::newRow("+70 half-width") << QVector3D(150, -100, 0) << 70.0
                                    << QVector3D(float(150 * c), -100, float(-150 * s));
}

void TestScene3D::rotation() {
    QFETCH(QVector3D, point);
    QFETCH(double, degrees);
    QFETCH(QVector3D, expected);
    const QVector3D r = rotateY(point, degrees);
    QVERIFY2(fuzzy(r.x(), expected.x()) && fuzzy(r.y(), expected.y()) && fuzzy(r.z(), expected.z()),
             qPrintable(QStringLiteral("got %1,%2,%3").arg(r.x()).arg(r.y()).arg(r.z())));
}

void TestScene3D::parentFrames() {
    const Frame parent{QVector3D(100, 50, 10), 90, 0.5};
    const Frame child = childFrame(parent, QVector3D(10, 5, 0), 30, 0.5);
    // The parent's turn carries the child's offset: +90 sends local +X towards the viewer.
    QVERIFY(fuzzy(child.position.x(), 100) && fuzzy(child.position.y(), 55) && fuzzy(child.position.z(), 0));
    QCOMPARE(child.angleY, 120.0);
    QCOMPARE(child.opacity, 0.25);
    const Frame grandChild = childFrame(child, QVector3D(), 0, 0.5);
    QCOMPARE(grandChild.opacity, 0.125);
}

void TestScene3D::wholePixels_data() {
    QTest::addColumn<QVector3D>("centre");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QVector3D>("expected");
    QTest::newRow("even size: fractions dropped")
        << QVector3D(487.7f, 216.3f, 0.5f) << QSizeF(300, 400) << QVector3D(487, 216, 0.5f);
    QTest::newRow("odd width: half a pixel over")
        << QVector3D(487.7f, 216.3f, 0) << QSizeF(301, 400) << QVector3D(487.5f, 216, 0);
    QTest::newRow("odd height") << QVector3D(10, 10, 0) << QSizeF(4, 3) << QVector3D(10, 10.5f, 0);
    QTest::newRow("negative: towards zero")
        << QVector3D(-3.7f, -0.2f, 0) << QSizeF(2, 2) << QVector3D(-3, 0, 0);
}

void TestScene3D::wholePixels() {
    QFETCH(QVector3D, centre);
    QFETCH(QSizeF, size);
    QFETCH(QVector3D, expected);
    QCOMPARE(snapToPixels(centre, size), expected);
    // The edges of the snapped rectangle fall on whole pixels.
    const QVector3D s = snapToPixels(centre, size);
    QCOMPARE(std::fmod(s.x() - size.width() / 2, 1.0), 0.0);
    QCOMPARE(std::fmod(s.y() - size.height() / 2, 1.0), 0.0);
}

void TestScene3D::matrixMatchesProjection_data() {
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<QVector3D>("point");
    const QSizeF vp(974, 556);
    QTest::newRow("origin") << vp << QVector3D(0, 0, 0);
    QTest::newRow("side cover corner") << vp << QVector3D(900, 80, 600);
    QTest::newRow("in front") << vp << QVector3D(100, 500, -200);
    QTest::newRow("odd viewport") << QSizeF(301, 199) << QVector3D(17, 33, 90);
}

void TestScene3D::matrixMatchesProjection() {
    QFETCH(QSizeF, viewport);
    QFETCH(QVector3D, point);
    const QVector4D clip = projectionMatrix(viewport) * QVector4D(point, 1);
    const double px = (clip.x() / clip.w() + 1) / 2 * viewport.width();
    const double py = (1 - clip.y() / clip.w()) / 2 * viewport.height();
    const QPointF expected = projectPoint(point, viewport);
    QVERIFY(fuzzy(px, expected.x(), 1e-2) && fuzzy(py, expected.y(), 1e-2));
    // The drawn depth range is exactly the clip range.
    const double d = eyeDistance(viewport.height());
    const QMatrix4x4 m = projectionMatrix(viewport);
    const QVector4D nearPlane = m * QVector4D(0, 0, float(-d / 2), 1);
    const QVector4D farPlane = m * QVector4D(0, 0, float(499 * d), 1);
    QVERIFY(fuzzy(nearPlane.z() / nearPlane.w(), -1, 1e-4));
    QVERIFY(fuzzy(farPlane.z() / farPlane.w(), 1, 1e-4));
}

void TestScene3D::hitRoundTrip_data() {
    QTest::addColumn<Frame>("frame");
    QTest::addColumn<QPointF>("local");
    QTest::newRow("unturned at depth 0") << Frame{QVector3D(487, 300, 0), 0, 1} << QPointF(10, 20);
    QTest::newRow("right side cover") << Frame{QVector3D(847, 300, 450), 70, 1} << QPointF(50, 150);
    QTest::newRow("left side cover") << Frame{QVector3D(127, 300, 450), -70, 1} << QPointF(280, 10);
    QTest::newRow("nearer than 0") << Frame{QVector3D(400, 200, -100), 20, 1} << QPointF(299, 399);
}

void TestScene3D::hitRoundTrip() {
    QFETCH(Frame, frame);
    QFETCH(QPointF, local);
    const QSizeF viewport(974, 556), size(300, 400);
    // The pixel where a point of the rectangle is drawn hits that point again.
    const QVector3D world =
        frame.position + rotateY(QVector3D(float(local.x() - 150), float(local.y() - 200), 0), frame.angleY);
    const QPointF pixel = projectPoint(world, viewport);
    const std::optional<QuadHit> hit = hitQuad(pixel, viewport, frame, size);
    QVERIFY(hit);
    QVERIFY2(fuzzy(hit->local.x(), local.x(), 1e-2) && fuzzy(hit->local.y(), local.y(), 1e-2),
             qPrintable(QStringLiteral("got %1,%2").arg(hit->local.x()).arg(hit->local.y())));
    QVERIFY(fuzzy(hit->z, world.z(), 1e-2));
}

void TestScene3D::hitMisses_data() {
    QTest::addColumn<Frame>("frame");
    QTest::addColumn<QPointF>("pixel");
    QTest::newRow("left of it") << Frame{QVector3D(487, 300, 0), 0, 1} << QPointF(336.5, 300);
    QTest::newRow("below it") << Frame{QVector3D(487, 300, 0), 0, 1} << QPointF(487, 500.5);
    QTest::newRow("edge-on") << Frame{QVector3D(487, 278, 100), 90, 1} << QPointF(600, 278);
    QTest::newRow("beyond the far depth") << Frame{QVector3D(487, 278, 1e6f), 0, 1} << QPointF(487, 278);
}

void TestScene3D::hitMisses() {
    QFETCH(Frame, frame);
    QFETCH(QPointF, pixel);
    QVERIFY(!hitQuad(pixel, QSizeF(974, 556), frame, QSizeF(300, 400)));
}

// ---- animation -------------------------------------------------------------------------------

void TestScene3D::animationValues_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("target");
    QTest::addColumn<double>("elapsedMs");
    QTest::addColumn<float>("expected");
    QTest::newRow("X mid-way") << "Position.X" << 0.f << 360.f << 250.0 << 180.f;
    QTest::newRow("Z a fifth") << "Position.Z" << 450.f << 0.f << 100.0 << 360.f;
    QTest::newRow("rotation three quarters") << "RotationAngle.Y" << -70.f << 70.f << 375.0 << 35.f;
    QTest::newRow("opacity fade-in mid-way") << "Opacity" << 0.01f << 1.f << 250.0 << 0.505f;
    QTest::newRow("exactly the target at the end") << "Position.X" << 0.f << 1234.5f << 500.0 << 1234.5f;
    QTest::newRow("stays at the target after the end") << "Position.X" << 5.f << -7.25f << 900.0 << -7.25f;
}

void TestScene3D::animationValues() {
    QFETCH(QString, property);
    QFETCH(float, start);
    QFETCH(float, target);
    QFETCH(double, elapsedMs);
    QFETCH(float, expected);
    ManualClock clock;
    TLayout3D object;
    const auto channel = *Object3D::channelByName(property);
    object.setChannel(channel, start);
    QVERIFY(animateFloat(&object, property, target, 0.5));
    QCOMPARE(object.channel(channel), start);
    clock.advanceMs(elapsedMs);
    QVERIFY(fuzzy(object.channel(channel), expected, 1e-4));
    QCOMPARE(Animator::instance().isRunning(&object, channel), elapsedMs < 500);
}

void TestScene3D::secondChangeFinishesFirst() {
    ManualClock clock;
    TLayout3D object;
    animateFloat(&object, u"Position.X", 100, 0.5);
    clock.advanceMs(200); // 40 of the way to 100
    QVERIFY(fuzzy(object.position().x(), 40));
    // The second change first puts the object where the first was taking it, then goes on from there.
    animateFloat(&object, u"Position.X", 300, 0.5);
    QCOMPARE(object.position().x(), 100.f);
    QCOMPARE(Animator::instance().runningCount(), 1);
    clock.advanceMs(250);
    QVERIFY(fuzzy(object.position().x(), 200));
    // Re-animating to the same target leaves a settled object where it is.
    clock.advanceMs(300);
    animateFloat(&object, u"Position.X", 300, 0.5);
    clock.advanceMs(100);
    QCOMPARE(object.position().x(), 300.f);
}

void TestScene3D::propertiesRunSideBySide() {
    ManualClock clock;
    TLayout3D object;
    animateFloat(&object, u"Position.X", 100, 0.5);
    clock.advanceMs(100);
    animateFloat(&object, u"Position.Z", 450, 0.5);
    animateFloat(&object, u"RotationAngle.Y", 70, 1.0);
    clock.advanceMs(100);
    QVERIFY(fuzzy(object.position().x(), 40)); // not finished by the others
    QVERIFY(fuzzy(object.position().z(), 90));
    QVERIFY(fuzzy(object.rotationY(), 7));
    TLayout3D other;
    animateFloat(&other, u"Position.X", -50, 0.5);
    QVERIFY(fuzzy(object.position().x(), 40)); // another object's animation leaves this one alone
    clock.advanceMs(400);
    QCOMPARE(object.position().x(), 100.f);
    QCOMPARE(object.position().z(), 450.f);
    QCOMPARE(other.position().x(), -40.f);
}

void TestScene3D::animationOfDeletedObjectIsDropped() {
    ManualClock clock;
    TLayout3D survivor;
    animateFloat(&survivor, u"Position.X", 100, 0.5);
    {
        TLayout3D gone;
        animateFloat(&gone, u"Position.X", 100, 0.5);
        animateFloat(&gone, u"Opacity", 0, 0.5);
    }
    QCOMPARE(Animator::instance().runningCount(), 1);
    clock.advanceMs(250); // would touch freed memory under the sanitizer if the records stayed
    QVERIFY(fuzzy(survivor.position().x(), 50));
}

// An object's own fade (no record in the animator) is, at every moment, where an animation of its
// opacity over the same course is: its value, whether it runs, the course the read-ahead sees, and
// the count that tells when the scene has settled.
void TestScene3D::fadeOfItsOwnRunsAsAnAnimation_data() {
    QTest::addColumn<double>("elapsedMs");
    QTest::newRow("at its start") << 0.0;
    QTest::newRow("a fifth") << 100.0;
    QTest::newRow("half-way") << 250.0;
    QTest::newRow("just before its end") << 499.0;
    QTest::newRow("at its end") << 500.0;
    QTest::newRow("long after") << 2000.0;
}

void TestScene3D::fadeOfItsOwnRunsAsAnAnimation() {
    QFETCH(double, elapsedMs);
    ManualClock clock;
    Animator& animator = Animator::instance();
    TLayout3D animated;
    TLayout3D fading;
    animated.setOpacity(0.01f);
    animator.start(&animated, Object3D::Channel::Opacity, 1.0f, 0.5);
    fading.fadeOpacity(0.01f, 1.0f, clock.nowNs(), 500'000'000);
    QCOMPARE(fading.opacity(), 0.01f);
    QCOMPARE(animator.runningCount(), 2);

    clock.advanceMs(elapsedMs);
    QCOMPARE(fading.opacity(), animated.opacity());
    QCOMPARE(fading.channel(Object3D::Channel::Opacity), animated.opacity());
    const bool running = elapsedMs < 500;
    QCOMPARE(animator.isRunning(&fading, Object3D::Channel::Opacity), running);
    QCOMPARE(animator.isRunning(&animated, Object3D::Channel::Opacity), running);
    QCOMPARE(animator.runningCount(), running ? 2 : 0);
    // What the read-ahead expects a little later.
    const qint64 later = clock.nowNs() + 120'000'000;
    QVERIFY(fuzzy(scene3d::valueAt(animator.course(&fading, Object3D::Channel::Opacity), later),
                  scene3d::valueAt(animator.course(&animated, Object3D::Channel::Opacity), later), 1e-6));
    // The scene frame of a child multiplies in the fade, as it does the animated opacity.
    TLayout3D child;
    child.setParent3D(&fading);
    const std::optional<scene3d::Frame> frame = child.shownFrameUnder(fading);
    QVERIFY(frame);
    QCOMPARE(float(frame->opacity), fading.opacity());
}

// A fade stops where it was going when anything else sets the opacity, and counts no more once the
// clock it ran on is replaced (its moments mean nothing on another clock).
void TestScene3D::fadeOfItsOwnEnds_data() {
    QTest::addColumn<QString>("ending");
    QTest::addColumn<float>("opacityAfter"); // once the ending has been and another 100 ms passed
    QTest::newRow("an animation of the opacity: from the fade's target") << "animation" << 0.8f;
    QTest::newRow("the opacity set") << "set" << 0.3f;
    QTest::newRow("another clock") << "clock" << 1.0f;
    QTest::newRow("a fade of no time") << "no time" << 0.3f;
}

void TestScene3D::fadeOfItsOwnEnds() {
    QFETCH(QString, ending);
    QFETCH(float, opacityAfter);
    Animator& animator = Animator::instance();
    auto clock = std::make_unique<ManualClock>();
    TLayout3D object;
    object.fadeOpacity(0.0f, 1.0f, clock->nowNs(), 500'000'000);
    clock->advanceMs(200);
    QVERIFY(fuzzy(object.opacity(), 0.4));
    if (ending == "animation") {
        animator.start(&object, Object3D::Channel::Opacity, 0.0f, 0.5); // 1 to 0, a fifth of it
        QCOMPARE(object.opacity(), 1.0f);
    } else if (ending == "set") {
        object.setOpacity(0.3f);
    } else if (ending == "clock") {
        clock.reset(); // the real clock for a moment, then another of the test's
        clock = std::make_unique<ManualClock>();
    } else {
        object.fadeOpacity(0.6f, 0.3f, clock->nowNs(), 0);
    }
    clock->advanceMs(100);
    QVERIFY(fuzzy(object.opacity(), opacityAfter));
    QCOMPARE(animator.isRunning(&object, Object3D::Channel::Opacity), ending == "animation");
    // The fades count as running until the last one begun would have ended (here 500 ms).
    clock->advanceMs(250);
    QCOMPARE(animator.runningCount(), ending == "animation" ? 1 : 0);
}

void TestScene3D::propertyNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("seconds");
    QTest::newRow("letter case ignored") << "position.x" << true << 0.0;
    QTest::newRow("zero duration sets at once") << "Position.Y" << true << 0.0;
    QTest::newRow("negative duration sets at once") << "Width" << true << -1.0;
    QTest::newRow("not a duration") << "Height" << true << double(NAN);
    QTest::newRow("unknown") << "Position.W" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestScene3D::propertyNames() {
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(double, seconds);
    TLayout3D object;
    QCOMPARE(animateFloat(&object, name, 42, seconds), known);
    if (known) {
        QCOMPARE(object.channel(*Object3D::channelByName(name)), 42.f);
        QCOMPARE(Animator::instance().runningCount(), 0);
    }
    QVERIFY(!animateFloat(nullptr, u"Position.X", 1, 1));
}

// ---- reflection ------------------------------------------------------------------------------

void TestScene3D::predictedBounds_data() {
    // A 100 x 50 object in a 974 x 556 viewport under a parent at (487, 278, 0); courses run from
    // t = 1000 ns for 500 ns. At depth 0 the projected x-range is the object's own.
    QTest::addColumn<PlaceCourse>("course");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    const LinearCourse still0{0, 0, 0, 0};
    const auto x = [&](float from, float to) {
        return PlaceCourse{{from, to, 1000, 500}, still0, still0, still0};
    };
    QTest::newRow("still") << PlaceCourse{} << qint64(5000) << 437.0 << 537.0;
    QTest::newRow("before the course") << x(-200, 200) << qint64(0) << 237.0 << 337.0;
    QTest::newRow("mid-way") << x(-200, 200) << qint64(1250) << 437.0 << 537.0;
    QTest::newRow("three quarters") << x(-200, 200) << qint64(1375) << 537.0 << 637.0;
    QTest::newRow("after the end") << x(-200, 200) << qint64(9000) << 637.0 << 737.0;
    // Going back halves the scale (k = d / (d + d)) about the viewport's centre.
    const double d = eyeDistance(556);
    const PlaceCourse deeper{still0, still0, {0, float(2 * d), 1000, 500}, still0};
    QTest::newRow("half-way back") << deeper << qint64(1250) << 462.0 << 512.0;
    // Turned edge-on at the end: no width left.
    const PlaceCourse turning{still0, still0, still0, {0, 90, 1000, 500}};
    QTest::newRow("turned edge-on") << turning << qint64(1500) << 487.0 << 487.0;
}

void TestScene3D::predictedBounds() {
    QFETCH(PlaceCourse, course);
    QFETCH(qint64, t);
    QFETCH(double, left);
    QFETCH(double, right);
    const Frame parent{QVector3D(487, 278, 0), 0, 1};
    const std::optional<QRectF> bounds =
        projectedBoundsAt(parent, course, QSizeF(100, 50), QSizeF(974, 556), t);
    QVERIFY(bounds);
    QVERIFY2(fuzzy(bounds->left(), left) && fuzzy(bounds->right(), right),
             qPrintable(QStringLiteral("%1 .. %2").arg(bounds->left()).arg(bounds->right())));
}

void TestScene3D::predictionMatchesAnimation() {
    // Where the animator's courses say an object will be is where it is when that time comes.
    ManualClock clock;
    TLayout3D parent;
    parent.setPosition(QVector3D(487, 300, 0));
    parent.setRotationY(10);
    TLayout3D object;
    object.setPosition(QVector3D(-300, 20, 450));
    object.setRotationY(-70);
    animateFloat(&object, u"Position.X", 600, 0.5);
    animateFloat(&object, u"Position.Z", 0, 0.5);
    animateFloat(&object, u"RotationAngle.Y", 0, 0.5);
    clock.advanceMs(100);
    Animator& animator = Animator::instance();
    QVERIFY(animator.isMoving(&object));
    QVERIFY(!animator.isMoving(&parent));
    const Frame parentFrame{parent.position(), parent.rotationY(), 1};
    const PlaceCourse course = animator.placeCourse(&object);
    const QSizeF size(300, 400);
    const QSizeF viewport(974, 556);
    // Predicted first, then the clock is stepped to each time in turn.
    const double aheadMs[] = {0, 150, 250, 600};
    std::vector<std::optional<QRectF>> predicted;
    for (const double ms : aheadMs)
        predicted.push_back(
            projectedBoundsAt(parentFrame, course, size, viewport, animator.now() + qint64(ms * 1e6)));
    double steppedMs = 0;
    for (std::size_t i = 0; i < std::size(aheadMs); ++i) {
        clock.advanceMs(aheadMs[i] - steppedMs);
        steppedMs = aheadMs[i];
        const std::optional<QRectF> actual = projectedBounds(
            childFrame(parentFrame, object.position(), object.rotationY(), 1), size, viewport);
        QVERIFY(predicted[i] && actual);
        QVERIFY2(fuzzy(predicted[i]->left(), actual->left(), 0.05) &&
                     fuzzy(predicted[i]->right(), actual->right(), 0.05),
                 qPrintable(QStringLiteral("%1 ms ahead").arg(aheadMs[i])));
    }
}

void TestScene3D::courseMeetsView_data() {
    // A 300 x 400 object under a parent at the centre of a 974 x 556 viewport; its own course in
    // the parent's frame over half a second. At depth 0 it spans x 337..637 when centred.
    QTest::addColumn<PlaceCourse>("course");
    QTest::addColumn<bool>("meets");
    const qint64 t0 = 1'000'000'000;
    const qint64 half = 500'000'000;
    const LinearCourse none{0, 0, 0, 0};
    const auto slide = [&](float from, float to) { return LinearCourse{from, to, t0, half}; };
    const auto still = [](float at) { return LinearCourse{at, at, 0, 0}; };
    const double d = eyeDistance(556);
    QTest::newRow("standing on screen") << PlaceCourse{still(0), none, none, none} << true;
    QTest::newRow("standing beside it") << PlaceCourse{still(700), none, none, none} << false;
    QTest::newRow("standing a few pixels beside it") << PlaceCourse{still(655), none, none, none} << false;
    QTest::newRow("coming in from the right") << PlaceCourse{slide(1500, 0), none, none, none} << true;
    QTest::newRow("going out to the right") << PlaceCourse{slide(0, 2000), none, none, none} << true;
    QTest::newRow("from far right to farther right")
        << PlaceCourse{slide(1500, 3000), none, none, none} << false;
    QTest::newRow("across the whole view within the slide")
        << PlaceCourse{slide(40000, -40000), none, none, none} << true;
    QTest::newRow("across, but above the view")
        << PlaceCourse{slide(4000, -4000), still(-900), none, none} << false;
    QTest::newRow("stops short of the view") << PlaceCourse{slide(3000, 700), none, none, none} << false;
    // A side cover of the flow (deep, turned) sliding one place along, off screen, and onto it.
    QTest::newRow("side cover off screen, one place on")
        << PlaceCourse{slide(1335, 1140), none, still(450), still(70)} << false;
    QTest::newRow("side cover one place in, onto the screen")
        << PlaceCourse{slide(945, 750), none, still(450), still(70)} << true;
    QTest::newRow("turning from edge-on into the view")
        << PlaceCourse{still(600), none, none, LinearCourse{90, 0, t0, half}} << true;
    QTest::newRow("turning away beside the view")
        << PlaceCourse{still(700), none, none, LinearCourse{0, 90, t0, half}} << false;
    QTest::newRow("coming forward out of the depth")
        << PlaceCourse{still(0), none, LinearCourse{float(3 * d), 0, t0, half}, none} << true;
    QTest::newRow("beside the view and pulled in by the depth")
        << PlaceCourse{still(1200), none, LinearCourse{0, float(2 * d), t0, half}, none} << true;
    // Channels on different times: first deep (beside the view all the while), then along.
    const LinearCourse deeper{0, float(4 * d), t0, half};
    QTest::newRow("deep first, then along into the view")
        << PlaceCourse{LinearCourse{3000, 1000, t0 + half, half}, none, deeper, none} << true;
    QTest::newRow("deep first, then along away from it")
        << PlaceCourse{LinearCourse{3000, 6000, t0 + half, half}, none, deeper, none} << false;
}

void TestScene3D::courseMeetsView() {
    QFETCH(PlaceCourse, course);
    QFETCH(bool, meets);
    const Frame parent{QVector3D(487, 278, 0), 0, 1};
    const QSizeF size(300, 400);
    const QSizeF viewport(974, 556);
    // The table is right by the projection itself...
    qint64 start = 0;
    const std::optional<qint64> first = sampledFirstInView(parent, course, size, viewport, start);
    QCOMPARE(first.has_value(), meets);
    // ...and the proofs say the same: whether it is ever seen, and how long it is not.
    QCOMPARE(scene3d::courseMeetsView(parent, course, size, viewport), meets);
    const qint64 clear = clearUntil(parent, course, size, viewport, start);
    if (!meets) {
        QCOMPARE(clear, std::numeric_limits<qint64>::max());
        return;
    }
    QVERIFY2(clear <= *first,
             qPrintable(QStringLiteral("clear until %1 ns, seen at %2 ns").arg(clear).arg(*first)));
}

void TestScene3D::framesLookAtWhatMayShow() {
    // Many layers sliding off screen for good, one that crosses the screen later, one that stays
    // on it: once their courses are known, the viewport looks at what is on screen and at what is
    // due to come on it, not at the rest.
    ManualClock clock;
    PictureCaches pictures;
    Viewport3D viewport(pictures);
    viewport.resize(974, 556);
    std::vector<std::unique_ptr<TLayer3D>> leaving;
    for (int i = 0; i < 200; ++i) {
        leaving.push_back(std::make_unique<TLayer3D>());
        leaving.back()->setSize(300, 400);
        leaving.back()->setPosition(QVector3D(487, 278, 0));
        leaving.back()->setParent3D(viewport.root());
        animateFloat(leaving.back().get(), u"Position.X", float(5000 + i), 0.5);
    }
    TLayer3D crossing, staying;
    for (TLayer3D* l : {&crossing, &staying}) {
        l->setSize(300, 400);
        l->setPosition(QVector3D(487, 278, 0));
        l->setParent3D(viewport.root());
    }
    crossing.setPosition(QVector3D(-2000, 278, 0));
    animateFloat(&crossing, u"Position.X", 4000, 0.5); // on screen from about 154 ms to 346 ms
    animateFloat(&staying, u"Position.X", 600, 0.5);

    clock.advanceMs(100);
    QCOMPARE(viewport.objectAt(QPointF(600, 278)).object, &staying); // every course is new
    QCOMPARE(viewport.layersLookedAt(), 202);
    clock.advanceMs(10);
    viewport.objectAt(QPointF(600, 278));
    QCOMPARE(viewport.layersLookedAt(), 1); // only the one on screen
    clock.advanceMs(140);
    // The crossing one is looked at when it can have come on screen, and is found there.
    QCOMPARE(viewport.objectAt(QPointF(850, 278)).object, &crossing);
    QCOMPARE(viewport.layersLookedAt(), 2);
    clock.advanceMs(300); // every slide has ended: each is looked at once more, standing still
    viewport.objectAt(QPointF(600, 278));
    QCOMPARE(viewport.layersLookedAt(), 202);
    QCOMPARE(leaving.front()->position().x(), 5000.f);
}

void TestScene3D::frameGrid_data() {
    QTest::addColumn<qint64>("t");
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<qint64>("nextMiddle"); // where the driver ticks next
    QTest::newRow("between two moments")
        << qint64(1234) << qint64(100) << qint64(1200) << qint64(1300) << qint64(1250);
    QTest::newRow("on a moment") << qint64(1200) << qint64(100) << qint64(1200) << qint64(1200)
                                 << qint64(1250);
    QTest::newRow("just past a moment")
        << qint64(1201) << qint64(100) << qint64(1200) << qint64(1300) << qint64(1250);
    QTest::newRow("on a middle") << qint64(1250) << qint64(100) << qint64(1200) << qint64(1300)
                                 << qint64(1350);
    QTest::newRow("past a middle") << qint64(1299) << qint64(100) << qint64(1200) << qint64(1300)
                                   << qint64(1350);
    QTest::newRow("zero") << qint64(0) << qint64(100) << qint64(0) << qint64(0) << qint64(50);
    QTest::newRow("before the clock's start")
        << qint64(-1) << qint64(100) << qint64(-100) << qint64(0) << qint64(50);
    QTest::newRow("before, on a moment")
        << qint64(-300) << qint64(100) << qint64(-300) << qint64(-300) << qint64(-250);
    QTest::newRow("a screen of 60 frames a second")
        << qint64(1'000'000'000) << qint64(16'666'667) << qint64(983'333'353) << qint64(1'000'000'020)
        << qint64(1'008'333'353);
    QTest::newRow("no grid") << qint64(1234) << qint64(0) << qint64(1234) << qint64(1234) << qint64(1234);
}

void TestScene3D::frameGrid() {
    QFETCH(qint64, t);
    QFETCH(qint64, interval);
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(qint64, nextMiddle);
    QCOMPARE(gridTimeAtOrBefore(t, interval), before);
    QCOMPARE(gridTimeAtOrAfter(t, interval), after);
    QCOMPARE(nextGridMiddle(t, interval), nextMiddle);
}

void TestScene3D::sceneShowsTheFrameGrid() {
    Animator& animator = Animator::instance();
    {
        // A clock with a grid of 10 ms, at a moment of it: the values are those of the latest moment.
        ManualClock clock(10'000'000);
        TLayout3D object;
        animateFloat(&object, u"Position.X", 100, 0.1);
        const struct {
            double stepMs;
            float x;
        } steps[] = {{15, 10}, {4, 10}, {1, 20}, {0.5, 20}, {75, 90}, {4, 90}, {5, 100}};
        for (const auto& step : steps) {
            clock.advanceMs(step.stepMs);
            QCOMPARE(animator.sceneTime(), gridTimeAtOrBefore(clock.nowNs(), 10'000'000));
            QVERIFY2(fuzzy(object.position().x(), step.x),
                     qPrintable(QStringLiteral("%1 at %2 ns").arg(object.position().x()).arg(clock.nowNs())));
        }
        QVERIFY(!animator.isRunning(&object, Object3D::Channel::PositionX));
    }
    // The real clock's grid: never ahead of the clock, never a whole interval behind it.
    const qint64 interval = animator.frameInterval();
    QVERIFY(interval > 0);
    const qint64 shown = animator.sceneTime();
    const qint64 now = animator.now();
    QCOMPARE(shown % interval, 0);
    QVERIFY(shown <= now);
    QVERIFY2(now - shown < interval + 50'000'000, qPrintable(QString::number(now - shown)));
    // A caller's clock without a grid is shown as it reads.
    ManualClock plain;
    plain.advanceMs(1.5);
    QCOMPARE(animator.sceneTime(), plain.nowNs());
}

void TestScene3D::nextDrawnAtOnTheGrid_data() {
    // The object and viewport of courseMeetsView; frames at the moments of a 10 ms grid, courses
    // that start on one (1 s) or between two.
    QTest::addColumn<PlaceCourse>("course");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<bool>("drawn"); // at a moment of the grid
    const qint64 t0 = 1'000'000'000;
    const qint64 half = 500'000'000;
    const LinearCourse none{0, 0, 0, 0};
    const auto slide = [&](float from, float to, qint64 start) {
        return LinearCourse{from, to, start, half};
    };
    const auto still = [](float at) { return LinearCourse{at, at, 0, 0}; };
    // 160 pixels a millisecond: on screen for 8 ms around its crossing of the middle.
    QTest::newRow("fast across, a frame on its way")
        << PlaceCourse{slide(40000, -40000, t0), none, none, none} << t0 << true;
    QTest::newRow("fast across between two frames")
        << PlaceCourse{slide(40000, -40000, t0 + 5'000'000), none, none, none} << t0 << false;
    QTest::newRow("slowly in from the right")
        << PlaceCourse{slide(1500, 0, t0 + 3'000'000), none, none, none} << t0 << true;
    QTest::newRow("out to the right, looked at from the middle of its way")
        << PlaceCourse{slide(0, 2000, t0), none, none, none} << t0 + 100'000'000 << true;
    QTest::newRow("gone from the screen already")
        << PlaceCourse{slide(0, -3000, t0), none, none, none} << t0 + 300'000'000 << false;
    QTest::newRow("stops short of the view")
        << PlaceCourse{slide(3000, 700, t0), none, none, none} << t0 << false;
    QTest::newRow("side cover one place in, onto the screen")
        << PlaceCourse{slide(945, 750, t0 + 1'234'567), none, still(450), still(70)} << t0 << true;
    QTest::newRow("standing beside the view") << PlaceCourse{still(700), none, none, none} << t0 << false;
}

void TestScene3D::nextDrawnAtOnTheGrid() {
    QFETCH(PlaceCourse, course);
    QFETCH(qint64, from);
    QFETCH(bool, drawn);
    const Frame parent{QVector3D(487, 278, 0), 0, 1};
    const QSizeF size(300, 400);
    const QSizeF viewport(974, 556);
    constexpr qint64 kInterval = 10'000'000;
    // The table is right by the projection at every moment of the grid...
    const std::optional<qint64> first = sampledFirstOnGrid(parent, course, size, viewport, from, kInterval);
    QCOMPARE(first.has_value(), drawn);
    // ...and the answer is that moment exactly, or never.
    const qint64 next = nextDrawnAt(parent, course, size, viewport, from, kInterval);
    QCOMPARE(next, first.value_or(std::numeric_limits<qint64>::max()));
    // Without a grid, the proof by bounds of when it may be drawn.
    QCOMPARE(nextDrawnAt(parent, course, size, viewport, from, 0),
             clearUntil(parent, course, size, viewport, from));
}

void TestScene3D::gridFramesLookAtWhatTheyShow_data() {
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<QList<int>>("lookedAt"); // in the frames at 10, 20, ... 300 ms
    QList<int> onGrid(30, 0);
    // The one a frame shows is looked at in it and in the next, where it has gone; the one that
    // crosses the screen between two frames never.
    onGrid[24] = 1;
    onGrid[25] = 1;
    QTest::newRow("frames on a 10 ms grid") << qint64(10'000'000) << onGrid;
    // Without the grid, both are looked at from when they may have come (proved clear until then,
    // by bounds) until they have gone.
    QList<int> plain(30, 0);
    plain[23] = 2;
    plain[24] = 2;
    plain[25] = 1;
    QTest::newRow("a frame at every reading") << qint64(0) << plain;
}

void TestScene3D::gridFramesLookAtWhatTheyShow() {
    QFETCH(qint64, interval);
    QFETCH(QList<int>, lookedAt);
    // Two layers sliding across the screen at 160 pixels a millisecond, on screen for 8 ms each:
    // one around 250 ms after the start, on a frame, one around 245 ms, between two.
    ManualClock clock(interval);
    PictureCaches pictures;
    Viewport3D viewport(pictures);
    viewport.resize(974, 556);
    TLayer3D shown, between;
    const struct {
        TLayer3D* layer;
        float from;
    } slides[] = {{&shown, 487 - 40000}, {&between, 487 - 39200}};
    for (const auto& slide : slides) {
        slide.layer->setSize(300, 400);
        slide.layer->setPosition(QVector3D(slide.from, 278, 0));
        slide.layer->setParent3D(viewport.root());
        animateFloat(slide.layer, u"Position.X", slide.from + 80000, 0.5);
    }
    viewport.objectAt(QPointF(487, 278)); // every course is new
    QCOMPARE(viewport.layersLookedAt(), 2);
    QList<int> looked;
    for (int frame = 1; frame <= 30; ++frame) {
        clock.advanceMs(10);
        const SceneHit hit = viewport.objectAt(QPointF(487, 278));
        looked.append(viewport.layersLookedAt());
        QCOMPARE(hit.object, frame == 25 ? &shown : nullptr);
    }
    QCOMPARE(looked, lookedAt);
}

void TestScene3D::rowPlacesAreTheAnimatorsCourses_data() {
    QTest::addColumn<qint64>("atMs"); // from the slide's start
    QTest::newRow("before the start") << qint64(-5);
    QTest::newRow("at the start") << qint64(0);
    QTest::newRow("a third of the way") << qint64(167);
    QTest::newRow("half way") << qint64(250);
    QTest::newRow("just before the end") << qint64(499);
    QTest::newRow("at the end") << qint64(500);
    QTest::newRow("long after") << qint64(5000);
}

void TestScene3D::rowPlacesAreTheAnimatorsCourses() {
    // A child of a row stands, at every moment, exactly where animations of its own place (X, Y, Z
    // and turn from the same start over the same time) would put it.
    QFETCH(qint64, atMs);
    ManualClock clock;
    const qint64 start = clock.nowNs();
    const auto from = [](int i) { return RowPlace{float(i) * 37.3f - 100, 0, 450, -70}; };
    const auto to = [](int i) { return RowPlace{float(i) * 11.9f + 3, 0, i == 2 ? 0.0f : 450.0f, 70}; };
    TLayout3D row;
    std::vector<std::unique_ptr<TLayer3D>> children;
    for (int i = 0; i < 5; ++i) {
        children.push_back(std::make_unique<TLayer3D>());
        children.back()->setSize(30, 40);
        children.back()->setParent3D(&row);
    }
    row.setRowSlide(std::make_shared<const RowSlide>(from, to, start, 500'000'000, RowSlide::Order::AlongX));
    TLayer3D own;
    Animator& animator = Animator::instance();
    for (int i = 0; i < 5; ++i) {
        const RowPlace a = from(i);
        const RowPlace b = to(i);
        own.setPosition(QVector3D(a.x, a.y, a.z));
        own.setRotationY(a.angleY);
        animator.start(&own, Object3D::Channel::PositionX, b.x, 0.5, start);
        animator.start(&own, Object3D::Channel::PositionZ, b.z, 0.5, start);
        animator.start(&own, Object3D::Channel::RotationY, b.angleY, 0.5, start);
        clock.advanceMs(double(atMs));
        const TLayer3D& child = *children[std::size_t(i)];
        QCOMPARE(child.position(), own.position());
        QCOMPARE(child.rotationY(), own.rotationY());
        QCOMPARE(animator.isMoving(&child), animator.isMoving(&own));
        QCOMPARE(animator.placeCourseEnd(child), animator.placeCourseEnd(own));
        clock.advanceMs(double(-atMs));
        animator.forget(&own);
    }
}

void TestScene3D::drawnAroundMiddle_data() {
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<int>>("found");
    const QList<double> row{-400, -300, -200, -100, 0, 100, 200, 300, 400, 500, 600};
    QTest::newRow("a run around the middle") << row << QList<int>{3, 4, 5, 6} << QList<int>{3, 4, 5, 6};
    QTest::newRow("a gap of two inside the run") << row << QList<int>{2, 3, 6, 7} << QList<int>{2, 3, 6, 7};
    QTest::newRow("past three misses nothing more") << row << QList<int>{4, 5, 9} << QList<int>{4, 5};
    QTest::newRow("all of them") << row << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("none") << row << QList<int>{} << QList<int>{};
    QTest::newRow("all standing on one place")
        << QList<double>{0, 0, 0, 0, 0} << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("all left of the middle")
        << QList<double>{-50, -40, -30} << QList<int>{1, 2} << QList<int>{1, 2};
    QTest::newRow("all right of the middle") << QList<double>{30, 40, 50} << QList<int>{0} << QList<int>{0};
    QTest::newRow("no children") << QList<double>{} << QList<int>{} << QList<int>{};
}

void TestScene3D::drawnAroundMiddle() {
    QFETCH(QList<double>, x);
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, found);
    int asked = 0;
    const std::vector<int> got = scene3d::drawnAroundMiddle(
        int(x.size()), 10, [&](int i) { return x.at(i); },
        [&](int i) {
            ++asked;
            return drawn.contains(i);
        });
    QCOMPARE(QList<int>(got.begin(), got.end()), found);
    // Looked at: what was found and at most three misses on either side of it.
    QVERIFY(asked <= int(found.size()) + 2 * 3 + (found.isEmpty() ? 0 : 2 * 3));
}

void TestScene3D::rowFramesLookAtWhatTheyShow() {
    // 4,000 layers in a row sliding past the screen on a 60 Hz frame grid: at every frame the layer
    // a press finds is the one a look at every layer finds, and the look costs what is on screen.
    constexpr qint64 kInterval = 16'666'667;
    ManualClock clock(kInterval);
    PictureCaches pictures;
    Viewport3D viewport(pictures);
    viewport.resize(974, 556);
    TLayout3D row;
    row.setParent3D(viewport.root());
    row.setPosition(QVector3D(487, 300, 0.01f));
    constexpr int kCount = 4000;
    std::vector<std::unique_ptr<TLayer3D>> layers;
    for (int i = 0; i < kCount; ++i) {
        layers.push_back(std::make_unique<TLayer3D>());
        layers.back()->setSize(300, 400);
        layers.back()->setParent3D(&row);
    }
    const auto around = [](int current) {
        return [current](int i) {
            if (i == current)
                return RowPlace{};
            const float side = i > current ? 1.0f : -1.0f;
            const int n = std::abs(i - current);
            return RowPlace{side * (360 + float(n - 1) * 195), 0, 450, side * 70};
        };
    };
    row.setRowSlide(std::make_shared<const RowSlide>(RowSlide::still(around(3), RowSlide::Order::AlongX)));
    const QSizeF size(viewport.size());
    // The nearest layer under a point, by trying every one.
    const auto nearestByTryingAll = [&](const QPointF& point) {
        const TLayer3D* best = nullptr;
        double bestZ = 0;
        for (const auto& layer : layers) {
            const std::optional<Frame> frame = layer->shownFrameUnder(*viewport.root());
            if (!frame)
                continue;
            const std::optional<QuadHit> hit =
                hitQuad(point, size, drawnFrame(*frame, layer->size()), layer->size());
            if (hit && (!best || hit->z < bestZ)) {
                best = layer.get();
                bestZ = hit->z;
            }
        }
        return best;
    };
    (void)viewport.objectAt(QPointF(0, 0)); // the first look, at everything
    clock.advanceMs(3);
    row.setRowSlide(std::make_shared<const RowSlide>(around(3), around(kCount - 1), clock.nowNs(),
                                                     500'000'000, RowSlide::Order::AlongX));
    int most = 0;
    int hits = 0;
    for (int frame = 0; frame < 34; ++frame) {
        clock.advanceMs(double(gridTimeAtOrAfter(clock.nowNs() + 1, kInterval) - clock.nowNs()) / 1e6);
        for (int x = 5; x < 974; x += 60) {
            const QPointF point(x, 250);
            const Object3D* found = viewport.objectAt(point).object;
            most = std::max(most, viewport.layersLookedAt());
            QVERIFY2(
                found == nearestByTryingAll(point),
                qPrintable(
                    QStringLiteral("frame %1, x %2: %3").arg(frame).arg(x).arg(found ? found->tag() : -1)));
            hits += found ? 1 : 0;
        }
    }
    QVERIFY(hits > 0);
    // Never more than the few dozen a frame shows, whatever the row's length.
    QVERIFY2(most <= 60, qPrintable(QString::number(most)));
}

void TestScene3D::reflectionLength_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("length");
    QTest::newRow("one pixel: none") << 1 << 0;
    QTest::newRow("2") << 2 << 1;
    QTest::newRow("3: 1.5 to even") << 3 << 2;
    QTest::newRow("5: 2.5 to even") << 5 << 2;
    QTest::newRow("200") << 200 << 100;
    QTest::newRow("0") << 0 << 0;
}

void TestScene3D::reflectionLength() {
    QFETCH(int, height);
    QFETCH(int, length);
    QCOMPARE(ReflectionEffect::reflectionLength(height, 0.5), length);
}

void TestScene3D::reflectionAlpha_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");
    QTest::newRow("mirror line: 76.5 truncated") << 255 << 100 << 0 << 76;
    QTest::newRow("half way") << 255 << 100 << 50 << 38;
    QTest::newRow("last row") << 255 << 100 << 99 << 0;
    QTest::newRow("exact product is not cut one short") << 255 << 3 << 1 << 51;
    QTest::newRow("translucent source") << 128 << 10 << 0 << 38;
    QTest::newRow("row L is empty") << 255 << 100 << 100 << 0;
    QTest::newRow("L 0: nothing, no division") << 255 << 0 << 0 << 0;
}

void TestScene3D::reflectionAlpha() {
    QFETCH(int, source);
    QFETCH(int, L);
    QFETCH(int, row);
    QFETCH(int, expected);
    QCOMPARE(ReflectionEffect::reflectionAlpha(source, 0.3, L, row), expected);
}

void TestScene3D::mirrorRows() {
    // Rows of distinct colours; the mirror takes them bottom up with the fading alpha.
    QImage content(3, 6, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            content.setPixel(x, y, qRgba(255, y * 40, x * 100, 255));
    const ReflectionEffect effect(0.3);
    const QImage mirror = effect.mirror(content);
    QCOMPARE(mirror.size(), QSize(3, 3));
    for (int r = 0; r < 3; ++r) {
        for (int x = 0; x < 3; ++x) {
            const int a = ReflectionEffect::reflectionAlpha(255, 0.3, 3, r);
            const QRgb expected = qPremultiply(qRgba(255, (5 - r) * 40, x * 100, a));
            QCOMPARE(mirror.pixel(x, r), expected);
        }
    }
    QVERIFY(effect.mirror(QImage(4, 1, QImage::Format_ARGB32_Premultiplied)).isNull());
}

// ---- surfaces --------------------------------------------------------------------------------

void TestScene3D::rectangleSides_data() {
    QTest::addColumn<int>("sides");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("white");
    using S = Rectangle2D::Side;
    QTest::newRow("top only") << int(S::Top) << QList<QPoint>{{0, 0}, {9, 0}}
                              << QList<QPoint>{{0, 1}, {5, 3}, {9, 3}, {0, 3}};
    QTest::newRow("left and bottom") << int(S::Left) + int(S::Bottom) << QList<QPoint>{{0, 0}, {0, 3}, {9, 3}}
                                     << QList<QPoint>{{9, 0}, {5, 1}};
}

void TestScene3D::rectangleSides() {
    QFETCH(int, sides);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, white);
    PictureCaches pictures;
    TLayer3D layer;
    layer.setSize(10, 4);
    layer.setBackground(Qt::white);
    auto* rect = new Rectangle2D(layer.root());
    rect->setGeometry(QRectF(0, 0, 10, 4));
    rect->setFill(Qt::transparent);
    rect->setSides(Rectangle2D::Sides::fromInt(sides));
    const QImage surface = layer.renderSurface(pictures, LoadMode::Blocking);
    for (const QPoint& p : black)
        QCOMPARE(QColor(surface.pixel(p)), QColor(Qt::black));
    for (const QPoint& p : white)
        QCOMPARE(QColor(surface.pixel(p)), QColor(Qt::white));
}

void TestScene3D::largerThanTheScreenIsPaintedToFit() {
    // A layer of 400 x 400 (a picture of 400 x 200 over its background) where no window draws
    // more than 100 x 80: painted in 80 x 80, its picture asked for at 80 x 40, never at its size.
    QMutex lock;
    QList<QSize> asked;
    PictureCaches pictures(
        [&](const QString&, QSize size) {
            const QMutexLocker locker(&lock);
            asked.append(size);
            QImage image(size.isEmpty() ? QSize(400, 200) : size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::red);
            return image;
        },
        1);
    pictures.setDrawLimit(QSize(100, 80));
    TLayer3D layer;
    layer.setSize(400, 400);
    layer.setBackground(Qt::blue);
    auto* image = new Image2D(layer.root());
    image->setGeometry(QRectF(0, 0, 400, 200));
    image->setSource(QStringLiteral("picture"));
    QCOMPARE(layer.surfaceSize(SurfaceDetail::Full, pictures.drawLimit()), QSize(80, 80));

    const QImage surface = layer.renderSurface(pictures, LoadMode::Blocking);
    QCOMPARE(surface.size(), QSize(80, 80));
    QCOMPARE(QColor(surface.pixel(40, 20)), QColor(Qt::red));
    QCOMPARE(QColor(surface.pixel(40, 60)), QColor(Qt::blue));
    const QImage reduced = layer.renderSurface(pictures, LoadMode::Blocking, SurfaceDetail::Reduced);
    QCOMPARE(reduced.size(), QSize(20, 20));
    layer.prefetch(pictures);
    layer.prefetch(pictures, SurfaceDetail::Reduced);
    QTRY_COMPARE(pictures.pendingCount(), 0);
    const QMutexLocker locker(&lock);
    QCOMPARE(QSet<QSize>(asked.cbegin(), asked.cend()), (QSet<QSize>{QSize(80, 40), QSize(20, 10)}));
}

void TestScene3D::reducedSurfaceShowsTheStandIn() {
    // Each name decodes to a colour of its own.
    const PictureCache::Decoder decoder = [](const QString& path, QSize size) {
        QImage image(size.isEmpty() ? QSize(8, 8) : size, QImage::Format_ARGB32_Premultiplied);
        image.fill(path == QLatin1String("text") ? Qt::red : Qt::blue);
        return image;
    };
    PictureCaches pictures(decoder, 1);
    TLayer3D layer;
    layer.setSize(64, 64);
    auto* image = new Image2D(layer.root());
    image->setGeometry(QRectF(0, 0, 64, 64));
    image->setSource(QStringLiteral("text"), QStringLiteral("preview"));
    QCOMPARE(QColor(layer.renderSurface(pictures, LoadMode::Blocking).pixel(32, 32)), QColor(Qt::red));
    const QImage reduced = layer.renderSurface(pictures, LoadMode::Blocking, SurfaceDetail::Reduced);
    QCOMPARE(QColor(reduced.pixel(reduced.width() / 2, reduced.height() / 2)), QColor(Qt::blue));
    // Read ahead at reduced detail: the stand-in is what is asked for, never the source.
    pictures.reduced().clear();
    layer.prefetch(pictures, SurfaceDetail::Reduced);
    const QSize small = ReducedPictures::sizeFor(QSize(64, 64));
    QTRY_VERIFY(pictures.reduced().peek(QStringLiteral("preview"), small).state ==
                PictureCache::State::Ready);
    QCOMPARE(pictures.reduced().pendingCount(), 0);
    QVERIFY(pictures.reduced().peek(QStringLiteral("text"), small).state == PictureCache::State::Pending);
}

void TestScene3D::missingPictureDrawsNothing() {
    PictureCaches pictures;
    TLayer3D layer;
    layer.setSize(8, 8);
    layer.setBackground(Qt::black);
    auto* image = new Image2D(layer.root());
    image->setGeometry(QRectF(0, 0, 8, 8));
    image->setSource(QStringLiteral("/nonexistent/picture.png"));
    const QImage surface = layer.renderSurface(pictures, LoadMode::Blocking);
    QCOMPARE(surface.size(), QSize(8, 8));
    QCOMPARE(QColor(surface.pixel(4, 4)), QColor(Qt::black));
    QVERIFY(!layer.isSurfaceDirty());
    // A change of content marks it again.
    image->hide();
    QVERIFY(layer.isSurfaceDirty());
}

// ---- hit testing -----------------------------------------------------------------------------

void TestScene3D::nearestObjectIsHit_data() {
    QTest::addColumn<bool>("nearerFirst");
    QTest::addColumn<float>("nearZ");
    QTest::newRow("nearer one added first") << true << 0.f;
    QTest::newRow("nearer one added last") << false << 0.f;
    QTest::newRow("both behind depth 0") << true << 200.f;
}

void TestScene3D::nearestObjectIsHit() {
    QFETCH(bool, nearerFirst);
    QFETCH(float, nearZ);
    PictureCaches pictures;
    Viewport3D viewport(pictures);
    viewport.resize(974, 556);
    TLayer3D nearer, farther;
    nearer.setTag(1);
    farther.setTag(2);
    for (TLayer3D* l : {&nearer, &farther})
        l->setSize(300, 400);
    nearer.setPosition(QVector3D(487, 278, nearZ));
    farther.setPosition(QVector3D(560, 278, nearZ + 300));
    farther.setRotationY(30);
    if (nearerFirst) {
        nearer.setParent3D(viewport.root());
        farther.setParent3D(viewport.root());
    } else {
        farther.setParent3D(viewport.root());
        nearer.setParent3D(viewport.root());
    }
    const SceneHit hit = viewport.objectAt(QPointF(500, 278));
    QVERIFY(hit.object);
    QCOMPARE(hit.object->tag(), 1);
    // Where only the farther one lies, it gets the press.
    const QPointF pixel =
        projectPoint(QVector3D(560, 278, nearZ + 300) + rotateY(QVector3D(140, 0, 0), 30), QSizeF(974, 556));
    const SceneHit behind = viewport.objectAt(pixel);
    QVERIFY(behind.object);
    QCOMPARE(behind.object->tag(), 2);
    QVERIFY(fuzzy(behind.surfacePoint.x(), 290, 0.05));
}

void TestScene3D::elementUnderPointer_data() {
    QTest::addColumn<QPointF>("surfacePoint");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QPointF>("local");
    QTest::newRow("on the picture") << QPointF(10, 20) << 1 << QPointF(10, 20);
    QTest::newRow("on the ignoring mark: the picture") << QPointF(250, 180) << 1 << QPointF(250, 180);
    QTest::newRow("on the button above the picture") << QPointF(105, 55) << 2 << QPointF(5, 5);
    QTest::newRow("below every element") << QPointF(10, 300) << 0 << QPointF();
}

void TestScene3D::elementUnderPointer() {
    QFETCH(QPointF, surfacePoint);
    QFETCH(int, tag);
    QFETCH(QPointF, local);
    TLayer3D layer;
    layer.setSize(300, 400);
    auto* box = new Layout2D(layer.root());
    box->setGeometry(QRectF(0, 0, 300, 200));
    auto* picture = new Image2D(box);
    picture->setGeometry(QRectF(0, 0, 300, 200));
    picture->setMouseMode(MouseMode::Takes);
    picture->setTag(1);
    auto* mark = new Image2D(box);
    mark->setGeometry(QRectF(225, 150, 75, 50));
    mark->setMouseMode(MouseMode::Ignores);
    mark->setTag(3);
    auto* button = new Rectangle2D(box);
    button->setGeometry(QRectF(100, 50, 20, 20));
    button->setMouseMode(MouseMode::Takes);
    button->setTag(2);
    const ElementHit hit = layer.elementAt(surfacePoint);
    QCOMPARE(hit.element ? hit.element->tag() : 0, tag);
    if (hit.element)
        QCOMPARE(hit.localPoint, local);
}

void TestScene3D::hiddenAndIgnoringObjectsAreNotHit() {
    PictureCaches pictures;
    Viewport3D viewport(pictures);
    viewport.resize(974, 556);
    TLayout3D group;
    group.setParent3D(viewport.root());
    TLayer3D front, back;
    front.setSize(300, 400);
    back.setSize(300, 400);
    front.setTag(1);
    back.setTag(2);
    front.setParent3D(&group);
    back.setParent3D(&group);
    front.setPosition(QVector3D(487, 278, 0));
    back.setPosition(QVector3D(487, 278, 100));
    front.setMouseMode(MouseMode::Ignores);
    QCOMPARE(viewport.objectAt(QPointF(487, 278)).object, &back);
    front.setMouseMode(MouseMode::Takes);
    QCOMPARE(viewport.objectAt(QPointF(487, 278)).object, &front);
    group.hide();
    QVERIFY(!viewport.objectAt(QPointF(487, 278)).object);
    group.show();
    // The group's place carries its children.
    group.setPosition(QVector3D(1000, 0, 0));
    QVERIFY(!viewport.objectAt(QPointF(487, 278)).object);
}

QTEST_MAIN(TestScene3D)
#include "tst_scene3d.moc"
