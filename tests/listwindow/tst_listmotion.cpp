// The list window's own motion under reduced motion: the wheel's scroll stands at its target at
// once (one that runs when motion becomes reduced ends there), and an installed mark shows fully
// the moment its tile is drawn or its family is installed; with full motion both animate.

#include "desktop/ReducedMotion.h"
#include "listwindow/MarkFades.h"
#include "listwindow/TileGrid.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

using desktop::Motion;

namespace {

// A grid of 200 tiles of 100 x 100 showing about three rows: far more to scroll than one screen.
struct Grid {
    Grid() {
        QStringList names;
        for (int i = 0; i < 200; ++i)
            names << QString::number(i);
        model.setStringList(names);
        grid.setModel(&model);
        grid.setTileSize(QSize(100, 100));
        grid.resize(340, 320);
        grid.show();
    }
    QStringListModel model;
    TileGrid grid;
};

} // namespace

class TestListMotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wheelScroll_data() {
        QTest::addColumn<Motion>("motion");
        QTest::newRow("full") << Motion::Full;
        QTest::newRow("reduced") << Motion::Reduced;
    }
    void wheelScroll() {
        QFETCH(Motion, motion);
        Grid list;
        QScrollBar* bar = list.grid.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000);
        list.grid.setMotion(motion);
        list.grid.scrollAnimated(600);
        QCOMPARE(list.grid.scrollTarget(), 600);
        if (motion == Motion::Reduced) {
            QCOMPARE(bar->value(), 600);
            // Further scrolls jump as well, and stop at the end.
            list.grid.scrollAnimated(1'000'000);
            QCOMPARE(bar->value(), bar->maximum());
        } else {
            QVERIFY(bar->value() < 600);
            QTRY_COMPARE(bar->value(), 600);
        }
    }

    void runningScrollEndsWhenMotionIsReduced() {
        Grid list;
        QScrollBar* bar = list.grid.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000);
        list.grid.scrollAnimated(900);
        QVERIFY(bar->value() < 900);
        list.grid.setMotion(Motion::Reduced);
        QCOMPARE(bar->value(), 900);
        QCOMPARE(list.grid.scrollTarget(), 900);
    }

    void markFade_data() {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<qreal>("atFirstDraw");
        QTest::newRow("full: fades in") << Motion::Full << 0.0;
        QTest::newRow("reduced: shown at once") << Motion::Reduced << 1.0;
    }
    void markFade() {
        QFETCH(Motion, motion);
        QFETCH(qreal, atFirstDraw);
        qint64 now = 5'000'000'000;
        MarkFades fades;
        fades.setClock([&now] { return now; });
        fades.setRowCount(4);
        fades.setMotion(motion);
        QCOMPARE(fades.opacityOnDraw(0), atFirstDraw);
        fades.installedChanged(1, true);
        QCOMPARE(fades.opacityOnDraw(1), atFirstDraw);
        QCOMPARE(fades.isFading(1), motion == Motion::Full);
        now += 100'000'000;
        QCOMPARE(fades.opacityOnDraw(1), motion == Motion::Full ? 0.5 : 1.0);
    }

    void runningFadesEndWhenMotionIsReduced() {
        qint64 now = 5'000'000'000;
        MarkFades fades;
        fades.setClock([&now] { return now; });
        fades.setRowCount(4);
        fades.installedChanged(2, true);
        QVERIFY(fades.opacityOnDraw(2) < 1);
        QSignalSpy changed(&fades, &MarkFades::changed);
        fades.setMotion(Motion::Reduced);
        QCOMPARE(fades.fadingCount(), 0);
        QCOMPARE(fades.opacityOnDraw(2), 1.0);
        // The tile is drawn anew with its mark in full.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toInt(), 2);
    }
};

QTEST_MAIN(TestListMotion)
#include "tst_listmotion.moc"
