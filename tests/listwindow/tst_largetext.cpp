// Both windows on a desktop whose text is twice as large: the tiles' names and their band grow with
// it, the tiles as wide as their names then need (up to twice their width), and the cover flow's
// track bar draws its groove and thumb as much larger as its place. The process runs as on a KDE
// desktop whose kdeglobals (in a configuration folder of the test's own) asks for an 18-point
// font, which Qt's KDE theme reads.

#include "ListWindowFixture.h"

#include "browse/ProgramFont.h"
#include "coverflow/ContinuousTrackBar.h"
#include "styles/WindowTheme.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

using namespace listtest;

namespace {

// The tile style's own sizes, at a desktop text of Qt's default.
constexpr int kNamePixels = 18;
constexpr int kBandHeight = 25;
constexpr int kMargin = 10;
const QSize kPicture(200, 150);

} // namespace

class TestLargeText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theDesktopsTextIsTwiceAsLarge() { QCOMPARE(desktopTextScale(), 2.0); }

    void tilesGrowWithTheText_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("width"); // the tile's; 0: as wide as the widest name needs
        QTest::newRow("short names: no wider than the picture needs")
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")} << kPicture.width() + 4 * kMargin;
        // On one line in the band at the style's size, not at twice that in a band as wide.
        QTest::newRow("a name that needs a wider tile")
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("Medium Sans Pro")} << 0;
        // Wrapped at either size: the tile grows to twice its width and no further.
        QTest::newRow("a name too long for any tile")
            << QStringList{QStringLiteral("Beta"), QStringLiteral("A Very Long Family Name Indeed Condensed")}
            << 2 * (kPicture.width() + 2 * kMargin);
    }
    void tilesGrowWithTheText() {
        QFETCH(QStringList, names);
        QFETCH(int, width);
        TestCollection collection;
        writeCollection(collection, families(names, kPicture));
        ListWindowRun run(collection);
        TileDelegate* delegate = run.window()->tileDelegate();
        const ListWindowLook& look = delegate->look();

        const QFont font = delegate->nameFont();
        QCOMPARE(font.pixelSize(), 2 * kNamePixels);
        const QSize tile = run.list()->tileSize();
        QCOMPARE(tile.height(), kPicture.height() + 2 * kBandHeight + 4 * kMargin);
        const styles::TileParts parts = look.partsOf(QRectF(QPointF(0, 0), QSizeF(tile)));
        QCOMPARE(parts.nameBand.height(), 2.0 * kBandHeight);
        QCOMPARE(parts.nameBand.left(), 2.0 * kMargin);
        // The pictures keep their size, whole in their area.
        QVERIFY(parts.picture.width() >= kPicture.width());
        QCOMPARE(parts.picture.height(), qreal(kPicture.height()));
        QCOMPARE(look.tile.markSize, QSizeF(100, 100));

        const QFontMetricsF large(font);
        QFont styleSize = font;
        styleSize.setPixelSize(kNamePixels);
        const QFontMetricsF small(styleSize);
        QVERIFY(large.height() <= parts.nameBand.height());
        qreal widest = 0;
        for (const QString& name : names) {
            const qreal advance = large.horizontalAdvance(name);
            widest = std::max(widest, advance);
            // A name on one line in its band at the style's size is on one line in it now.
            if (small.horizontalAdvance(name) <= kPicture.width())
                QVERIFY2(
                    advance <= parts.nameBand.width(),
                    qPrintable(
                        QStringLiteral("%1: %2 in %3").arg(name).arg(advance).arg(parts.nameBand.width())));
        }
        if (width > 0) {
            QCOMPARE(tile.width(), width);
        } else {
            QVERIFY2(widest > kPicture.width(), "the row needs a name wider than the picture");
            QCOMPARE(tile.width(), int(std::ceil(widest)) + 4 * kMargin);
        }
        QCOMPARE(run.list()->gridSize(), tile);

        // The names drawn in the band: white there, none in the margin below it.
        QVERIFY(run.waitForPictures());
        const QImage content = run.grabContent();
        const QRect first = run.list()->visualRect(run.index(0));
        const QRect band = parts.nameBand.toAlignedRect().translated(first.topLeft());
        const auto whiteIn = [&](const QRect& area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (content.pixelColor(x, y).lightness() > 200)
                        return true;
            return false;
        };
        QVERIFY(whiteIn(band));
        QVERIFY(!whiteIn(QRect(band.left(), band.bottom() + 2, band.width(), 2 * kMargin - 3)));
    }

    // The cover flow's track bar: its thumb as much larger as the bar, both within it.
    void trackBarGrowsWithTheText() {
        TestCollection collection;
        writeCollection(collection, families({QStringLiteral("Alpha"), QStringLiteral("Beta")}, kPicture));
        ListWindowRun run(collection);
        ContinuousTrackBar* bar = FrmMain->TrackBar;
        // Twice its stored size, or less where the screen is too small for the window.
        const double scale = styles::layoutScale(bar);
        QVERIFY2(scale > 1.5 && scale <= 2, qPrintable(QString::number(scale)));
        QCOMPARE(bar->size(), QSize(int(std::lround(421 * scale)), int(std::lround(24 * scale))));
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->maximum();
        const QRect groove =
            bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar);
        const QRect handle =
            bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
        QCOMPARE(handle.size(), QSize(int(15 * scale), int(14 * scale)));
        QVERIFY(bar->rect().contains(groove));
        QVERIFY(bar->rect().contains(handle));
        QVERIFY(groove.contains(handle.center()));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    QFile globals(config.filePath(QStringLiteral("kdeglobals")));
    if (!globals.open(QIODevice::WriteOnly))
        return 1;
    globals.write("[General]\nfont=DejaVu Sans,18,-1,5,50,0,0,0,0,0\n");
    globals.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
    QApplication app(argc, argv);
    applyProgramFont();
    TestLargeText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_largetext.moc"
