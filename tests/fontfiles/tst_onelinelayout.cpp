// A line laid out by Qt's text layout as the previews draw it: one line from the origin whichever
// way the text runs, its baseline at y = 0, and the font's missing glyph told.

#include "FixtureFonts.h"
#include "fontfiles/OneLineLayout.h"

#include <QFontDatabase>
#include <QTest>

using namespace fixturefonts;

namespace {

// The file's family as an application font (in this test's private font setup), drawn from that
// file alone.
class FileFont {
public:
    explicit FileFont(const QString& file) : fId(QFontDatabase::addApplicationFont(file)) {}
    ~FileFont() {
        if (fId >= 0)
            QFontDatabase::removeApplicationFont(fId);
    }
    FileFont(const FileFont&) = delete;
    FileFont& operator=(const FileFont&) = delete;

    bool isValid() const { return fId >= 0; }
    QFont at(int pixelSize) const {
        QFont font;
        font.setFamilies({QFontDatabase::applicationFontFamilies(fId).value(0)});
        font.setPixelSize(pixelSize);
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    }

private:
    int fId = -1;
};

int glyphCount(const ShapedText& line) {
    int count = 0;
    for (const QGlyphRun& run : line.runs)
        count += int(run.glyphIndexes().size());
    return count;
}

} // namespace

class TestOneLineLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromTheOriginOnTheBaseline_data();
    void fromTheOriginOnTheBaseline();
    void longerThanAnyWidthStaysOneLine();
};

void TestOneLineLayout::fromTheOriginOnTheBaseline_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lacksGlyphs");
    QTest::newRow("Latin") << kDejaVu + "DejaVuSans.ttf" << QStringLiteral("AVATAR Wolf") << false;
    QTest::newRow("right to left") << kArabic << QStringLiteral("مرحبا بالعالم") << false;
    QTest::newRow("both directions") << kDejaVu + "DejaVuSans.ttf" << QStringLiteral("سلام Sans 123")
                                     << false;
    QTest::newRow("a character the font lacks")
        << kLiberation + "LiberationSans-Regular.ttf" << QStringLiteral("Aa क") << true;
}

void TestOneLineLayout::fromTheOriginOnTheBaseline() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(bool, lacksGlyphs);
    if (!QFile::exists(file))
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    const FileFont font(file);
    QVERIFY(font.isValid());
    const int pixelSize = 40;
    const ShapedText line = layOutOneLine(text, font.at(pixelSize));
    QVERIFY(!line.isEmpty());
    QVERIFY2(std::abs(line.ink.left()) < pixelSize / 4.0, qPrintable(QString::number(line.ink.left())));
    QVERIFY(line.ink.right() <= line.advance + pixelSize / 4.0);
    QVERIFY(line.ascent > pixelSize / 2.0 && line.descent > 0);
    // The glyphs stand on the baseline, most of them above it.
    QVERIFY2(line.ink.top() < -pixelSize / 2.0 && line.ink.bottom() < pixelSize / 2.0,
             qPrintable(QStringLiteral("ink %1 to %2").arg(line.ink.top()).arg(line.ink.bottom())));
    QCOMPARE(line.lacksGlyphs, lacksGlyphs);
}

void TestOneLineLayout::longerThanAnyWidthStaysOneLine() {
    const QString file = kDejaVu + "DejaVuSans.ttf";
    if (!QFile::exists(file))
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    const FileFont font(file);
    QVERIFY(font.isValid());
    // Some 140,000 pixels: wider than the width a line is given, with breaks to wrap at.
    const QString text = QStringLiteral("WWWWW ").repeated(500);
    const ShapedText line = layOutOneLine(text, font.at(48));
    QCOMPARE(glyphCount(line), int(text.size()));
    QVERIFY2(line.ink.right() > 120000, qPrintable(QString::number(line.ink.right())));
    QVERIFY2(std::abs(line.ink.left()) < 12, qPrintable(QString::number(line.ink.left())));
}

QTEST_MAIN(TestOneLineLayout)
#include "tst_onelinelayout.moc"
