// Covers drawn for real (Xvfb with Mesa): frames grabbed from the viewport and read pixel by pixel,
// and presses sent to the viewport.

#include "collection/FontObject.h"
#include "collection/globals.h"
#include "coverflow/CoverFont.h"
#include "picturecache/PictureCaches.h"
#include "picturecache/ReducedPictures.h"
#include "scene3d/Animator.h"
#include "scene3d/Image2D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/ScreenSpace.h"
#include "scene3d/Viewport3D.h"
#include "support/ManualClock.h"
#include "support/TestCollection.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int kW = 300;
constexpr int kH = 200;
const QSize kViewport(974, 556);
const QVector3D kFlowOrigin(487, 300, 0.01f); // the current cover's image spans x 337..636, y 100..299
const QPoint kImageTopLeft(337, 100);

// The installed state without a font registry.
class SeamCover : public TCoverFont {
public:
    using TCoverFont::TCoverFont;
    bool installed = false;

protected:
    bool familyInstalled() const override { return installed; }
};

// Top half: a pattern that differs from pixel to pixel; bottom half (the part that is mirrored):
// columns of white, red and blue, whose mirrored values are exactly the reflection alpha.
QImage previewPicture() {
    QImage image(kW, kH, QImage::Format_RGB32);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (y < kH / 2) {
                image.setPixel(x, y, qRgb(x % 256, (y * 2 + 1) % 256, (x * 7 + y * 3) % 256));
            } else {
                static constexpr QRgb columns[3] = {0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF};
                image.setPixel(x, y, columns[x % 3]);
            }
        }
    }
    return image;
}

struct Press {
    int tag = -1;
    Element2D* sender = nullptr;
    QPointF point;
};

