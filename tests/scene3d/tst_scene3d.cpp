// The screen-projected space, the animation rule, the reflection rule and hit testing, without a
// GL context.

#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Element2D.h"
#include "platform/scene3d/Image2D.h"
#include "platform/scene3d/Layer3D.h"
#include "platform/scene3d/Layout2D.h"
#include "platform/scene3d/Layout3D.h"
#include "platform/scene3d/Rectangle2D.h"
#include "platform/scene3d/ReflectionEffect.h"
#include "platform/scene3d/ScreenSpace.h"
#include "platform/scene3d/Viewport3D.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace scene3d;

namespace {

bool fuzzy(double a, double b, double eps = 1e-3) {
    return std::abs(a - b) <= eps;
}

// Steps the animator's clock by hand.
class ManualClock {
public:
    ManualClock() {
        TAnimator::instance().setTimeSource([this] { return fNs; });
    }
    ~ManualClock() { TAnimator::instance().setTimeSource({}); }
    void advanceMs(double ms) {
        fNs += qint64(ms * 1e6);
        TAnimator::instance().advance();
    }

private:
    qint64 fNs = 1'000'000'000;
};

} // namespace

class TestScene3D : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
    void propertyNames_data();
    void propertyNames();

    void reflectionLength_data();
    void reflectionLength();
    void reflectionAlpha_data();
    void reflectionAlpha();
    void mirrorRows();

    void rectangleSides_data();
    void rectangleSides();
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
    const auto channel = *TObject3D::channelByName(property);
    object.setChannel(channel, start);
    QVERIFY(animateFloat(&object, property, target, 0.5));
    QCOMPARE(object.channel(channel), start);
    clock.advanceMs(elapsedMs);
    QVERIFY(fuzzy(object.channel(channel), expected, 1e-4));
    QCOMPARE(TAnimator::instance().isRunning(&object, channel), elapsedMs < 500);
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
    QCOMPARE(TAnimator::instance().runningCount(), 1);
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
    QCOMPARE(TAnimator::instance().runningCount(), 1);
    clock.advanceMs(250); // would touch freed memory under the sanitizer if the records stayed
    QVERIFY(fuzzy(survivor.position().x(), 50));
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
        QCOMPARE(object.channel(*TObject3D::channelByName(name)), 42.f);
        QCOMPARE(TAnimator::instance().runningCount(), 0);
    }
    QVERIFY(!animateFloat(nullptr, u"Position.X", 1, 1));
}

// ---- reflection ------------------------------------------------------------------------------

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
    QCOMPARE(TReflectionEffect::reflectionLength(height, 0.5), length);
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
    QCOMPARE(TReflectionEffect::reflectionAlpha(source, 0.3, L, row), expected);
}

void TestScene3D::mirrorRows() {
    // Rows of distinct colours; the mirror takes them bottom up with the fading alpha.
    QImage content(3, 6, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            content.setPixel(x, y, qRgba(255, y * 40, x * 100, 255));
    const TReflectionEffect effect(0.3);
    const QImage mirror = effect.mirror(content);
    QCOMPARE(mirror.size(), QSize(3, 3));
    for (int r = 0; r < 3; ++r) {
        for (int x = 0; x < 3; ++x) {
            const int a = TReflectionEffect::reflectionAlpha(255, 0.3, 3, r);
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
    using S = TRectangle2D::Side;
    QTest::newRow("top only") << int(S::Top) << QList<QPoint>{{0, 0}, {9, 0}}
                              << QList<QPoint>{{0, 1}, {5, 3}, {9, 3}, {0, 3}};
    QTest::newRow("left and bottom") << int(S::Left) + int(S::Bottom) << QList<QPoint>{{0, 0}, {0, 3}, {9, 3}}
                                     << QList<QPoint>{{9, 0}, {5, 1}};
}

void TestScene3D::rectangleSides() {
    QFETCH(int, sides);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, white);
    TLayer3D layer;
    layer.setSize(10, 4);
    layer.setBackground(Qt::white);
    auto* rect = new TRectangle2D(layer.root());
    rect->setGeometry(QRectF(0, 0, 10, 4));
    rect->setFill(Qt::transparent);
    rect->setSides(TRectangle2D::Sides::fromInt(sides));
    const QImage surface = layer.renderSurface(LoadMode::Blocking);
    for (const QPoint& p : black)
        QCOMPARE(QColor(surface.pixel(p)), QColor(Qt::black));
    for (const QPoint& p : white)
        QCOMPARE(QColor(surface.pixel(p)), QColor(Qt::white));
}

void TestScene3D::missingPictureDrawsNothing() {
    TLayer3D layer;
    layer.setSize(8, 8);
    layer.setBackground(Qt::black);
    auto* image = new TImage2D(layer.root());
    image->setGeometry(QRectF(0, 0, 8, 8));
    image->setSource(QStringLiteral("/nonexistent/picture.png"));
    const QImage surface = layer.renderSurface(LoadMode::Blocking);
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
    Viewport3D viewport;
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
    const TSceneHit hit = viewport.objectAt(QPointF(500, 278));
    QVERIFY(hit.object);
    QCOMPARE(hit.object->tag(), 1);
    // Where only the farther one lies, it gets the press.
    const QPointF pixel =
        projectPoint(QVector3D(560, 278, nearZ + 300) + rotateY(QVector3D(140, 0, 0), 30), QSizeF(974, 556));
    const TSceneHit behind = viewport.objectAt(pixel);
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
    auto* box = new TLayout2D(layer.root());
    box->setGeometry(QRectF(0, 0, 300, 200));
    auto* picture = new TImage2D(box);
    picture->setGeometry(QRectF(0, 0, 300, 200));
    picture->setMouseMode(MouseMode::Takes);
    picture->setTag(1);
    auto* mark = new TImage2D(box);
    mark->setGeometry(QRectF(225, 150, 75, 50));
    mark->setMouseMode(MouseMode::Ignores);
    mark->setTag(3);
    auto* button = new TRectangle2D(box);
    button->setGeometry(QRectF(100, 50, 20, 20));
    button->setMouseMode(MouseMode::Takes);
    button->setTag(2);
    const TElementHit hit = layer.elementAt(surfacePoint);
    QCOMPARE(hit.element ? hit.element->tag() : 0, tag);
    if (hit.element)
        QCOMPARE(hit.localPoint, local);
}

void TestScene3D::hiddenAndIgnoringObjectsAreNotHit() {
    Viewport3D viewport;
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
