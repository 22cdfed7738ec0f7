// The scene drawn at a scale of its own, as a window too large for its screen shows it: a layer of
// 100 x 60 units in the middle of the scene covers 50 x 30 pixels at scale 0.5, in the middle of the
// viewport still, and the hit test finds it under those pixels only.

#include "picturecache/PictureCaches.h"
#include "scene3d/Image3D.h"
#include "scene3d/Layout3D.h"
#include "scene3d/Viewport3D.h"

#include <QtTest>

class TestSceneScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layerAtScale_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("as drawn") << 1.0;
        QTest::newRow("half") << 0.5;
        QTest::newRow("three quarters") << 0.75;
    }
    void layerAtScale() {
        QFETCH(double, scale);
        PictureCaches pictures;
        Viewport3D viewport(pictures);
        viewport.resize(400, 300);
        viewport.setSceneScale(scale);
        QCOMPARE(viewport.sceneSize(), QSizeF(400 / scale, 300 / scale));
        QImage white(100, 60, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        TImage3D layer;
        layer.setBitmap(white);
        layer.setSize(100, 60);
        layer.setMouseMode(MouseMode::Takes);
        layer.setParent3D(viewport.root());
        // The middle of the scene, in its own units.
        layer.setPosition(QVector3D(float(200 / scale), float(150 / scale), 0));
        viewport.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewport));
        const QImage frame = viewport.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!frame.isNull());

        // White within the scaled rectangle round the middle, black outside it.
        const QRectF drawn(200 - 50 * scale, 150 - 30 * scale, 100 * scale, 60 * scale);
        const QPoint inside = drawn.adjusted(2, 2, -2, -2).topLeft().toPoint();
        const QPoint outside = (drawn.topLeft() - QPointF(3, 3)).toPoint();
        const QPoint beyondRight(int(drawn.right() + 3), int(drawn.center().y()));
        const qreal dpr = frame.devicePixelRatio();
        const auto at = [&](QPoint p) { return frame.pixelColor((QPointF(p) * dpr).toPoint()); };
        QCOMPARE(at(inside), QColor(Qt::white));
        QCOMPARE(at(drawn.center().toPoint()), QColor(Qt::white));
        QCOMPARE(at(outside), QColor(Qt::black));
        QCOMPARE(at(beyondRight), QColor(Qt::black));

        // The hit test works in the viewport's pixels.
        QCOMPARE(viewport.objectAt(drawn.center()).object, &layer);
        QVERIFY(!viewport.objectAt(QPointF(beyondRight)).object);
        QCOMPARE(viewport.fromScene(viewport.toScene(QPointF(37, 81))), QPointF(37, 81));
    }
};

QTEST_MAIN(TestSceneScale)
#include "tst_scenescale.moc"