class Scene {
public:
    Scene() {
        viewport.resize(kViewport);
        flow.setParent3D(viewport.root());
        flow.setPosition(kFlowOrigin);
        viewport.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewport));
    }

    // A family of the collection; its picture is written when given.
    TFontObject* family(const QString& name, const QImage& picture = {}) {
        if (!picture.isNull()) {
            collection.makeDir(QStringLiteral("images"));
            if (!picture.save(collection.filePath(QStringLiteral("images/") + name + QStringLiteral(".png"))))
                qFatal("cannot write the picture");
        }
        auto font = std::make_unique<TFontObject>();
        font->setFontName(name);
        font->setImagePath(collection.filePath(QStringLiteral("images/")));
        fonts.push_back(std::move(font));
        return fonts.back().get();
    }

    // Configured as the cover flow does, then bound; the fade-in is run to its end.
    SeamCover* cover(TFontObject* font, const QVector3D& place, float angle, bool installed = false) {
        auto* c = new SeamCover(&owner);
        c->setParent3D(&flow);
        c->setPosition(place);
        c->setRotationY(angle);
        c->setSize(kW, 2 * kH);
        c->setDepthWrite(DepthWrite::On);
        c->setBackground(viewport.backgroundColor());
        c->setTag(flow.childCount() - 1);
        c->installed = installed;
        c->setFontObject(font);
        c->setOnMouseDown(
            [this](Element2D* sender, Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                presses.push_back(Press{sender->tag(), sender, QPointF(x, y)});
            });
        clock.advanceMs(600);
        return c;
    }

    // A frame with every picture decoded and every surface painted in full (a frame's painting
    // budget may leave some to the next frames, drawn from stand-ins meanwhile).
    QImage frame() {
        viewport.grabFramebuffer(); // asks for the pictures
        QImage image;
        for (int i = 0; i < 100; ++i) {
            if (!QTest::qWaitFor([this] { return pictures.full().pendingCount() == 0; }, 5000))
                qWarning("pictures still loading");
            image = viewport.grabFramebuffer();
            if (!viewport.lastFrame().incomplete)
                break;
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The file the cover of `font` shows.
    static QString pictureFile(const TFontObject* font) {
        return getImageFile(font->ImagePath() + font->fontName());
    }

    ManualClock clock;
    TestCollection collection;
    QObject owner;
    PictureCaches pictures;
    Viewport3D viewport{pictures};
    TLayout3D flow;
    std::vector<std::unique_ptr<TFontObject>> fonts;
    std::vector<Press> presses;
};

// The fade rule in whole numbers: trunc(255 * 0.3 * (L - r) / L).
int fadeAlpha(int length, int row) {
    return row < length ? 765 * (length - row) / (10 * length) : 0;
}

QString describe(QRgb c) {
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class TestCoverFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void bindingFadesIn();
    void currentCoverIsPixelForPixel_data();
    void currentCoverIsPixelForPixel();
    void reflectionFades();
    void sideCoverStandsWhereProjected();
    void installedMarkAndReflection();
    void pressReachesNearestCover_data();
    void pressReachesNearestCover();
    void pressOnMarkReachesImage();
    void doubleClickIsTwoPresses();
    void missingPictureLeavesBlackCover();
    void frameStatisticsTellWhetherPicturesWereDrawn();
    void reducedPictureWhileTheFullOneIsDecoded();
    void noCoverLeftOutWhenThePaintBudgetIsSpent_data();
    void noCoverLeftOutWhenThePaintBudgetIsSpent();
};

void TestCoverFont::initTestCase() {
    PictureCaches pictures;
    Viewport3D probe(pictures);
    if (!probe.isContextValid())
        QSKIP("no OpenGL context on this display");
}

void TestCoverFont::bindingFadesIn() {
    ManualClock clock;
    TestCollection collection;
    TFontObject font;
    font.setFontName(QStringLiteral("Alpha"));
    font.setImagePath(collection.filePath(QStringLiteral("images/")));
    SeamCover cover;
    cover.setSize(kW, 2 * kH);
    cover.setOpacity(1);
    cover.setFontObject(&font);
    QCOMPARE(cover.opacity(), 0.01f);
    clock.advanceMs(250);
    QVERIFY(qAbs(cover.opacity() - 0.505f) < 1e-4);
    clock.advanceMs(250);
    QCOMPARE(cover.opacity(), 1.0f);
    // Showing or hiding the mark later neither rebuilds the cover nor fades it in again.
    cover.installed = true;
    cover.updateIcon();
    QVERIFY(cover.icon()->isVisible());
    QCOMPARE(cover.opacity(), 1.0f);
    QVERIFY(!Animator::instance().isRunning(&cover, Object3D::Channel::Opacity));
    QCOMPARE(cover.image()->geometry(), QRectF(0, 0, kW, kH));
    QCOMPARE(cover.icon()->geometry(), QRectF(kW - kW / 4.0, kH - kH / 4.0, kW / 4.0, kH / 4.0));
}

void TestCoverFont::currentCoverIsPixelForPixel_data() {
    QTest::addColumn<QVector3D>("origin");
    QTest::newRow("cover-flow origin") << kFlowOrigin;
    QTest::newRow("fractional origin: cut to whole pixels") << QVector3D(487.7f, 300.4f, 0);
}

void TestCoverFont::currentCoverIsPixelForPixel() {
    QFETCH(QVector3D, origin);
    Scene scene;
    scene.flow.setPosition(origin);
    const QImage picture = previewPicture();
    scene.cover(scene.family(QStringLiteral("Alpha"), picture), QVector3D(0, 0, 0), 0);
    const QImage frame = scene.frame();
    for (int x = 0; x < kW; ++x)
        QVERIFY2(frame.pixel(kImageTopLeft.x() + x, kImageTopLeft.y()) == qRgb(0, 0, 0),
                 qPrintable(
                     QStringLiteral("top row at %1 is %2").arg(x).arg(describe(frame.pixel(337 + x, 100)))));
    for (int y = 1; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const QRgb got = frame.pixel(kImageTopLeft + QPoint(x, y));
            const QRgb want = picture.pixel(x, y);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("picture pixel %1,%2 drawn as %3, is %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(describe(got), describe(want))));
        }
    }
    // Nothing spills beside it.
    QCOMPARE(frame.pixel(kImageTopLeft.x() - 1, 150), qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(kImageTopLeft.x() + kW, 150), qRgb(0, 0, 0));
}

void TestCoverFont::reflectionFades() {
    Scene scene;
    const QImage picture = previewPicture();
    scene.cover(scene.family(QStringLiteral("Alpha"), picture), QVector3D(0, 0, 0), 0);
    const QImage frame = scene.frame();
    const int mirrorLine = kImageTopLeft.y() + kH;
    const int length = kH / 2;
    for (int r = 0; r < kH; ++r) {
        for (int x = 0; x < kW; ++x) {
            const QRgb source = picture.pixel(x, kH - 1 - r);
            const int alpha = fadeAlpha(length, r);
            // On the black background the mirrored colour is the colour times the alpha.
            const QRgb want =
                qPremultiply(qRgba(qRed(source), qGreen(source), qBlue(source), alpha)) | 0xFF000000;
            const QRgb got = frame.pixel(kImageTopLeft.x() + x, mirrorLine + r);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("reflection row %1 column %2 is %3, want %4")
                                     .arg(r)
                                     .arg(x)
                                     .arg(describe(got), describe(want))));
        }
    }
}

