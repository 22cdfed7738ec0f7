// The animator under reduced motion: a slide or a fade asked for (an animation, or an object's fade
// of its own) ends at its target at once, the ones running when motion becomes reduced jump to
// their targets (and the frames are told), and with full motion again everything animates as
// before.

#include "desktop/ReducedMotion.h"
#include "scene3d/Animator.h"
#include "scene3d/Object3D.h"
#include "support/ManualClock.h"

#include <QSignalSpy>
#include <QtTest>

using desktop::Motion;
using Channel = Object3D::Channel;

class TestAnimatorMotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Animator::instance().setMotion(Motion::Full); }

    void startsUnderEitherMotion_data() {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<int>("channel");
        QTest::addColumn<float>("target");    // of a half-second course from 0
        QTest::addColumn<float>("afterTick"); // the value 100 ms into it
        QTest::newRow("full: a slide moves") << Motion::Full << int(Channel::PositionX) << 50.0f << 10.0f;
        QTest::newRow("full: a fade fades") << Motion::Full << int(Channel::Opacity) << 1.0f << 0.2f;
        QTest::newRow("reduced: a slide is there at once")
            << Motion::Reduced << int(Channel::PositionX) << 50.0f << 50.0f;
        QTest::newRow("reduced: a turn is there at once")
            << Motion::Reduced << int(Channel::RotationY) << 50.0f << 50.0f;
        QTest::newRow("reduced: a fade is done at once")
            << Motion::Reduced << int(Channel::Opacity) << 1.0f << 1.0f;
    }
    void startsUnderEitherMotion() {
        QFETCH(Motion, motion);
        QFETCH(int, channel);
        QFETCH(float, target);
        QFETCH(float, afterTick);
        ManualClock clock;
        Animator& animator = Animator::instance();
        animator.setMotion(motion);
        Object3D object;
        const auto c = Channel(channel);
        object.setChannel(c, 0);
        animator.start(&object, c, target, 0.5);
        QCOMPARE(animator.isRunning(&object, c), motion == Motion::Full);
        QCOMPARE(object.channel(c), motion == Motion::Full ? 0.0f : target);
        clock.advanceMs(100);
        QCOMPARE(object.channel(c), afterTick);
        // The read-ahead sees the same: a still course at the target.
        QCOMPARE(float(scene3d::valueAt(animator.course(&object, c), clock.nowNs())), afterTick);
    }

    // An object's own fade (without a record in the animator) obeys the motion as an animation.
    void fadeOfItsOwnUnderEitherMotion_data() {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<float>("afterTick");
        QTest::newRow("full: it fades") << Motion::Full << 0.2f;
        QTest::newRow("reduced: done at once") << Motion::Reduced << 1.0f;
    }
    void fadeOfItsOwnUnderEitherMotion() {
        QFETCH(Motion, motion);
        QFETCH(float, afterTick);
        ManualClock clock;
        Animator& animator = Animator::instance();
        animator.setMotion(motion);
        Object3D object;
        object.fadeOpacity(0.0f, 1.0f, clock.nowNs(), 500'000'000);
        QCOMPARE(animator.isRunning(&object, Channel::Opacity), motion == Motion::Full);
        QCOMPARE(animator.runningCount(), motion == Motion::Full ? 1 : 0);
        clock.advanceMs(100);
        QCOMPARE(object.opacity(), afterTick);
    }

    void runningAnimationsEndWhenMotionIsReduced() {
        ManualClock clock;
        Animator& animator = Animator::instance();
        Object3D sliding;
        Object3D fading;
        animator.start(&sliding, Channel::PositionX, 300, 0.5);
        animator.start(&sliding, Channel::PositionZ, -40, 0.5);
        animator.start(&fading, Channel::Opacity, 1, 0.2);
        Object3D fadingAlone;
        fadingAlone.fadeOpacity(0.0f, 1.0f, clock.nowNs(), 200'000'000);
        clock.advanceMs(50);
        QCOMPARE(fadingAlone.opacity(), 0.25f);
        QVERIFY(sliding.channel(Channel::PositionX) > 0 && sliding.channel(Channel::PositionX) < 300);
        QSignalSpy ticked(animator.ticks(), &AnimationTicks::ticked);

        animator.setMotion(Motion::Reduced);
        QCOMPARE(animator.runningCount(), 0);
        QVERIFY(!animator.isMoving(&sliding));
        QCOMPARE(sliding.channel(Channel::PositionX), 300.0f);
        QCOMPARE(sliding.channel(Channel::PositionZ), -40.0f);
        QCOMPARE(fading.channel(Channel::Opacity), 1.0f);
        QCOMPARE(fadingAlone.opacity(), 1.0f);
        QVERIFY(!animator.isRunning(&fadingAlone, Channel::Opacity));
        QCOMPARE(ticked.count(), 1);

        // Full motion again: the next slide animates.
        animator.setMotion(Motion::Full);
        animator.start(&sliding, Channel::PositionX, 0, 0.5);
        clock.advanceMs(250);
        QCOMPARE(sliding.channel(Channel::PositionX), 150.0f);
    }

    // Only fades running: the frames are told that they ended.
    void runningFadesEndWhenMotionIsReduced() {
        ManualClock clock;
        Animator& animator = Animator::instance();
        Object3D fading;
        fading.fadeOpacity(0.0f, 1.0f, clock.nowNs(), 500'000'000);
        clock.advanceMs(100);
        QSignalSpy ticked(animator.ticks(), &AnimationTicks::ticked);
        animator.setMotion(Motion::Reduced);
        QCOMPARE(fading.opacity(), 1.0f);
        QCOMPARE(animator.runningCount(), 0);
        QCOMPARE(ticked.count(), 1);
    }
};

QTEST_MAIN(TestAnimatorMotion)
#include "tst_animatormotion.moc"
