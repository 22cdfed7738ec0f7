// Text shaped and drawn with exactly one font file of the collection: complex scripts as Qt's own
// text layout shapes them, pictures that show the file's own glyphs, and nothing of it reaching
// the machine's fonts.

#include "FixtureFonts.h"
#include "fontfiles/FontFileCache.h"
#include "fontfiles/TextPicture.h"
#include "fontfiles/TextPictureSource.h"
#include "support/TestCollection.h"

#include <QFontDatabase>
#include <QProcess>
#include <QTest>
#include <QTextLayout>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

using namespace fixturefonts;

Q_DECLARE_METATYPE(TextPictureRequest)

namespace {

struct PlacedGlyph {
    qreal x = 0;
    quint32 glyph = 0;
};

// The glyphs of the runs from left to right (marks after the glyph they stand on when they share
// its place).
QList<quint32> glyphsLeftToRight(const QList<QGlyphRun>& runs, QPointF origin = {}) {
    QList<PlacedGlyph> placed;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            placed.append({positions[i].x() - origin.x(), glyphs[i]});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x - 0.5; });
    QList<quint32> glyphs;
    for (const PlacedGlyph& p : placed)
        glyphs.append(p.glyph);
    return glyphs;
}

// The same text as Qt's own layout shapes it with the file added as an application font (in this
// test's private font setup).
QList<quint32> shapedByQt(const QString& file, const QString& text, int pixelSize) {
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0)
        return {};
    QFont font;
    font.setFamilies({QFontDatabase::applicationFontFamilies(id).value(0)});
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<quint32> glyphs = glyphsLeftToRight(layout.glyphRuns());
    QFontDatabase::removeApplicationFont(id);
    return glyphs;
}

qint64 inkPixels(const QImage& image, const QRectF& area, QRgb ground) {
    qint64 count = 0;
    const QRect box = area.toAlignedRect().intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qGray(image.pixel(x, y)) > qGray(ground) + 40)
                ++count;
    return count;
}

} // namespace

class TestTextShaping : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shapedAsQtShapes_data();
    void shapedAsQtShapes();
    void complexScripts();
    void picturesShowTheFilesOwnGlyphs();
    void picturesOnManyThreads();
    void nothingReachesTheMachinesFonts();
    void picturesNamedByKeys_data();
    void picturesNamedByKeys();
    void keyedPictureOrItsFallback();
};

void TestTextShaping::shapedAsQtShapes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("Latin with kerning")
        << kDejaVu + "DejaVuSans.ttf" << QStringLiteral("AVATAR Wolf, To. fi");
    QTest::newRow("Devanagari conjuncts and vowel signs")
        << kDevanagari << QStringLiteral("क्षत्रिय हिन्दी स्त्री");
    QTest::newRow("Arabic joining, right to left") << kArabic << QStringLiteral("مرحبا بالعالم");
    QTest::newRow("Thai marks") << kThai << QStringLiteral("ภาษาไทย ที่นี่ น้ำ");
    QTest::newRow("Arabic and digits and Latin in one line") << kArabic << QStringLiteral("abc سلام 123 def");
}

void TestTextShaping::shapedAsQtShapes() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    if (!QFile::exists(file))
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    TestCollection collection;
    FontFileCache cache(collection.path());
    TextShaper shaper(cache.font(copyInto(collection, file, "font.ttf")));
    QVERIFY(shaper.isValid());
    const ShapedText shaped = shaper.shape(text, 48);
    QVERIFY(!shaped.isEmpty());
    const QList<quint32> reference = shapedByQt(file, text, 48);
    QVERIFY(!reference.isEmpty());
    QCOMPARE(glyphsLeftToRight(shaped.runs), reference);
}