void TestCoverFont::sideCoverStandsWhereProjected() {
    Scene scene;
    QImage green(kW, kH, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    const QVector3D place(360, 0, 450);
    scene.cover(scene.family(QStringLiteral("Beta"), green), place, 70);
    const QImage frame = scene.frame();

    scene3d::Frame world = scene3d::childFrame(scene3d::Frame{kFlowOrigin, 0, 1}, place, 70, 1);
    world.position = scene3d::snapToPixels(world.position, QSizeF(kW, 2 * kH));
    const QSizeF viewport(kViewport);
    // Points of the picture half, by the projection, show the picture.
    for (const QVector3D& local : {QVector3D(0, -100, 0), QVector3D(-120, -180, 0), QVector3D(120, -20, 0)}) {
        const QPointF p = scene3d::projectPoint(world.position + scene3d::rotateY(local, 70), viewport);
        const QRgb got = frame.pixel(p.toPoint());
        QVERIFY2(near(got, qRgb(0, 200, 0), 2), qPrintable(describe(got)));
    }
    // Just outside the projected rectangle: nothing.
    const QRectF bounds = *scene3d::projectedBounds(world, QSizeF(kW, 2 * kH), viewport);
    const int midY = int(scene3d::projectPoint(world.position + QVector3D(0, -100, 0), viewport).y());
    QCOMPARE(frame.pixel(int(bounds.left()) - 2, midY), qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(int(bounds.right()) + 2, midY), qRgb(0, 0, 0));
    QCOMPARE(frame.pixel(int(bounds.center().x()), int(bounds.top()) - 2), qRgb(0, 0, 0));
    // It is drawn smaller than a cover at depth 0: about k = d / (d + 450) of the height.
    const double k = scene3d::perspectiveScale(world.position.z(), kViewport.height());
    QVERIFY(bounds.height() < 2 * kH * k * 1.15 && bounds.height() > 2 * kH * k * 0.85);
}

void TestCoverFont::installedMarkAndReflection() {
    Scene scene;
    QImage mark(20, 20, QImage::Format_RGB32);
    mark.fill(qRgb(255, 0, 255));
    scene.collection.makeDir(QStringLiteral("sys"));
    QVERIFY(mark.save(scene.collection.filePath(QStringLiteral("sys/checkmark.png"))));
    const QImage picture = previewPicture();
    SeamCover* cover =
        scene.cover(scene.family(QStringLiteral("Alpha"), picture), QVector3D(0, 0, 0), 0, true);

    QImage frame = scene.frame();
    const QRgb magenta = qRgb(255, 0, 255);
    // w/4 x h/4 in the lower right corner of the picture.
    for (const QPoint& p : {QPoint(225, 150), QPoint(262, 175), QPoint(299, 199)})
        QCOMPARE(frame.pixel(kImageTopLeft + p), magenta);
    QCOMPARE(frame.pixel(kImageTopLeft + QPoint(224, 175)), picture.pixel(224, 175));
    QCOMPARE(frame.pixel(kImageTopLeft + QPoint(262, 149)), picture.pixel(262, 149));
    // Mirrored with the picture: rows 0..49 below the line show the mark's columns.
    const int length = kH / 2;
    for (int r : {0, 25, 49}) {
        const int alpha = fadeAlpha(length, r);
        const QRgb want = qPremultiply(qRgba(255, 0, 255, alpha)) | 0xFF000000;
        QCOMPARE(frame.pixel(kImageTopLeft.x() + 262, kImageTopLeft.y() + kH + r), want);
    }

    // Uninstalled: the mark goes, on the picture and in the reflection.
    cover->installed = false;
    cover->updateIcon();
    frame = scene.frame();
    QCOMPARE(frame.pixel(kImageTopLeft + QPoint(262, 175)), picture.pixel(262, 175));
    const QRgb source = picture.pixel(262, kH - 1);
    const int alpha = fadeAlpha(length, 0);
    QCOMPARE(frame.pixel(kImageTopLeft.x() + 262, kImageTopLeft.y() + kH),
             qPremultiply(qRgba(qRed(source), qGreen(source), qBlue(source), alpha)) | 0xFF000000);
}

void TestCoverFont::pressReachesNearestCover_data() {
    QTest::addColumn<bool>("nearerFirst");
    QTest::newRow("nearer cover built first") << true;
    QTest::newRow("nearer cover built last") << false;
}

void TestCoverFont::pressReachesNearestCover() {
    QFETCH(bool, nearerFirst);
    Scene scene;
    QImage grey(kW, kH, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    TFontObject* a = scene.family(QStringLiteral("A"), grey);
    TFontObject* b = scene.family(QStringLiteral("B"), grey);
    const QVector3D front(0, 0, 0), back(150, 0, 200);
    SeamCover* nearer = nullptr;
    SeamCover* farther = nullptr;
    if (nearerFirst) {
        nearer = scene.cover(a, front, 0);
        farther = scene.cover(b, back, 0);
    } else {
        farther = scene.cover(b, back, 0);
        nearer = scene.cover(a, front, 0);
    }
    scene.frame();
    // Where both lie, the nearer one gets the press, at the point of its picture under the pointer.
    QTest::mouseClick(&scene.viewport, Qt::LeftButton, {}, kImageTopLeft + QPoint(280, 50));
    QCOMPARE(scene.presses.size(), std::size_t(1));
    QCOMPARE(scene.presses[0].sender, nearer->image());
    QCOMPARE(scene.presses[0].tag, nearer->tag());
    QVERIFY(qAbs(scene.presses[0].point.x() - 280) < 0.05 && qAbs(scene.presses[0].point.y() - 50) < 0.05);
    // Beside the nearer one, the farther one.
    QTest::mouseClick(&scene.viewport, Qt::LeftButton, {}, kImageTopLeft + QPoint(kW + 40, 50));
    QCOMPARE(scene.presses.size(), std::size_t(2));
    QCOMPARE(scene.presses[1].sender, farther->image());
    // On a reflection nothing takes the press.
    QTest::mouseClick(&scene.viewport, Qt::LeftButton, {}, kImageTopLeft + QPoint(100, kH + 20));
    QCOMPARE(scene.presses.size(), std::size_t(2));
}

void TestCoverFont::pressOnMarkReachesImage() {
    Scene scene;
    QImage mark(20, 20, QImage::Format_RGB32);
    mark.fill(Qt::magenta);
    scene.collection.makeDir(QStringLiteral("sys"));
    QVERIFY(mark.save(scene.collection.filePath(QStringLiteral("sys/checkmark.png"))));
    SeamCover* cover =
        scene.cover(scene.family(QStringLiteral("Alpha"), previewPicture()), QVector3D(), 0, true);
    QCOMPARE(scene.frame().pixel(kImageTopLeft + QPoint(262, 175)), qRgb(255, 0, 255));
    QTest::mouseClick(&scene.viewport, Qt::LeftButton, {}, kImageTopLeft + QPoint(262, 175));
    QCOMPARE(scene.presses.size(), std::size_t(1));
    QCOMPARE(scene.presses[0].sender, cover->image());
    QVERIFY(qAbs(scene.presses[0].point.x() - 262) < 0.05 && qAbs(scene.presses[0].point.y() - 175) < 0.05);
}

void TestCoverFont::doubleClickIsTwoPresses() {
    // Sent through the window system, which turns the second press into the double-click event.
    Scene scene;
    SeamCover* cover = scene.cover(scene.family(QStringLiteral("Alpha"), previewPicture()), QVector3D(), 0);
    scene.frame();
    QTest::mouseDClick(scene.viewport.windowHandle(), Qt::LeftButton, {}, kImageTopLeft + QPoint(50, 50));
    QCOMPARE(scene.presses.size(), std::size_t(2));
    int doubleClicks = 0;
    cover->setOnDblClick([&](Element2D* sender) {
        QCOMPARE(sender, cover->image());
        ++doubleClicks;
    });
    QVERIFY(cover->getOnDblClick());
    QTest::mouseDClick(scene.viewport.windowHandle(), Qt::LeftButton, {}, kImageTopLeft + QPoint(50, 50));
    QCOMPARE(scene.presses.size(), std::size_t(4));
    QCOMPARE(doubleClicks, 1);
}

void TestCoverFont::missingPictureLeavesBlackCover() {
    Scene scene;
    scene.cover(scene.family(QStringLiteral("Ghost")), QVector3D(), 0);
    const QImage frame = scene.frame();
    for (int y = 0; y < 2 * kH; y += 7)
        for (int x = 0; x < kW; x += 7)
            QCOMPARE(frame.pixel(kImageTopLeft + QPoint(x, y)), qRgb(0, 0, 0));
    // The cover is there all the same: its picture takes presses.
    QTest::mouseClick(&scene.viewport, Qt::LeftButton, {}, kImageTopLeft + QPoint(100, 100));
    QCOMPARE(scene.presses.size(), std::size_t(1));
}

void TestCoverFont::frameStatisticsTellWhetherPicturesWereDrawn() {
    Scene scene;
    QImage picture(kW, kH, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 200));
    SeamCover* cover = scene.cover(scene.family(QStringLiteral("Fresh"), picture), QVector3D(), 0);
    scene.viewport.setFrameTiming(Viewport3D::FrameTiming::Finish);
    QSignalSpy frames(&scene.viewport, &Viewport3D::frameDrawn);

    // The picture is still being decoded when the first frame draws the cover.
    scene.viewport.grabFramebuffer();
    QCOMPARE(frames.size(), 1);
    QVERIFY(!scene.viewport.wasDrawnComplete(cover));
    QCOMPARE(scene.viewport.lastFrame().lacking, 1);
    QVERIFY(scene.viewport.lastFrame().paintNs > 0);

    QTRY_COMPARE(scene.pictures.full().pendingCount(), 0);
    scene.viewport.grabFramebuffer();
    QVERIFY(scene.viewport.wasDrawnComplete(cover));
    QCOMPARE(scene.viewport.lastFrame().lacking, 0);

    // Off screen it is not drawn at all, so not drawn complete either.
    cover->setPosition(QVector3D(5000, 0, 0));
    scene.viewport.grabFramebuffer();
    QVERIFY(!scene.viewport.wasDrawnComplete(cover));
    QCOMPARE(scene.viewport.lastFrame().drawn, 0);
}

void TestCoverFont::reducedPictureWhileTheFullOneIsDecoded() {
    Scene scene;
    QImage picture(kW, kH, QImage::Format_RGB32);
    const QRgb ember = qRgb(200, 60, 20);
    picture.fill(ember);
    TFontObject* font = scene.family(QStringLiteral("Ember"), picture);
    // Its reduced version is there (as after a fast slide past it), the full one is not yet.
    QVERIFY(!scene.pictures.reduced()
                 .loadNow(Scene::pictureFile(font), ReducedPictures::sizeFor(QSize(kW, kH)))
                 .isNull());
    SeamCover* cover = scene.cover(font, QVector3D(), 0);

    QImage frame = scene.viewport.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const Viewport3D::LayerDrawing first = scene.viewport.drawing(cover);
    QVERIFY(first.drawn);
    QCOMPARE(first.detail, SurfaceDetail::Reduced);
    QVERIFY(first.complete);
    QCOMPARE(scene.viewport.lastFrame().lacking, 0);
    // The picture's colour where the picture is, not the black of an empty cover.
    const QPoint inside[] = {{40, 40}, {150, 100}, {260, 160}};
    for (const QPoint& p : inside)
        QVERIFY2(near(frame.pixel(kImageTopLeft + p), ember, 6),
                 qPrintable(describe(frame.pixel(kImageTopLeft + p))));

    // The full picture follows as soon as it is decoded.
    QTRY_COMPARE(scene.pictures.full().pendingCount(), 0);
    frame = scene.viewport.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    QVERIFY(scene.viewport.wasDrawnComplete(cover));
    for (const QPoint& p : inside)
        QCOMPARE(frame.pixel(kImageTopLeft + p), ember);
}

void TestCoverFont::noCoverLeftOutWhenThePaintBudgetIsSpent_data() {
    QTest::addColumn<int>("standInMs");
    QTest::addColumn<int>("lacking"); // covers drawn without their pictures in the first frame
    QTest::newRow("stand-ins from the pictures there") << 1000 << 0;
    QTest::newRow("no time even for stand-ins: drawn plain") << 0 << 2;
}

void TestCoverFont::noCoverLeftOutWhenThePaintBudgetIsSpent() {
    QFETCH(int, standInMs);
    QFETCH(int, lacking);
    // Four covers on screen at once whose surfaces all need painting, and no time for more than
    // one: the others are drawn from stand-ins (reduced surfaces painted from the pictures there,
    // or, without time for those either, plain), none is left out, and each gets its full surface
    // in one of the next frames.
    Scene scene;
    scene.viewport.setPaintBudget(std::chrono::microseconds(0), std::chrono::milliseconds(standInMs));
    const QRgb colours[] = {qRgb(220, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 220), qRgb(210, 210, 30)};
    const float places[] = {-495, -165, 165, 495};
    std::vector<SeamCover*> covers;
    for (int k = 0; k < 4; ++k) {
        QImage picture(kW, kH, QImage::Format_RGB32);
        picture.fill(colours[k]);
        TFontObject* font = scene.family(QStringLiteral("Side%1").arg(k), picture);
        QVERIFY(!scene.pictures.full().loadNow(Scene::pictureFile(font), QSize(kW, kH)).isNull());
        covers.push_back(scene.cover(font, QVector3D(places[k], 0, 450), 0));
    }
    const QSizeF viewport(kViewport);
    const auto pictureCentre = [&](int k) {
        return scene3d::projectPoint(kFlowOrigin + QVector3D(places[k], -100, 450), viewport).toPoint();
    };

    const QImage frame = scene.viewport.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const Viewport3D::FrameStats stats = scene.viewport.lastFrame();
    QCOMPARE(stats.drawn, 4);
    QCOMPARE(stats.painted, 1);
    QCOMPARE(stats.reduced, 3);
    QCOMPARE(stats.lacking, lacking);
    int plain = 0;
    for (int k = 0; k < 4; ++k) {
        const Viewport3D::LayerDrawing how = scene.viewport.drawing(covers[std::size_t(k)]);
        QVERIFY(how.drawn);
        if (!how.complete) {
            // Its place in the cover's black.
            QCOMPARE(frame.pixel(pictureCentre(k)), qRgb(0, 0, 0));
            ++plain;
            continue;
        }
        QVERIFY2(near(frame.pixel(pictureCentre(k)), colours[k], 8),
                 qPrintable(describe(frame.pixel(pictureCentre(k)))));
    }
    QCOMPARE(plain, lacking);
    // One more full surface a frame.
    for (int painted = 2; painted <= 4; ++painted) {
        scene.viewport.grabFramebuffer();
        QCOMPARE(scene.viewport.lastFrame().drawn, 4);
        QCOMPARE(scene.viewport.lastFrame().painted, 1);
    }
    for (SeamCover* cover : covers)
        QVERIFY(scene.viewport.wasDrawnComplete(cover));
    QVERIFY(!scene.viewport.lastFrame().incomplete);
}

QTEST_MAIN(TestCoverFont)
#include "tst_coverfont.moc"