void TestTextShaping::complexScripts() {
    for (const QString& file : {kDevanagari, kArabic, kThai}) {
        if (!QFile::exists(file))
            QSKIP("fixture font missing (scripts/bootstrap installs it)");
    }
    TestCollection collection;
    FontFileCache cache(collection.path());

    // The vowel sign i is typed after its consonant and drawn before it.
    TextShaper devanagari(cache.font(copyInto(collection, kDevanagari, "deva.ttf")));
    const QRawFont devanagariRaw = devanagari.font()->rawFont(48);
    const QList<quint32> ki = glyphsLeftToRight(devanagari.shape(QStringLiteral("कि"), 48).runs);
    QCOMPARE(ki.size(), 2);
    QCOMPARE(ki.front(), devanagariRaw.glyphIndexesForString(QStringLiteral("ि")).value(0));
    // ka + virama + ssa is one conjunct glyph, none of the three letters' own.
    const QList<quint32> ksha = glyphsLeftToRight(devanagari.shape(QStringLiteral("क्ष"), 48).runs);
    QCOMPARE(ksha.size(), 1);
    QVERIFY(!devanagariRaw.glyphIndexesForString(QStringLiteral("क्ष")).contains(ksha.front()));

    // Arabic letters take their joined forms, and the first one typed stands rightmost.
    TextShaper arabic(cache.font(copyInto(collection, kArabic, "arab.ttf")));
    const QRawFont arabicRaw = arabic.font()->rawFont(48);
    const QString bayt = QStringLiteral("بيت");
    const ShapedText shapedBayt = arabic.shape(bayt, 48);
    const QList<quint32> joined = glyphsLeftToRight(shapedBayt.runs);
    const QList<quint32> isolated = arabicRaw.glyphIndexesForString(bayt);
    QCOMPARE(joined.size(), 3);
    QCOMPARE(isolated.size(), 3);
    for (int i = 0; i < 3; ++i) // beh initial at the right end, yeh medial, teh final at the left
        QVERIFY(joined[2 - i] != isolated[i]);
    QVERIFY(!shapedBayt.lacksGlyphs);
    // Lam and alef become one glyph.
    QCOMPARE(glyphsLeftToRight(arabic.shape(QStringLiteral("لا"), 48).runs).size(), 1);

    // Thai marks stand over their letter: they add no width of their own.
    TextShaper thai(cache.font(copyInto(collection, kThai, "thai.ttf")));
    const qreal base = thai.shape(QStringLiteral("ท"), 48).advance;
    const ShapedText marked = thai.shape(QStringLiteral("ที่"), 48);
    QCOMPARE(marked.runs.value(0).glyphIndexes().size(), 3);
    QVERIFY(qAbs(marked.advance - base) < 0.01);

    // A character the font lacks shows as its own missing glyph, not in another font.
    const ShapedText lacking = thai.shape(QStringLiteral("ท क"), 48);
    QVERIFY(lacking.lacksGlyphs);
    for (const QGlyphRun& run : lacking.runs)
        QCOMPARE(run.rawFont().familyName(), thai.font()->rawFont(12).familyName());
}

void TestTextShaping::picturesShowTheFilesOwnGlyphs() {
    TestCollection collection;
    FontFileCache cache(collection.path());
    const QString regularFile = copyInto(collection, kDejaVu + "DejaVuSans.ttf", "regular.ttf");
    const QString boldFile = copyInto(collection, kDejaVu + "DejaVuSans-Bold.ttf", "bold.ttf");
    if (regularFile.isEmpty() || boldFile.isEmpty())
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    TextShaper regular(cache.font(regularFile));
    TextShaper bold(cache.font(boldFile));
    const QSize size(260, 140);
    const QString text = QStringLiteral("Quick brown fox");
    const QImage a = drawTextPicture(regular, QStringLiteral("DejaVu Sans"), text, size);
    const QImage b = drawTextPicture(bold, QStringLiteral("DejaVu Sans"), text, size);
    QCOMPARE(a.size(), size);
    const TextPictureLayout layout = textPictureLayout(size);
    const QRgb ground = a.pixel(1, int(layout.textBand.center().y()));
    // The name and the text both drawn, in their bands.
    QVERIFY(inkPixels(a, layout.nameBand, ground) > 50);
    QVERIFY(inkPixels(a, layout.textBand, ground) > 100);
    // Two styles of one family differ; the bold one has more ink.
    QVERIFY(a != b);
    QVERIFY(inkPixels(b, layout.textBand, ground) > inkPixels(a, layout.textBand, ground));
    // The same file and text give the same picture, another text another one.
    QCOMPARE(drawTextPicture(regular, QStringLiteral("DejaVu Sans"), text, size), a);
    QVERIFY(drawTextPicture(regular, QStringLiteral("DejaVu Sans"), QStringLiteral("Other words"), size) !=
            a);
    // A text far too long for its band is shrunk, then cut, and stays inside the band's width.
    const QImage longText = drawTextPicture(regular, QStringLiteral("DejaVu Sans"), QString(400, u'W'), size);
    QVERIFY(inkPixels(longText, layout.textBand, ground) > 100);
    QCOMPARE(inkPixels(longText,
                       QRectF(0, layout.textBand.top(), layout.textBand.left() - 1, layout.textBand.height()),
                       ground),
             0);
}

void TestTextShaping::picturesOnManyThreads() {
    TestCollection collection;
    QStringList paths;
    for (const char* name :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"}) {
        if (!QFile::exists(kDejaVu + QLatin1String(name)))
            QSKIP("fixture font missing (scripts/bootstrap installs it)");
        paths << copyInto(collection, kDejaVu + QLatin1String(name), QLatin1String(name));
    }
    FontFileCache cache(collection.path(), {2, 64ll * 1024 * 1024});
    const auto draw = [&cache](const QString& path) {
        TextShaper shaper(cache.font(path));
        return drawTextPicture(shaper, QStringLiteral("Name"), QStringLiteral("Typed text"), QSize(200, 100));
    };
    QList<QImage> alone;
    for (const QString& path : paths)
        alone << draw(path);
    QStringList many;
    for (int i = 0; i < 16; ++i)
        many << paths;
    const QList<QImage> together = QtConcurrent::blockingMapped(many, draw);
    for (qsizetype i = 0; i < together.size(); ++i)
        QCOMPARE(together[i], alone[i % paths.size()]);
}

void TestTextShaping::nothingReachesTheMachinesFonts() {
    TestCollection collection;
    FontFileCache cache(collection.path());
    const QString path = copyInto(collection, kLiberation + "LiberationSerif-Regular.ttf", "Unusual.ttf");
    if (path.isEmpty())
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    const QStringList familiesBefore = QFontDatabase::families();
    TextShaper shaper(cache.font(path));
    QVERIFY(
        !drawTextPicture(shaper, QStringLiteral("Liberation Serif"), QStringLiteral("Text"), QSize(200, 100))
             .isNull());
    // Qt's font database has no new family, and fontconfig lists nothing from the collection.
    QCOMPARE(QFontDatabase::families(), familiesBefore);
    QProcess list;
    list.start(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("file")});
    QVERIFY(list.waitForFinished(60000));
    const QString listed = QString::fromLocal8Bit(list.readAllStandardOutput());
    QVERIFY(!listed.isEmpty());
    QVERIFY(!listed.contains(collection.path()));
    QVERIFY(!listed.contains(QStringLiteral("Unusual.ttf")));
    QVERIFY(qEnvironmentVariableIsSet("FONTCONFIG_FILE"));
}

void TestTextShaping::picturesNamedByKeys_data() {
    QTest::addColumn<TextPictureRequest>("request");
    QTest::newRow("plain") << TextPictureRequest{"/c/truetype/a.ttf", "Alpha", "Hello", "/c/images/Alpha.png",
                                                 QSize(300, 200)};
    QTest::newRow("separators and escapes in every field") << TextPictureRequest{
        "/c/true type/a%2F/b.ttf", "A/B%20", "50% / 100%\n", "/c/images/A/B.png", QSize(1, 2)};
    QTest::newRow("other scripts, empty fields")
        << TextPictureRequest{"/c/ä.ttf", QString(), "क्षि سلام", QString(), QSize()};
}

void TestTextShaping::picturesNamedByKeys() {
    QFETCH(TextPictureRequest, request);
    const QString key = textPictureKey(request);
    QCOMPARE(textPictureRequest(key), std::optional<TextPictureRequest>(request));
    // No picture file's path is taken for a key.
    QVERIFY(!textPictureRequest(request.fontFile));
    QVERIFY(!QFileInfo::exists(key));
}

void TestTextShaping::keyedPictureOrItsFallback() {
    TestCollection collection;
    FontFileCache cache(collection.path());
    const QString font = copyInto(collection, kDejaVu + "DejaVuSans.ttf", "DejaVuSans.ttf");
    if (font.isEmpty())
        QSKIP("fixture font missing (scripts/bootstrap installs it)");
    collection.writeFile(QStringLiteral("truetype/bad.ttf"), "true but nothing else");
    collection.writeImage(QStringLiteral("images/Alpha.png"), QSize(300, 200), Qt::red);
    const QString preview = collection.filePath(QStringLiteral("images/Alpha.png"));
    const auto decode = [](const QString& path, QSize size) {
        QImage image(path);
        return image.isNull() ? image : image.scaled(size);
    };
    const QSize size(150, 100);

    TextShaper shaper(cache.font(font));
    QCOMPARE(drawTextPictureFor({font, "Alpha", "Text", preview, {}}, size, cache, decode),
             drawTextPicture(shaper, "Alpha", "Text", size));
    // Asked for at its own size: the size the key names.
    QCOMPARE(drawTextPictureFor({font, "Alpha", "Text", preview, size}, QSize(), cache, decode),
             drawTextPicture(shaper, "Alpha", "Text", size));
    // A font that cannot be read: the preview picture instead, or nothing without one.
    const QString bad = collection.filePath(QStringLiteral("truetype/bad.ttf"));
    const QImage fallback = drawTextPictureFor({bad, "Alpha", "Text", preview, {}}, size, cache, decode);
    QCOMPARE(fallback.size(), size);
    QCOMPARE(fallback.pixelColor(10, 10), QColor(Qt::red));
    QVERIFY(drawTextPictureFor({bad, "Alpha", "Text", QString(), {}}, size, cache, decode).isNull());
}

QTEST_MAIN(TestTextShaping)
#include "tst_textshaping.moc"
